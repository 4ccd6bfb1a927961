// The reader of Korvanis II model files: general data, equipment groups, parts and, per part,
// its operation assignments and routing. The layout carries no labor groups, no bill of
// materials, no transfer batches and no what-if cases; the reader leaves those empty.
#pragma once

#include "core/model/model.h"

namespace zor {

// Reads the file named by Program.model_file_name into the (cleared) model; 1 read up to the
// closing "DONE", 0 when the file cannot be opened, a record is missing or the user stopped the
// reading (Program.model_state is then 999). The file is closed on every exit; what was read
// before a failure stays in the model.
int korvanis_read_file();

// One part's operation records and routing records, each up to its "DONE", from
// Files.input_file; 1 ok, 0 failure (the message has been shown).
int korvanis_read_operations(Part* part);
int korvanis_read_routings(Part* part);

} // namespace zor
