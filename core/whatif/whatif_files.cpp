/*
 * Saves and loads what-if cases in three forms: a binary temp file for a single case, a binary
 * block of cases inside a larger file, and a text section with quoted fields. The temp files and
 * the block share one binary record, which is written to and read from the streams in Files, so a
 * caller points those at the right file first. When a block or section is read, a new case is made
 * current, filled, written to its temp file and released before the next one starts. Writing goes
 * the other way: a case's list is loaded from its temp file just before it is written, while the
 * user's own current case is set aside and put back at the end.
 */
#include "core/whatif/whatif_files.h"

#include "core/files/model_file.h"
#include "core/files/tokenizer.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/whatif/whatif_case.h"
#include "core/whatif/whatif_change.h"
#include "platform/dos/safe_file.h"
#include "shell/base/format.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace zor {

namespace {

// Ends a single case as well as the whole block or section, in the binary and in the text form
// alike.
constexpr char kMarkerText[] = "DONE";
constexpr char kBlockTag[] = "WHATIF";
constexpr int kCountSize = 4;
constexpr int kCommentLineSize = kWhatIfCommentSize + 3; // the quotes around 99 characters

using Bytes = std::vector<unsigned char>;

// Writes the lowest byte first whatever the machine's own byte order, so get_int can rebuild the
// value anywhere: 300 becomes the bytes 44, 1, 0, 0. The unsigned copy makes the shifts well
// defined for negative values too.
void put_int(Bytes& out, int value) {
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Widens each byte to 32 unsigned bits before shifting, so that a high byte of 128 or more cannot
// shift into the sign of an int.
int get_int(const unsigned char* p) {
    std::uint32_t v = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                      static_cast<std::uint32_t>(p[2]) << 16 |
                      static_cast<std::uint32_t>(p[3]) << 24;
    return static_cast<int>(v);
}

// A text field of `size` bytes: the text, then zero bytes.
void put_text(Bytes& out, const char* text, int size) {
    // At most size - 1 characters are kept, so at least one zero byte follows: a 25-character text
    // in a 20-byte field gives 19 characters and one zero. A null text counts as empty and fills
    // the field with zeros.
    std::size_t n = strnlen(text ? text : "", static_cast<std::size_t>(size - 1));
    out.insert(out.end(), text, text + n);
    out.insert(out.end(), static_cast<std::size_t>(size) - n, 0);
}

// The text of a field read from a file, up to its zero byte (and never past the field).
void take_text(char* out, const unsigned char* field, int size) {
    // The local copy bounds the field: size may be at most kWhatIfCommentSize + 1. The last byte
    // is overwritten with zero, so a field that arrives without a terminator still yields a proper
    // text of at most size - 1 characters.
    char text[kWhatIfCommentSize + 1] = {};
    std::memcpy(text, field, static_cast<std::size_t>(size));
    text[size - 1] = '\0';
    copy_text(out, text, size);
}

// Compares at most kNameSize bytes. The buffer is one byte longer and starts zeroed, so a field
// without a zero byte is still terminated. The match is exact, with case and blanks counting.
bool field_is(const unsigned char* field, int size, const char* text) {
    char got[kNameSize + 1] = {};
    std::memcpy(got, field, static_cast<std::size_t>(std::min(size, kNameSize)));
    return std::strcmp(got, text) == 0;
}

// The open file with the bytes still to come, so that no count is believed before the bytes it
// announces are known to be there.
class CaseInput {
  public:
    // Measures what lies between the present position and the end, then returns to that position,
    // so creating the object does not consume input. The figure follows only reads made through
    // this object; after others have read from the stream, a new object is needed.
    explicit CaseInput(std::FILE* f) : f_(f) {
        long here = std::ftell(f_);
        if (here >= 0 && std::fseek(f_, 0, SEEK_END) == 0) {
            long end = std::ftell(f_);
            if (end >= here) remaining_ = end - here;
        }
        if (here >= 0) std::fseek(f_, here, SEEK_SET);
    }

    // A request larger than the rest of the file is refused before anything is read, which leaves
    // the stream where it was. With an unknown size the byte count from fread alone decides.
    bool read(unsigned char* out, long long n) {
        if (n < 0 || (remaining_ >= 0 && n > remaining_)) return false;
        std::size_t got = std::fread(out, 1, static_cast<std::size_t>(n), f_);
        if (remaining_ >= 0) remaining_ -= static_cast<long long>(got);
        return got == static_cast<std::size_t>(n);
    }

    bool read_int(int& value) {
        unsigned char b[kCountSize];
        if (!read(b, kCountSize)) return false;
        value = get_int(b);
        return true;
    }

    // Whether `count` records of `each` bytes and `after` more bytes can still follow.
    bool can_hold(int count, long long each, long long after) const {
        // A negative count from a damaged file is refused here. The product is formed in long
        // long, so a huge count cannot overflow it. For example, 3 records of 128 bytes with 20
        // bytes after them need 404 bytes left. With an unknown size the answer is yes, and the
        // later reads detect a shortage.
        if (count < 0) return false;
        return remaining_ < 0 || count * each + after <= remaining_;
    }

  private:
    std::FILE* f_;
    long long remaining_ = -1; // unknown for a stream that cannot seek
};

constexpr char kBadCaseMarker[] = "READING ERROR: #(176) \n Error reading binary whatif records. "
                                  "\n End of File Marker is wrong. ";
constexpr char kBadBlockMarker[] =
    "READING ERROR: #(175) \nError reading binary whatif files\n End "
    "of file marker is wrong. ";

void show_path_message(const char* format, const std::string& path) {
    std::snprintf(message_buffer, kMessageBufferSize, format, path.c_str());
    show_message(message_buffer);
}

// Looks at the directory entry itself without following links, so a link whose target is gone
// still counts as an existing name. The error code overload keeps a failed lookup from throwing.
bool file_exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// The list starts with a head node that is no case, hence the start at next. Checking the list as
// well as the disk matters because a case can own a name for which no file was written.
bool name_taken(const char* name) {
    if (WhatIf.case_list)
        for (const WhatIfCase* c = WhatIf.case_list->next; c; c = c->next)
            if (std::strncmp(c->file_name, name, kNameSize) == 0) return true;
    return file_exists(whatif_case_file_path(name));
}

// A case file name that neither a file nor another case has (a case whose file could not be
// written keeps its name).
void make_case_file_name(char* out) {
    make_unique_temp_name(out);
    // Varies just the first character, one code upward per try: if a name starting with A is
    // taken, the same name starting with B is tried next. The limit at '~' keeps the loop finite.
    while (name_taken(out) && out[0] < '~')
        ++out[0];
}

bool is_done(const char* text) {
    return std::strcmp(text, kMarkerText) == 0;
}

bool is_part_group_type(int type) {
    return type == kWhatIfOperation || type == kWhatIfRouting || type == kWhatIfIbom;
}

// The user's current case (if any) stays out of the way while a section or block is written,
// and comes back afterwards.
class SetAside {
  public:
    // Takes its copies before current_case is cleared. With no current case, loading and releasing
    // other cases in between cannot touch the user's list.
    SetAside()
        : c_(WhatIf.current_case), mode_(Program.whatif_mode), unsaved_(WhatIf.whatif_unsaved) {
        copy_text(name_, WhatIf.current_case_name, kNameSize);
        WhatIf.current_case = nullptr;
    }
    // Puts back the mode, the unsaved flag and the name along with the pointer.
    // read_case_temp_file changes the unsaved flag for each case it loads, so without this the
    // user's edits would take on the state of the last case written.
    ~SetAside() {
        WhatIf.current_case = c_;
        Program.whatif_mode = mode_;
        WhatIf.whatif_unsaved = unsaved_;
        copy_text(WhatIf.current_case_name, name_, kNameSize);
    }
    // A copy would restore the same state a second time, possibly over newer values.
    SetAside(const SetAside&) = delete;
    SetAside& operator=(const SetAside&) = delete;

    const WhatIfCase* set_aside() const { return c_; }

  private:
    WhatIfCase* c_;
    int mode_;
    int unsaved_;
    char name_[kNameSize];
};

// The case that bears the promoted name is left out. write_whatif_file counts with this same test
// that selects the cases to write; the two must agree, or the count in the block's head would not
// match the records that follow.
bool written_in_sections(const WhatIfCase* c) {
    return std::strncmp(c->name, WhatIf.promoted_case_name, kNameSize) != 0;
}

// Makes each case to be written current in turn, with its list read from its case file, and
// hands it to `write`; the user's own current case is written from memory.
template <class Write> void for_each_written_case(Write write) {
    // Restores the user's case when the function is left, after the last case has been written and
    // released.
    SetAside aside;
    WhatIfCase* c = WhatIf.case_list ? WhatIf.case_list->next : nullptr;
    while (c) {
        WhatIfCase* next = c->next;
        if (written_in_sections(c)) {
            // The user's case is not reloaded, since its list in memory may be newer than its temp
            // file. It must not be released here either, because SetAside hands it back
            // afterwards.
            if (c == aside.set_aside()) {
                write(*c);
            } else {
                WhatIf.current_case = c;
                // A case that cannot be brought into the file fails the save that writes it.
                if (!read_case_temp_file()) Files.save_incomplete = 1;
                // Written even after a failed load, so that the number of records still equals the
                // count already in the block's head.
                write(*c);
                release_current_case();
            }
        }
        c = next;
    }
}

// ---- Text section

void pad_into(std::string& line, const char* text, char q) {
    // Padding to a fixed width keeps the columns aligned; the quotes go outside the padding, so
    // the blanks become part of the quoted field.
    char padded[kNameSize + 8];
    pad_text_to_width(text, kNameSize, padded);
    line += q;
    line += padded;
    line += q;
}

// Only the operation and routing titles contain %s for the part name; for the others fprintf
// ignores the extra argument. The titles are used as format strings, so a literal percent sign in
// one would have to be doubled. An unknown type writes nothing.
void write_header_lines(std::FILE* out, const WhatIfItem& h) {
    const char* first = nullptr;
    const char* second = nullptr;
    switch (h.type) {
    case kWhatIfLabor:
        first = "* ------------------------ LABOR DATA -------------------------";
        second = "* LABOR       FIELD                OLD VALUE  NEW VALUE  ";
        break;
    case kWhatIfEquipment:
        first = "* ---------------------- EQUIPMENT DATA -----------------------";
        second = "* EQUIPMENT   FIELD                OLD VALUE  NEW VALUE           ";
        break;
    case kWhatIfPart:
        first = "* ------------------------ PART DATA --------------------------";
        second = "* PART        FIELD                OLD VALUE  NEW VALUE           ";
        break;
    case kWhatIfOperation:
        first = "* ----------- OPERATION ASSIGNMENT FOR PART %s ----------------";
        second = "* OPERATION  EQUIPMENT   FIELD                OLD VALUE  NEW VALUE";
        break;
    case kWhatIfRouting:
        first = "* -------------- OPERATION ROUTING FOR PART %s ----------------";
        second = "* FROM OP    TO  OP      FIELD                OLD VALUE  NEW VALUE";
        break;
    case kWhatIfIbom:
        first = "* ------------------------- IBOM DATA -------------------------";
        second = "* ASSEMBLY   COMPONENT   FIELD                OLD VALUE  NEW VALUE";
        break;
    case kWhatIfTime:
        first = "*------------------------ TIME DATA --------------------------";
        second = "*             FIELD                OLD VALUE  NEW VALUE ";
        break;
    default:
        return;
    }
    char part[kNameSize];
    copy_text(part, h.part, kNameSize);
    std::fprintf(out, first, part);
    std::fprintf(out, "\n%s\n", second);
}

// Writes eight fields in the order that read_whatif_section_text picks them up by index: five
// cells (0 to 4), type (5), part (6) and occurrence (7). A change of this order has to be made on
// both sides.
void write_change_line(std::FILE* out, const WhatIfItem& it, char q) {
    std::string line;
    for (int i = 0; i < 3; ++i)
        pad_into(line, it.cells[i], q);
    // Types outside the part groups have one name cell less before their values; the blanks take
    // up room in the line and add no field, so the count of eight stays the same.
    if (!is_part_group_type(it.type)) line += std::string(11, ' ');
    for (int i = 3; i < 5; ++i)
        pad_into(line, it.cells[i], q);
    char number[32];
    format_int_column(it.type, 0, 2, 0, number);
    line += ' ';
    line += number;
    line += ' ';
    pad_into(line, it.part, q);
    format_int_column(it.occurrence, 0, 5, 0, number);
    line += ' ';
    line += number;
    line += '\n';
    std::fputs(line.c_str(), out);
}

// The character a encloses keywords and q encloses texts. Name and comment each get a line of
// their own, because the reader expects them in this order before the change lines.
void write_case_lines(std::FILE* out, const WhatIfCase& c, char a, char q) {
    char name[kNameSize], comment[kWhatIfCommentSize];
    copy_text(name, c.name, kNameSize);
    copy_text(comment, c.comment, kWhatIfCommentSize);
    // The comment box joins its lines with line feeds; the section holds the comment on one line.
    for (char& ch : comment)
        if (ch == '\n' || ch == '\r') ch = ' ';
    std::fprintf(out, "%cWHAT_IF%c \n", a, a);
    std::fprintf(out, "%c%s%c \n", q, name, q);
    std::fprintf(out, "%c%s%c \n", q, comment, q);
    for (const WhatIfItem* it = c.items; it; it = it->next) {
        if (it->tag == kWhatIfHeaderTag)
            write_header_lines(out, *it);
        else
            write_change_line(out, *it, q);
    }
    std::fprintf(out, " %c%s%c \n", a, kMarkerText, a);
}

// The questions of the text section; 1 goes on with the fields read.
int ask_short(const char* title, const char* message) {
    return ask_yes_no(title, message,
                      " ZOR will use DEFAULT VALUES and continue to read file... ") == 1;
}

// Gives back 0 so that a reader can show the message and fail in one return statement. The format
// must hold exactly one %s, for the field.
int fail_text(const char* format, const char* field) {
    std::snprintf(message_buffer, kMessageBufferSize, format, field);
    show_message(message_buffer);
    return 0;
}

// A case being read that cannot be finished is dropped again.
int drop_case_being_read() {
    release_current_case();
    return 0;
}

} // namespace

// Adds a slash only where the start directory lacks one: "/work" and "abc" give "/work/abc". With
// an empty start directory the bare name remains, relative to the working directory.
std::string whatif_case_file_path(const char* file_name) {
    std::string dir = Program.start_directory;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + (file_name ? file_name : "");
}

void delete_case_file(const WhatIfCase& c) {
    // Without a name the path would be the start directory itself, which must not be handed to
    // remove.
    if (!c.file_name[0]) return;
    char name[kNameSize];
    copy_text(name, c.file_name, kNameSize);
    const std::string path = whatif_case_file_path(name);
    std::remove(path.c_str());
    // Undoes the remember_case_file call that write_case_temp_file makes for the same path.
    forget_case_file(path.c_str());
}

// The record holds name, comment, number of changes, the changes and the DONE marker, gathered in
// memory and written in one call. Returns 1 only if the whole record was accepted by the stream,
// and 0 if no output file is open.
int write_whatif_case(const WhatIfCase& c) {
    Bytes bytes;
    put_text(bytes, c.name, kNameSize);
    put_text(bytes, c.comment, kWhatIfCommentSize);
    int n = 0;
    // Header items are display rows and are not stored. This count and the loop below must skip
    // the same items: a list of 2 headers and 5 changes announces 5 and writes 5.
    for (const WhatIfItem* it = c.items; it; it = it->next)
        n += it->tag == kWhatIfHeaderTag ? 0 : 1;
    put_int(bytes, n);
    for (const WhatIfItem* it = c.items; it; it = it->next) {
        if (it->tag == kWhatIfHeaderTag) continue;
        for (const auto& cell : it->cells)
            put_text(bytes, cell, kNameSize);
        put_int(bytes, it->type);
        put_text(bytes, it->part, kNameSize);
        put_int(bytes, it->occurrence);
    }
    put_text(bytes, kMarkerText, kCaseMarkerSize);
    if (!Files.output_file) return 0;
    return std::fwrite(bytes.data(), 1, bytes.size(), Files.output_file) == bytes.size() ? 1 : 0;
}

// WhatIf.current_case must already be c, because record_read_whatif_change is not told which case
// a change belongs to. Name and comment are overwritten before the changes are checked, so after a
// failure they may hold the new texts while the list is empty or untouched.
int read_whatif_case(WhatIfCase* c) {
    if (!c || !Files.input_file) return 0;
    CaseInput in(Files.input_file);
    unsigned char head[kCaseHeadSize];
    int n = 0;
    if (!in.read(head, kCaseHeadSize)) {
        show_message(kBadCaseMarker);
        return 0;
    }
    take_text(c->name, head, kNameSize);
    take_text(c->comment, head + kNameSize, kWhatIfCommentSize);
    n = get_int(head + kNameSize + kWhatIfCommentSize);
    // Tests the announced number against the bytes left, including the closing marker, before a
    // single change is recorded.
    if (!in.can_hold(n, kCaseChangeSize, kCaseMarkerSize)) {
        show_message(kBadCaseMarker);
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        unsigned char b[kCaseChangeSize];
        if (!in.read(b, kCaseChangeSize)) {
            show_message(kBadCaseMarker);
            // Drops the changes recorded so far, so that no half-read list stays behind; clearing
            // the pointer keeps the case from referring to freed items.
            free_change_list(c->items);
            c->items = nullptr;
            return 0;
        }
        char cells[5][kNameSize], part[kNameSize];
        for (int k = 0; k < 5; ++k)
            take_text(cells[k], b + k * kNameSize, kNameSize);
        // The change record has fixed offsets: five 20-byte cells fill bytes 0 to 99, the type 100
        // to 103, the part 104 to 123 and the occurrence 124 to 127. This is the order in which
        // write_whatif_case puts them.
        const int type = get_int(b + 100);
        take_text(part, b + 104, kNameSize);
        const int occurrence = get_int(b + 124);
        record_read_whatif_change(cells[0], cells[1], cells[2], cells[3], cells[4], type, part,
                                  occurrence);
    }
    unsigned char marker[kCaseMarkerSize];
    if (!in.read(marker, kCaseMarkerSize)) {
        show_message(kBadCaseMarker);
        free_change_list(c->items);
        c->items = nullptr;
        return 0;
    }
    char text[kNameSize];
    take_text(text, marker, kNameSize);
    char done[] = "DONE";
    // A marker with the wrong text only brings up the message. The announced changes have been
    // read by then, so the case is kept and the result is 1; a marker cut short fails above.
    if (std::strcmp(name_clean(text), name_clean(done)) != 0) show_message(kBadCaseMarker);
    return 1;
}

int write_case_temp_file() {
    WhatIfCase* c = WhatIf.current_case;
    if (!c) return 0;
    // The name is chosen once and kept, so later saves of the case replace the same file.
    if (!c->file_name[0]) {
        char name[kTempNameSize];
        make_case_file_name(name);
        copy_text(c->file_name, name, kNameSize);
    }
    const std::string path = whatif_case_file_path(c->file_name);
    // Until its file is written the case keeps its list in memory.
    c->held_in_memory = 1;
    remember_case_file(path.c_str());
    SafeFile file;
    if (!file_name_fits(path.c_str()) || !file.open(path.c_str())) {
        show_path_message("WRITING ERROR: #(177) \nCannot Open file %s to Write What-If Data. ",
                          path);
        return 0;
    }
    bool written = true;
    {
        // write_whatif_case writes to Files.output_file, which may belong to a save in progress,
        // so the temp file takes its place just for this block. The block ends before the commit.
        OutputFileScope scope(file.stream());
        written = write_whatif_case(*c) == 1;
        if (write_disk_check_padding(file.stream()) != 0) written = false;
    }
    // The commit is tried only if the record and the padding were both written. Otherwise the new
    // file is abandoned.
    if (!written || !file.commit()) {
        file.abandon();
        show_path_message(" Error Writing File %s\n It may not have been written ", path);
        return 0;
    }
    // Only now, with the file committed, may later loads rely on it instead of on memory.
    c->held_in_memory = 0;
    WhatIf.whatif_unsaved = 0;
    return 1;
}

// Loads the list of the current case. A case held in memory succeeds at once without touching the
// disk; a case that has neither that flag nor a file name was never saved, which is reported as an
// error.
int read_case_temp_file() {
    WhatIfCase* c = WhatIf.current_case;
    if (!c) return 0;
    if (c->held_in_memory) {
        // Its list never left memory; it still differs from what its file holds.
        WhatIf.whatif_unsaved = 1;
        return 1;
    }
    if (!c->file_name[0]) {
        show_message("READING ERROR: #(178) \n Cannot Read What-If Data. \n What-If may not have "
                     "been saved. ");
        return 0;
    }
    const std::string path = whatif_case_file_path(c->file_name);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        show_path_message("READING ERROR: #(179) \nCannot Open File %s to read What-If Data. "
                          "\nWhat-If may not have been saved. ",
                          path);
        return 0;
    }
    // read_whatif_case reads from Files.input_file, which may be a model file in the middle of
    // being read. It is swapped for the temp file and put back after both success and failure.
    std::FILE* outer = Files.input_file;
    Files.input_file = f;
    const int read = read_whatif_case(c);
    std::fclose(f);
    Files.input_file = outer;
    WhatIf.whatif_unsaved = 0;
    return read;
}

// The block consists of a tag field, the number of cases, the case records and a closing marker.
// The count precedes the records, so it is found in a pass of its own over the list.
void write_whatif_file() {
    if (!Files.output_file) {
        show_message("WRITING ERROR: #(173) \nFile is not Open to Write What-If Data. \n It should "
                     "be open.");
        return;
    }
    int count = 0;
    if (WhatIf.case_list)
        for (const WhatIfCase* c = WhatIf.case_list->next; c; c = c->next)
            count += written_in_sections(c) ? 1 : 0;
    Bytes head;
    put_text(head, kBlockTag, kNameSize);
    put_int(head, count);
    std::fwrite(head.data(), 1, head.size(), Files.output_file);
    for_each_written_case([](const WhatIfCase& c) { write_whatif_case(c); });
    Bytes end;
    put_text(end, kMarkerText, kCaseMarkerSize);
    std::fwrite(end.data(), 1, end.size(), Files.output_file);
}

int read_whatif_file() {
    std::FILE* f = Files.input_file;
    if (!f) {
        show_message("READING ERROR: #(174) \n File is not open to Read What-If Data??\n It should "
                     "be open. ");
        return 0;
    }
    unsigned char tag[kNameSize];
    int m = 0;
    {
        CaseInput in(f);
        // A missing tag returns 0 without a message, unlike a bad count or end marker: it means
        // that no what-if block starts here.
        if (!in.read(tag, kNameSize) || !field_is(tag, kNameSize, kBlockTag)) return 0;
        // Even a case without changes takes a head and a marker, so this is the least space that m
        // cases and the block's own end marker can need.
        if (!in.read_int(m) || !in.can_hold(m, kCaseHeadSize + kCaseMarkerSize, kCaseMarkerSize)) {
            show_message(kBadBlockMarker);
            return 0;
        }
    }
    for (int i = 0; i < m; ++i) {
        constexpr char kNoCaseMemory[] = "INSUFFICIENT MEMORY: #(90b) \nInsufficent memory to add "
                                         "NEW WHATIF case ";
        if (!memory_ok_msg(kNoCaseMemory)) return 0;
        WhatIfCase* c = allocate_whatif_case();
        if (!c) {
            show_message(kNoCaseMemory);
            return 0;
        }
        append_whatif_case(c);
        // Has to precede the read, which records its changes into the current case.
        WhatIf.current_case = c;
        if (!read_whatif_case(c)) return drop_case_being_read();
        // Moves the list to the case's own file, so that the release below can free it and the
        // next case starts with no current one. If the write fails, held_in_memory stays set on
        // the case.
        write_case_temp_file();
        release_current_case();
    }
    unsigned char marker[kCaseMarkerSize];
    // A new object is needed because each read_whatif_case has moved the stream on since the first
    // one measured it.
    CaseInput in(f);
    if (!in.read(marker, kCaseMarkerSize) || !field_is(marker, kCaseMarkerSize, kMarkerText)) {
        show_message(kBadBlockMarker);
        return 0;
    }
    return 1;
}

// The section's keyword line and its closing DONE enclose the cases, each of which ends with a
// DONE of its own; the reader tells the two apart by where they occur.
void write_whatif_section_text(char a, char q) {
    std::FILE* out = Files.output_file;
    if (!out) return;
    std::fprintf(out, "%cWHATIF%c %cSECTION%c \n", a, a, a, a);
    std::fprintf(out, "%c*%c \n", a, a);
    for_each_written_case([out, a, q](const WhatIfCase& c) { write_case_lines(out, c, a, q); });
    std::fprintf(out, " %c%s%c \n", a, kMarkerText, a);
}

// A state sequence without state variables: the outer loop expects a case keyword or the section's
// DONE, then a name line and a comment line, and the inner loop takes change lines up to the
// case's DONE. Returns 1 only at the section's DONE.
int read_whatif_section_text() {
    for (;;) {
        reader_read_text_fields(1);
        char keyword[kNameSize];
        copy_text(keyword, token_field(0), kNameSize);
        // Tested before the end of the file, so a closing DONE on the very last line still counts
        // as a complete section. Text other than DONE is taken as the start of a case.
        if (is_done(keyword)) return 1;
        if (Files.reader_status == kReadEnd)
            return fail_text("READING ERROR: #(147) \n END OF FILE \n WHATIF SECTION \n at WHATIF "
                             "LINE : %s",
                             keyword);
        if (Files.reader_status == kReadShort &&
            !ask_short("READING WARNING: #(247)",
                       " WHAT-IF SECTION \n WHATIF Input Line is Short of data"))
            return 0;

        reader_read_text_fields(1);
        char name[kNameSize];
        copy_text(name, token_field(0), kNameSize);
        if (Files.reader_status == kReadEnd)
            return fail_text("READING ERROR: #(148) \n END OF FILE \n WHATIF SECTION \n at WHATIF "
                             "LINE : %s",
                             name);
        if (Files.reader_status == kReadShort &&
            !ask_short("READING WARNING: #(248)",
                       " WHAT-IF SECTION \n WHATIF Input Line is Short of data"))
            return 0;

        constexpr char kNoCaseMemory[] = "INSUFFICIENT MEMORY: #(90a) \nInsufficent memory to add "
                                         "NEW WHATIF case ";
        if (!memory_ok_msg(kNoCaseMemory)) return 0;
        WhatIfCase* c = allocate_whatif_case();
        if (!c) {
            show_message(kNoCaseMemory);
            return 0;
        }
        // The case joins the list only after its name line has been read. Failures before this
        // point can simply return 0; those after it go through drop_case_being_read.
        append_whatif_case(c);
        WhatIf.current_case = c;
        copy_text(c->name, name, kNameSize);

        // The line reader turns the opening quote into a blank, which is no part of the comment.
        char line[kCommentLineSize];
        reader_read_line(line, sizeof line);
        if (Files.reader_status == kReadEnd) {
            fail_text("READING ERROR: #(149) \n END OF FILE \n WHATIF SECTION \n at Comment Line : "
                      "%s",
                      line);
            return drop_case_being_read();
        }
        if (Files.reader_status == kReadShort &&
            !ask_short("READING WARNING: #(249)",
                       " WHAT-IF SECTION \n Comment Line is Short of data"))
            return drop_case_being_read();
        const char* comment = line;
        while (*comment == ' ')
            ++comment;
        copy_text(c->comment, comment, kWhatIfCommentSize);

        for (;;) {
            reader_read_text_fields(8);
            // Each field is copied first: a long field runs on into the slots behind it.
            char fields[8][kNameSize];
            for (int i = 0; i < 8; ++i)
                copy_text(fields[i], token_field(i), kNameSize);
            // Here the end of the file is tested before DONE, the reverse of the outer loop: a
            // case's DONE cannot be the last line, since the section's own DONE has to follow.
            if (Files.reader_status == kReadEnd) {
                fail_text("READING ERROR: #(150) \n END OF FILE \n WHATIF SECTION \n Input Line "
                          "contents : %s",
                          fields[0]);
                return drop_case_being_read();
            }
            if (is_done(fields[0])) break;
            if (Files.reader_status == kReadShort) {
                char text[kMessageBufferSize];
                std::snprintf(text, sizeof text,
                              "WHAT-IF SECTION \n WHAT-IF %s Input Data Line is Short of data ",
                              fields[0]);
                if (!ask_short("READING WARNING: #(250)", text)) return drop_case_being_read();
            }
            // Fields 5 and 7 arrive as text and are turned into whole numbers; field 6 between
            // them is the part name and is passed on as it is.
            const int type = reader_truncate(reader_text_to_number(fields[5]));
            const int occurrence = reader_truncate(reader_text_to_number(fields[7]));
            record_read_whatif_change(fields[0], fields[1], fields[2], fields[3], fields[4], type,
                                      fields[6], occurrence);
        }
        // A failed temp file does not stop the reading. The case stays marked as held in memory,
        // and the remaining cases are still read.
        if (!write_case_temp_file())
            std::fprintf(stderr, " Error saving whatif %s to temporary file\n %s\n", c->name,
                         std::strerror(errno));
        release_current_case();
    }
}

} // namespace zor
