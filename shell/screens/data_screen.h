// The frame every data screen runs in: a grid of typed cells inside an outer form with a rule, the
// row buttons and the bottom bar; the empty-list prompt; the keys of the grid; the pick-list
// request of a cell and its serving; and the button loop with Close, the cancel paths and the row
// commands.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/whatif/whatif_capture.h"
#include "platform/kit/grid.h"

namespace zor {

enum DataScreenKind : int {
    kScreenLabor = 0,
    kScreenEquipment = 1,
    kScreenParts = 2,
    kScreenOperations = 3,
    kScreenRouting = 4,
    kScreenComponents = 5,
};

// What one screen adds to the frame.
struct DataScreen {
    int kind;
    const char* title;
    const char* whatif_refusal; // Add refused in a what-if case
    const char* empty_title;    // the close question when a row command left
    const char* empty_message;  // the list empty
    const char* empty_second;
    int lists; // ScreenList bits its row commands mark
    std::unique_ptr<kit::Grid> (*build_grid)();
    void (*fill)(kit::Grid& grid);  // one row per record, in list order
    bool (*close)(kit::Grid& grid); // Close and Restart Run; false keeps the screen open
    void (*cancel)();               // the cancel paths' roll back
    void (*after_close)();          // nullptr, or what opens once the screen has closed
    // Optional: where the cursor starts once the grid is filled (else its first cell).
    void (*position)(kit::Window& form) = nullptr;
    // Optional: the screen's own buttons; kNotOwnButton lets the row commands have the code.
    int (*button)(kit::Window& form, int code) = nullptr;
};

// What a screen's own button did.
enum OwnButton : int {
    kNotOwnButton = -1,
    kOwnButtonDone = 0,  // the form runs again
    kOwnButtonEnded = 1, // the screen has ended
};

// Builds and runs a screen until the user leaves it; the run status it leaves.
int run_data_screen(const DataScreen& screen);

// The grid of a screen: headings, columns, `rows` visible rows, bars at the column layout, the
// grid keys. nullptr when the free-memory check fails.
std::unique_ptr<kit::Grid> create_list_grid(kit::Menu headings,
                                            std::vector<kit::GridColumn> columns, int rows);
// The outer form around the grid; nullptr when the free-memory check fails.
std::unique_ptr<kit::Window> add_list_buttons(const char* title, std::unique_ptr<kit::Grid> grid,
                                              int row, int kind);
// 1023 when the kind's list has a record, else the prompt: 1002 Add, 1007 Cancel or Esc.
int offer_add_when_empty(int kind);

int grid_field_keys(kit::Window& grid, int key);
int pending_choose_list_keys(kit::Window& form, int key);

// The grid of an outer form.
kit::Grid& screen_grid(kit::Window& form);

// The cells of a grid as the what-if capture reads them.
class GridCapture : public CaptureGrid {
  public:
    explicit GridCapture(const kit::Grid& grid) : grid_(grid) {}
    int row_count() const override { return grid_.row_count(); }
    std::string text(int row, int col) const override;
    float real(int row, int col) const override;
    int whole(int row, int col) const override;
    double precise(int row, int col) const override;

  private:
    const kit::Grid& grid_;
};

// The cleaned name of a grid row's first column (empty for a blank row).
std::string row_name(const kit::Grid& grid, int row);
// The cleaned text of any cell.
std::string row_cell_name(const kit::Grid& grid, int col, int row);

} // namespace zor
