// The file forms of what-if cases: the case file of each case in the start directory, the
// what-if block of binary model files and the WHATIF section of text model files. Every reader
// passes each change through record_whatif_change, so base values are fetched anew from the
// model, headers are rebuilt and changes equal to the model's present values are dropped.
#pragma once

#include <string>

namespace zor {

struct WhatIfCase;

// Sizes of the case block, in bytes; integers are 32-bit little-endian.
constexpr int kCaseHeadSize = 124;   // name 20, comment 100, count 4
constexpr int kCaseChangeSize = 128; // five cells, type, part, occurrence
constexpr int kCaseMarkerSize = 20;  // "DONE" and 16 zero bytes

// Path of a case file: the start directory, '/', the name.
std::string whatif_case_file_path(const char* file_name);
// Deletes a case's file (nothing when it has none); a failed deletion is ignored.
void delete_case_file(const WhatIfCase& c);

// Writes the current case to its case file, making its name first when it has none; 1 ok. A
// case whose file cannot be written keeps its list in memory until a later write succeeds.
int write_case_temp_file();
// Reads the current case's case file into the current case (a case held in memory keeps the
// list it has); 0 when the file could not be read.
int read_case_temp_file();

// One case block to Files.output_file; 1 when it was all written.
int write_whatif_case(const WhatIfCase& c);
// One case block from Files.input_file into `c`, which is current. 0 when the block is cut short
// or its count cannot be right (after #(176)); the changes read are then dropped again.
int read_whatif_case(WhatIfCase* c);

// The binary what-if block, to Files.output_file and from Files.input_file (1 ok, 0 failure).
void write_whatif_file();
int read_whatif_file();

// The WHATIF section of a text model file, with the keyword delimiter `a` and the name
// delimiter `q`; the reader is called after the section's keyword line (1 ok, 0 failure).
void write_whatif_section_text(char a, char q);
int read_whatif_section_text();

} // namespace zor
