// The reader of the program's own text model layout (ASCII encoding), and the version check that
// the binary reader shares.
#pragma once

#include "core/files/reader_dialogs.h"

namespace zor {

// Reads the file named by Program.model_file_name into the (cleared) model. 1 when the model was
// read up to its last "DONE" or to the end of the file; 0 when the file cannot be opened, a
// section failed or the user chose Stop Reading (Program.model_state is then 999).
int read_prn();

// Compares Files.file_version with Files.program_version (both cleaned in place); 1 to go on
// reading, 0 to stop. `binary` 1 also checks the platform word and sets the record generation.
int version_check(int binary);

} // namespace zor
