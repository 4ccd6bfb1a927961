// The FILE commands (NEW, LOAD..., SAVE..., EXIT TO DOS, QUIT) and the model file dialog with its
// FORMAT dialog, which LOAD, SAVE and the what-if command SAVE AS NEW MODEL share.
#pragma once

#include <string>

#include "shell/base/button_codes.h"

namespace zor::kit {
class Menu;
class Window;
} // namespace zor::kit

namespace zor {

// The layout chosen in the dialogs (FileFamily, FileEncoding, FileContent of core/model_file.h).
struct FileChoice {
    int file_family = 10;
    int file_encoding = 20;
    int file_content = 31;
};
extern FileChoice FileFormat;

// Dialog results.
constexpr int kFileDialogCancel = 0;
constexpr int kFileDialogChoose = 1;
constexpr int kFileDialogFormats = 2;
constexpr int kFileDialogFileRow = 5;
constexpr int kFileDialogNoneRow = 6;
constexpr int kFileDialogCheckName = kButtonEditInputData;

// The default extension of a family and encoding: ".PRN", ".TXT" or ".ZOR".
const char* default_extension(int family, int encoding);

// 1 when the user chose a file (Program.model_file_name then holds it and the background window
// shows it), 0 when the user cancelled. A title beginning with "S" makes it a save dialog.
int choose_model_file(const char* title);
void choose_file_format(const char* title, const char* name);

// Adds one selectable row (code 5) per file of the current directory matching the pattern
// ("*" and an extension, compared without regard to case), from `row` on; the count.
int list_matching_files(const std::string& pattern, kit::Menu& menu, int row = 0);

// The dialog's leave-field hook: leaving a field named "checkname" ends the dialog with 1029.
void checkname_field_hook(kit::Window& window, int field);

void begin_new_model();
void load_model();
void save_model();
void shell_to_dos();
// 1 to quit.
int confirm_quit();
void save_whatif_as_model();

} // namespace zor
