// Windows, the forms they are built from, and the fields of forms.
//
// A Menu is a form's content: rows of text cells (attribute 0 means the window's attribute) and
// fields placed on them. A Window shows a Menu through a viewport (which scrolls over a larger
// menu), with a border, and runs it: the user moves between fields, edits them, presses buttons,
// and the run returns an exit code (0 for Esc; a button's code; field index + 1 for Enter on a
// field without a code).
//
// Positions of top-level windows are those of their content; the border lies around it.
// An embedded window (a window shown and run as a field of another) is placed by its outer
// top-left corner in the parent's menu.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/display.h"
#include "platform/kit/keys.h"
#include "platform/kit/screen.h"

namespace zor::kit {

class Window;
struct Field;

// A field's variable: a text of a capacity (terminating zero included), an int32, a float32 or a
// double.
struct Variable {
    enum class Type { none, text, int32, float32, float64 } type = Type::none;
    void* ptr = nullptr;
    int capacity = 0;
};
Variable bind_text(char* text, int capacity);
Variable bind(std::int32_t& value);
Variable bind(float& value);
Variable bind(double& value);

constexpr int kTextVariable = 0;

// In a button label, marks the next character as the button's hot key: pressing that key in the
// button's window chooses the button. The mark itself is not shown.
constexpr char kHotKeyMark = '~';

// A character filter: 1 accepts the character, 0 drops it.
using CharFilter = int (*)(Window& window, int ch);

// A field class: the functions the kit calls for a field, and the size of its variable.
struct FieldClass {
    void (*enter)(Window&, Field&) = nullptr;       // the cursor enters the field
    int (*exit)(Window&, Field&) = nullptr;         // the cursor would leave; 0 keeps it here
    int (*key)(Window&, Field&, int key) = nullptr; // a key in the field; 1 when it used it
    void (*load)(Window&, Field&) = nullptr;        // field text from the variable
    void (*store)(Window&, Field&) = nullptr;       // variable from the field text
    int variable_size = kTextVariable;              // 4, 8 or kTextVariable
    bool hides_cursor = false;                      // no typing cursor is shown
    bool selects = false; // Enter ends the window with the field's code (or index + 1)
};

// The kit's own classes. Numbers check their value against the field's range list on exit.
extern const FieldClass text_class;           // editable text, any printable character
extern const FieldClass display_string_class; // shows its variable's text; no typing; Enter selects
extern const FieldClass button_class;         // a menu item: Enter or a click returns its code
extern const FieldClass long_class;           // int32
extern const FieldClass float_class;          // float32
extern const FieldClass double_class;         // double

// How a text longer than its field shows while the field is not being edited: scrolled as the
// editing left it, or cut with a code page 437 mark at the cut: its start shown and "»" at the
// end (names), or "«" and its end shown (paths, whose end names the place).
enum class LongText { scroll, show_start, show_end };
constexpr std::uint8_t kCutAtEndMark = 0xAF;   // »
constexpr std::uint8_t kCutAtStartMark = 0xAE; // «
// A text cut to `width` characters, marked where it was cut (unchanged when it fits).
std::string start_marked(std::string_view text, int width);
std::string end_marked(std::string_view text, int width);

struct Field {
    Field();
    Field(Field&&) noexcept;
    Field& operator=(Field&&) noexcept;
    ~Field();

    int row = 0, col = 0; // place in the menu
    int length = 0;       // characters the field holds
    int width = 0;        // characters shown (at most length); longer texts scroll sideways
    std::string text;     // the field's text (code page 437), at most `length` characters
    const FieldClass* cls = &button_class;
    Variable var;
    std::string name;
    std::string prompt;        // data 0: shown in a border with a prompt line
    std::string values;        // data 1: value list "A,B,C" or range list "(lo,hi)(lo,hi)"
    std::string format;        // data 2: format code handed to the format hook on load and exit
    int code = -1;             // returned when the field is selected; -1 gives the field index + 1
    bool is_protected = false; // shown, never entered
    bool greyed = false;       // shown in the window's grey attribute, cannot be chosen
    std::uint8_t attr = 0;     // own normal attribute; 0 is the window's field attribute
    std::uint8_t selected_attr = 0;   // own selected attribute; 0 is the window's
    LongText long_text = LongText::scroll;
    std::unique_ptr<Window> embedded; // a window shown and run as this field
    char hot_key = 0;                 // a button's hot key (see kHotKeyMark), 0 for none

    // editing state
    int cursor = 0;       // cursor position in the text
    int offset = 0;       // first character shown
    bool fresh = true;    // no key typed since the cursor entered: a typed character replaces all
    bool edited = false;  // the text was typed or set since it was loaded or last left
    bool pending = false; // a number field left after typing: `typed_value` awaits the store
    double typed_value = 0.0;

    // free for the program (grids keep record pointers or row numbers here)
    long user = 0;
    void* user_ptr = nullptr;
};

class Menu {
  public:
    // Writes text at (row, col); "\n" goes on at `col` of the next row. Attribute 0 is the
    // window's.
    void print(int row, int col, std::string_view text, std::uint8_t attr = 0);
    // `count` copies of a character (rules: 0xC4).
    void fill(int row, int col, int count, std::uint8_t ch, std::uint8_t attr = 0);
    void rule(int row, int col, int count, std::uint8_t attr = 0) {
        fill(row, col, count, 0xC4, attr);
    }
    // Adds a field; width 0 means the field's length. Returns the field's index.
    int add_field(int row, int col, Field field);
    // A field of `cls` bound to `var`, `length` characters shown `width` wide (0: all).
    int add_field(int row, int col, const FieldClass& cls, Variable var, int length, int width = 0,
                  std::string name = {});
    // A button showing `label` and returning `code`.
    int add_button(int row, int col, std::string_view label, int code, std::string name = {});
    // A protected field showing a text variable (indicators, status lines).
    int add_display(int row, int col, Variable var, int length, int width = 0,
                    std::string name = {});
    // Embeds a window at (row, col), its outer top-left corner. The child is closed first.
    int add_window(int row, int col, std::unique_ptr<Window> child, std::string name = {});

    // Rows and columns that the text and the fields take.
    int rows() const;
    int columns() const;
    // Drops every text cell and field.
    void clear();

    std::vector<std::vector<Cell>> text;
    std::vector<Field> fields;
};

// Breaks `text` into rows of at most `width` columns (at "\n", else at the last blank, else
// hard) and prints them from row 0 into `menu`, which is cleared first.
void set_wrapped_text(Menu& menu, std::string_view text, int width, std::uint8_t attr = 0);

enum class Border {
    none,
    single, // single-line box
    double_line,
    marks_only, // no box: scroll marks over the content's right column
};

struct Frame {
    Border style = Border::none;
    std::uint8_t attr = 0;     // 0: the window's attribute
    std::string title;         // centred in the top edge (shown as given)
    bool prompt_line = false;  // the current field's prompt in the bottom edge
    bool scroll_marks = false; // arrows on the right when the content scrolls up or down
};

// The attributes a window is drawn in, set together with Window::set_look. A frame attribute of
// 0 draws the frame in the window's attribute.
struct Look {
    std::uint8_t window = 0x07;
    std::uint8_t field = 0x07;
    std::uint8_t selected = 0x70;
    std::uint8_t grey = 0x34;
    std::uint8_t frame = 0;
};

enum class MouseMode {
    none,
    standard, // a click moves to the clicked field and selects it when it is a button or entry
};

// Seen before the kit: every key, posted key, child window result and mouse click (kMouseKey).
// Returns 1 when it used the key.
using SpecialKeys = std::function<int(Window& window, int key)>;
// Called after the cursor left field `field` (its exit accepted and it was stored).
using LeaveFieldHook = std::function<void(Window& window, int field)>;

class Window {
  public:
    explicit Window(Menu menu = {});
    virtual ~Window(); // closes the window
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Menu& menu() { return menu_; }
    const Menu& menu() const { return menu_; }

    // Appearance.
    std::uint8_t attr = 0x07;          // window
    std::uint8_t field_attr = 0x07;    // fields
    std::uint8_t selected_attr = 0x70; // the current field while the window runs
    std::uint8_t grey_attr = 0x34;     // greyed fields
    Frame frame;
    MouseMode mouse = MouseMode::standard;
    // Sets the four attributes above and the frame's.
    void set_look(const Look& look);
    SpecialKeys special_keys;
    LeaveFieldHook on_leave_field;

    // Geometry. A window is centred until placed; its viewport is the menu's size until set.
    void place(int row, int col);
    void centre();
    void set_size(int rows, int cols);
    int height() const;      // viewport rows
    int width() const;       // viewport columns
    int border_size() const; // 1 for a box, else 0
    int outer_height() const { return height() + 2 * border_size(); }
    int outer_width() const { return width() + 2 * border_size(); }
    // The content's top-left on the screen (valid for embedded windows once drawn).
    int screen_row() const;
    int screen_col() const;

    // Life. open() puts the window on top of the screen's stack; close() takes it off.
    void open();
    void close();
    bool is_open() const { return open_; }
    // Shows the window (opening it when needed); reload first loads every field.
    void paint(bool reload = false);
    void reload();
    void reload_field(int field);

    // Runs the window until it ends; returns its exit code (0 for Esc). Opens it when needed.
    // The current field is kept from run to run unless the program moves it.
    int run();
    // Ends the running window with `code` once the current step is done. A window without a
    // parent that ends with the leave event 0x460C returns 0, as for Esc.
    void set_exit(int code);
    // The same without running the current field's exit and store (its typing is dropped).
    void leave(int code);
    int exit_code() const { return exit_code_; }
    bool escaped() const { return exit_code_ == kEscapeExit; }
    bool is_running() const { return running_; }
    Window* parent() const { return parent_; }

    // Fields.
    int field_count() const { return static_cast<int>(menu_.fields.size()); }
    Field& field(int i) { return menu_.fields[i]; }
    const Field& field(int i) const { return menu_.fields[i]; }
    int current() const { return current_; }
    Field* current_field();
    int find_field(std::string_view name) const; // -1 when none has the name
    // Puts the cursor on a field without running any field function.
    void goto_field(int i);
    bool goto_field(std::string_view name);
    // While running: leaves the current field (exit, store, leave hook) and enters field i.
    // False when the exit refused or i cannot be entered.
    bool move_to(int i);
    // Enterable neighbours of the current field, -1 when none.
    int field_above() const;
    int field_below() const;
    int field_left() const;  // previous enterable field
    int field_right() const; // next enterable field
    bool can_enter(int i) const;
    void set_field_text(int i, std::string_view text);

    // Scrolling of the viewport.
    int top_row() const { return top_; }
    void set_top_row(int row);
    virtual bool can_scroll_up() const { return top_ > 0; }
    virtual bool can_scroll_down() const { return top_ + height() < menu_.rows(); }
    void scroll_to_field(int i);

    // Drawing into the screen at content origin (row, col), clipped to the clip rectangle.
    struct Clip {
        int row0 = 0, col0 = 0, row1 = kScreenRows, col1 = kScreenColumns;
    };
    void draw(Screen& screen, int row, int col, Clip clip);
    void draw(Screen& screen);
    // The screen cursor of the current field (for the running window).
    Cursor field_cursor() const;

    // Kit internals used by the field functions and the run loop.
    void handle_key(int key);
    virtual void default_key(int key);
    void select_current();
    // Chooses the button whose hot key is `key`, if any.
    void choose_hot_key(int key);
    void escape();
    void adopt_children();

  protected:
    // Runs the current field's exit and store; false when the exit refused or a field function
    // ended the window. The current field is taken again after the exit, whose function may
    // have re-bound the fields (grids).
    bool leave_current();
    // Runs the enter function of the current field and the leave hook of field `old`.
    void enter_current(int old);
    // The content row beside which the up mark stands when the marks lie inside the content
    // (rows above it, such as headings, do not scroll).
    virtual int first_scrolling_row() const { return 0; }

  private:
    int first_enterable() const;
    bool finish();
    int result_code(int code) const;
    void click();
    int field_at(int menu_row, int menu_col) const;
    int run_loop();

    Menu menu_;
    Window* parent_ = nullptr;
    bool open_ = false;
    bool running_ = false;
    bool exit_requested_ = false;
    bool field_exited_ = false; // the current field's exit already ran for this ending
    int exit_code_ = 0;
    int result_ = 0;
    int current_ = -1;
    int top_ = 0;
    int row_ = 0, col_ = 0;
    bool centred_ = true;
    int rows_ = 0, cols_ = 0;
    int drawn_row_ = 0, drawn_col_ = 0;
};

} // namespace zor::kit
