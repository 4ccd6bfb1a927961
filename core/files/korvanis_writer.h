// The writer of the Korvanis II layout and its output report. The layout has no bill of
// materials, so the components' production requirements are folded into each part's demand.
#pragma once

namespace zor {

// Writes to Files.output_file. `a` is the keyword delimiter of the encoding (blank for ASCII,
// double quote for spreadsheet files), used around every text field and comment; `q` the string
// delimiter, used only by the output report. Content 31 writes the model, 33 the model with
// result columns, 32 only the output report.
void write_model_layout2(char a, char q, int content);

// The "KORVANIS OUTPUT REPORT" of the results the records hold, to Files.output_file.
void write_layout2_output_report(char a, char q);

// After a save: shows, when the save succeeded, the records whose values the Korvanis II layout
// could not carry (Files.unsaved_values), and forgets them.
void report_unsaved_values(bool saved);

} // namespace zor
