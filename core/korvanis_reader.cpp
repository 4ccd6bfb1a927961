/*
 * Reads a model file line by line into Model: general data, equipment, parts, then for each part
 * its operations and its routings. The text reader leaves the tokens, numbers and status of the
 * current line in Files, so they must be copied before the next line is read. Lists end with a
 * DONE line, and a file that ends earlier is an error. Taken names, missing names and refused
 * values go to dialogs, whose answer mends, skips or stops. The section readers return 1 to go on
 * and 0 to stop; a stop takes back nothing already stored.
 */
#include "core/korvanis_reader.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/file_state.h"
#include "core/reader_dialogs.h"
#include "core/text_reader.h"
#include "core/tokenizer.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor {

namespace {

constexpr int kTextSize = 400;
constexpr size_t kInputBufferSize = 1 << 16;
constexpr int kStopped = 999; // Program.model_state after Stop Reading
// The title line is taken whole, up to 79 characters (the reader keeps two places for itself).
constexpr int kTitleReadSize = sizeof GeneralData{}.model_title + 1;

// Formats into the shared message_buffer and cuts what does not fit, so no argument may point into
// that buffer.
void show_formatted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(message_buffer, kMessageBufferSize, format, args);
    va_end(args);
    show_message(message_buffer);
}

// The short-line question: 1 go on with the defaults, 0 stop reading.
int ask_short_line(const char* title, const char* format, ...) {
    char text[kTextSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return ask_yes_no(title, text, " ZOR will use DEFAULT VALUES and continue to read file...");
}

// The match is exact: `done` or `DONE1` is read as a name, not as the end of a list.
bool is_done(const char* text) {
    return std::strcmp(text, "DONE") == 0;
}

// Takes at most size - 1 characters and sets the end mark after them, so `size` must be at least
// 1. memmove allows `text` to overlap `out`.
void copy_text(char* out, const char* text, size_t size) {
    const size_t n = strnlen(text, size - 1);
    std::memmove(out, text, n);
    out[n] = '\0';
}

// A name, cut to the 19 characters a record's name holds.
void copy_name(char* out, const char* text) {
    copy_text(out, text, kNameSize);
}

bool file_ended() {
    return Files.reader_status == kReadEnd;
}
bool line_short() {
    return Files.reader_status == kReadShort;
}

// The pseudo-operations STOCK and SCRAP have four letters in this layout.
void long_operation_name(char* name) {
    // The longer word needs six places with its end mark, so `name` must be a full name buffer and
    // not one sized to its text.
    if (std::strcmp(name, "STOK") == 0) std::strcpy(name, "STOCK");
    if (std::strcmp(name, "SCRP") == 0) std::strcpy(name, "SCRAP");
}

// ---- Dialogs. A dialog that the memory guard refused sets model_state to 999 as Stop Reading
// does; both stop the reading.

bool stopped_by(int action, int state_before) {
    // The 999 counts only when it appeared during the dialog. If model_state was 999 beforehand,
    // the returned action alone decides, so an old stop is not taken for a new one.
    return action == kReaderStopReading ||
           (Program.model_state == kStopped && state_before != kStopped);
}

// Both name buffers are writable because the user may edit them; after Use New Name the callers
// read the edited names back from them.
int duplicate_dialog(const char* section, const char* record_text, char* old_name, char* new_name) {
    const int before = Program.model_state;
    const int action = ask_duplicate_action(section, record_text, old_name, new_name);
    return stopped_by(action, before) ? kReaderStopReading : action;
}

int missing_name_dialog(const char* section, const char* item, const char* associated_item,
                        const char* part_name, char* associated_name, char* name) {
    const int before = Program.model_state;
    const int action =
        ask_missing_name_action(section, item, associated_item, part_name, associated_name, name);
    return stopped_by(action, before) ? kReaderStopReading : action;
}

// Asks for a corrected value when `refused`; false when the user stopped the reading.
bool correct_value(float& field, bool refused, const char* section, const char* record,
                   const char* label, float minimum, float maximum) {
    // A field that is not refused costs no dialog, so callers can chain these calls with && and
    // the chain ends at the first stop. The answer goes through the reference straight into the
    // model.
    if (!refused) return true;
    int code = 0;
    field = ask_corrected_value(section, record, label, minimum, maximum, field, &code);
    return code != kReaderStopReading;
}

// Range tests written so that a value that is no number counts as outside.
bool outside(float value, float minimum, float maximum) {
    // Both ends are allowed. A comparison with NaN is false, so the negation refuses it; `value <
    // minimum || value > maximum` would let it through.
    return !(value >= minimum && value <= maximum);
}
bool below(float value, float minimum) {
    return !(value >= minimum);
}

// A multiplier times the model's variability (in percent) must give 0.1 to 10.
bool variability_factor_refused(float factor, float variability) {
    // The bounds are a little wider than 0.1 and 10, so a product that float rounding puts just
    // outside still passes. With a variability of 30 %, a factor of 0.5 gives 0.15 and is taken,
    // while 0.2 gives 0.06 and is refused.
    return outside(factor * variability / 100.0f, 0.099f, 10.01f);
}

bool correct_variability_factor(float& field, float variability, const char* section,
                                const char* record, const char* label) {
    // The limits for the dialog are turned back into factors: at 30 % they are about 0.33 and
    // 33.3. The divisions need a variability other than zero, which is one reason why the general
    // data are read and checked first.
    return correct_value(field, variability_factor_refused(field, variability), section, record,
                         label, 0.1f / (variability / 100.0f), 10.0f / (variability / 100.0f));
}

// ---- Names that are taken or missing

enum class Outcome { Found, Skip, Stop, AddFailed };

// The name Use New Name goes on with: the NEW NAME field when the user filled it, else the OLD
// NAME field as edited.
const char* chosen_name(const char* old_name, const char* new_name) {
    return new_name[0] ? new_name : old_name;
}

// The record an equipment or part line goes to: a new one under a free name, or the existing
// one the user chose to overwrite. The list heads are never overwritten.
template <class Record, class Find, class Add>
Outcome place_named_record(const char* section, char* name, Record* head, Find find, Add add,
                           Record*& out) {
    // Each new name goes through the look-up again, so a second taken name brings up the dialog
    // again. The loop ends with a record added, an overwrite, a skip or a stop.
    for (;;) {
        Record* existing = find(name);
        if (!existing) {
            out = add(name);
            return out ? Outcome::Found : Outcome::AddFailed;
        }
        char record[kNameSize];
        char old_name[kNameSize];
        char new_name[kNameSize] = {};
        copy_name(record, name);
        copy_name(old_name, name);
        const int action = duplicate_dialog(section, record, old_name, new_name);
        if (action == kReaderUseNewName) {
            copy_name(name, chosen_name(old_name, new_name));
            continue;
        }
        // Overwrite on the list head falls through to the return below and counts as a skip, so
        // the record's line is passed over and the head keeps its values.
        if (action == kReaderOverwrite && existing != head) {
            out = existing;
            return Outcome::Found;
        }
        return action == kReaderStopReading ? Outcome::Stop : Outcome::Skip;
    }
}

// A name that may name no record: Add New adds it (or takes the record that has the name by
// now), Read New Name looks the edited name up again. `name` receives the name used.
template <class Record, class Find, class Add>
Outcome resolve_missing(const char* section, const char* item, const char* associated_item,
                        const char* part_name, const char* associated_name, char* name, Find find,
                        Add add, Record*& out) {
    out = find(name);
    if (out) return Outcome::Found;
    char associated[kNameSize];
    char edited[kNameSize];
    // The dialog edits these copies. `name` changes only when a record has been settled, so after
    // a skip or a stop the caller still has the name from the file.
    copy_name(associated, associated_name);
    copy_name(edited, name);
    for (;;) {
        const int action =
            missing_name_dialog(section, item, associated_item, part_name, associated, edited);
        if (action == kReaderAddNew || action == kReaderReadNewName) {
            // The look-up comes before the add, so Add New with a name that exists by now takes
            // that record and makes no second one.
            out = find(edited);
            // An empty name is never added, and an unknown one under Read New Name is not added
            // either; both lead back to the dialog with the edited text still in place.
            if (!out && action == kReaderAddNew && edited[0]) {
                out = add(edited);
                if (!out) return Outcome::AddFailed;
            }
            if (out) {
                copy_name(name, edited);
                return Outcome::Found;
            }
            continue;
        }
        return action == kReaderStopReading ? Outcome::Stop : Outcome::Skip;
    }
}

Part* find_part_named(char* name) {
    return find_part(name);
}
// Supplies the fixed arguments, so that the templates can add a record from its name alone.
Part* add_part_named(char* name) {
    return add_part(name, kMarkBase, "");
}
EquipmentGroup* find_equipment_named(const char* name) {
    return find_equipment_group(name);
}
// Equipment groups of this layout have no labor group.
EquipmentGroup* add_equipment_named(const char* name) {
    return add_equipment_group(name, " ", kMarkBase, "");
}

// ---- General data

int read_general_data() {
    GeneralData& general = Model.general;
    char title[kTitleReadSize];
    reader_read_line(title, sizeof title);
    // The end is tested before the copy below, so Model keeps its former title when the line is
    // missing.
    if (file_ended()) {
        show_formatted("READING ERROR: #(161) \n END OF FILE \n GENERAL DATA SECTION \n at Title "
                       "Input Line : %s",
                       title);
        return 0;
    }
    if (line_short() && !ask_short_line("READING WARNING: #(261)",
                                        "GENERAL DATA  Title Input Line is Short of data"))
        return 0;
    copy_text(general.model_title, title, sizeof general.model_title);

    reader_read_text_fields(1);
    if (file_ended()) {
        show_formatted("READING ERROR: #(162) \n END OF FILE \n GENERAL DATA SECTION \n at "
                       "Version Input Line: %s",
                       token_field(0));
        return 0;
    }
    if (line_short() && !ask_short_line("READING WARNING: #(262)",
                                        "GENERAL DATA Version Input Line is Short of data"))
        return 0;
    copy_text(Files.file_version, token_field(0), kVersionSize);
    if (!version_check(0)) return 0;

    // Three unit names, then two numbers: how many operation units make one flow unit, and how
    // many flow units make one demand period. A line with MIN, DAY, YEAR, 480 and 250 gives MTOT1
    // = 480 and MTOT2 = 250.
    reader_read_record(3, 2);
    if (file_ended()) {
        show_formatted("READING ERROR: #(163) \n END OF FILE \n GENERAL DATA SECTION \n at TIME "
                       "UNIT Input Line: %s",
                       token_field(0));
        return 0;
    }
    if (line_short() && !ask_short_line("READING WARNING #(263)",
                                        "GENERAL DATA TIME UNIT Input Line is Short of data"))
        return 0;
    copy_name(general.operation_time_unit, token_field(0));
    copy_name(general.flow_time_unit, token_field(1));
    copy_name(general.demand_period_unit, token_field(2));
    general.MTOT1 = Files.token_numbers[0];
    general.MTOT2 = Files.token_numbers[1];
    char record[kTextSize];
    std::snprintf(record, sizeof record, "Value for %s Per %s in TOTAL TIME",
                  general.operation_time_unit, general.flow_time_unit);
    // Acceptance is above zero although the dialog is given 1 as its minimum, so 0.5 in the file
    // is taken without a question. The -1 is passed where the test has no upper limit.
    if (!correct_value(general.MTOT1, !(general.MTOT1 > 0.0f), "GENERAL DATA", record, " ", 1.0f,
                       -1.0f))
        return 0;
    std::snprintf(record, sizeof record, "Value for %s Per %s in TOTAL TIME",
                  general.flow_time_unit, general.demand_period_unit);
    if (!correct_value(general.MTOT2, !(general.MTOT2 > 0.0f), "GENERAL DATA", record, " ", 1.0f,
                       -1.0f))
        return 0;
    // One labor shift works the plant's hours.
    general.LTOT1 = general.MTOT1;
    // Both copies come after the two checks, so a corrected number reaches labor as well.
    general.LTOT2 = general.MTOT2;

    reader_read_numbers(3);
    if (file_ended()) {
        show_formatted("READING ERROR: #(164) \n END OF FILE \n GENERAL DATA SECTION \n "
                       "VARIABILITY Input Line %s",
                       "");
        return 0;
    }
    if (line_short() && !ask_short_line("READING WARNING: #(264)",
                                        "GENERAL DATA  VARIBILITY Input Line is Short of data"))
        return 0;
    general.utilization_limit = Files.token_numbers[0];
    general.arrival_variability = Files.token_numbers[1];
    // One service variability serves labor and equipment alike.
    general.equipment_variability = Files.token_numbers[2];
    general.labor_variability = Files.token_numbers[2];
    // The table points at the fields in Model, so a correction lands there directly. Labor and
    // equipment got the same number but are checked apart: a 5 in the file is asked about twice,
    // and the two answers may differ.
    const struct {
        float* field;
        float minimum, maximum;
        const char* label;
    } checks[] = {
        {&general.utilization_limit, 10, 95, "Value for Utilimzation Limit"},
        {&general.arrival_variability, 10, 1000, "Variabitily in Part Arrivals (in %)"},
        {&general.labor_variability, 10, 1000, "Variabitily in Labor Setup and Run Times (in %)"},
        {&general.equipment_variability, 10, 1000,
         "Variabitily in Equipment Setup and Run Times (in %)"},
    };
    for (const auto& check : checks)
        if (!correct_value(*check.field, outside(*check.field, check.minimum, check.maximum),
                           "GENERAL DATA", check.label, " ", check.minimum, check.maximum))
            return 0;
    return 1;
}

// ---- Equipment and part records

// A speed multiplier m of the layout is the time factor 1/m; no multiplier means standard.
float factor_of_multiplier(float multiplier) {
    // A multiplier of 2 gives 0.5, half the time. Zero, negative values and NaN fail the
    // comparison and give 1, so the division never meets a zero.
    return multiplier > 1e-6f ? 1.0f / multiplier : 1.0f;
}

// Expects the seven numbers in the order of the line. They are stored first and checked in place
// afterwards, because the dialogs correct the fields of the group itself. False means the user
// stopped, with the later fields still unchecked.
bool store_equipment_values(EquipmentGroup* group, const float* n) {
    group->number_in_group = reader_truncate(n[0]);
    group->mttf = n[1];
    group->mttr = n[2];
    // The file holds a multiplier of the working time, the model a percentage on top of it: 1.25
    // becomes 25, 1 becomes 0, and 0 becomes -100, which the check below refuses.
    group->pct_overtime = (n[3] - 1.0f) * 100.0f;
    group->setup_factor = factor_of_multiplier(n[4]);
    group->run_factor = factor_of_multiplier(n[5]);
    group->variability_factor = n[6];
    // Set for an overwritten group too, which thereby loses the labor group it had.
    group->labor = Model.labor_groups;

    const char* s = "EQUIP DATA";
    const char* r = group->name;
    // -1 is a permitted count beside those from 1 up; 0 and -2 are refused. The dialog works on a
    // float, so the answer passes through `count` and is truncated like the file value.
    if (group->number_in_group < 1 && group->number_in_group != -1) {
        float count = n[0];
        if (!correct_value(count, true, s, r, "Number of Pieces of Equipment in Group", 1.0f,
                           -1.0f))
            return false;
        group->number_in_group = reader_truncate(count);
    }
    return correct_value(group->mttf, below(group->mttf, 1.0f), s, r, "Mean Time To Failure", 1.0f,
                         -1.0f) &&
           correct_value(group->mttr, below(group->mttr, 0.0f), s, r, "Mean Time To Repair", 0.0f,
                         -1.0f) &&
           correct_value(group->pct_overtime,
                         !(group->pct_overtime > -100.0f && group->pct_overtime <= 10000.0f), s, r,
                         "Equipment Overtime Rate (in %)", -100.0f, 10000.0f) &&
           correct_variability_factor(group->variability_factor,
                                      Model.general.equipment_variability, s, r,
                                      "Equipment Variability Factor");
}

// Returns 1 at the DONE line. It returns 0 when the file ends, the user stops or a group cannot be
// added.
int read_equipment_records() {
    for (;;) {
        reader_read_record(1, 7);
        if (file_ended()) {
            show_formatted("READING ERROR: #(165) \n END OF FILE \n EQUIPMENT DATA SECTION \n "
                           "Input Line contents : %s",
                           token_field(0));
            return 0;
        }
        if (is_done(token_field(0))) return 1;
        char name[kNameSize];
        copy_name(name, token_field(0));
        float n[7];
        // The numbers are stored only after the dialogs below, so they are kept in a copy apart
        // from the shared Files.token_numbers.
        std::memcpy(n, Files.token_numbers, sizeof n);
        if (line_short() && !ask_short_line("READING WARNING #(265)",
                                            "EQUIPMENT %s Input data line is Short of data ", name))
            return 0;
        EquipmentGroup* group = nullptr;
        Outcome outcome = place_named_record("EQUIP ", name, Model.equipment_groups,
                                             find_equipment_named, add_equipment_named, group);
        // Nothing needs undoing here: the line is already consumed, and a skip has added no group.
        if (outcome == Outcome::Skip) continue;
        if (outcome != Outcome::Found) return 0;
        if (!store_equipment_values(group, n)) return 0;
    }
}

bool store_part_values(Part* part, const float* n) {
    part->demand = n[0];
    part->lot_size = n[1];
    part->demand_factor = n[2];
    // n[3] and n[4], the set-up and run speeds, have no place in the model.
    part->variability_factor = n[5];
    // The layout has no transfer lot size. Setting it here also replaces the value an overwritten
    // part had.
    part->transfer_lot_size = -1.0f;

    const char* s = "PART DATA";
    const char* r = part->name;
    // The tests run in this order and end at the first stop. The last one scales by the arrival
    // variability, where the equipment groups use their own.
    return correct_value(part->demand, below(part->demand, 0.0f), s, r,
                         "Number of Good Pieces to Make", 0.0f, -1.0f) &&
           correct_value(part->lot_size, !(part->lot_size > 0.0f), s, r, "Part Lotsize", 1.0f,
                         -1.0f) &&
           correct_value(part->demand_factor, below(part->demand_factor, 0.0f), s, r,
                         "Part Demand Factor", 0.0f, -1.0f) &&
           correct_variability_factor(part->variability_factor, Model.general.arrival_variability,
                                      s, r, "Part Arrival Variability Factor");
}

// Runs like the equipment loop, with six numbers to a line. It must finish before the part blocks,
// which look the parts up by name.
int read_part_records() {
    for (;;) {
        reader_read_record(1, 6);
        if (file_ended()) {
            show_formatted("READING ERROR: #(166) \n END OF FILE \n PART DATA SECTION \n Input "
                           "Line contents : %s",
                           token_field(0));
            return 0;
        }
        if (is_done(token_field(0))) return 1;
        char name[kNameSize];
        copy_name(name, token_field(0));
        float n[6];
        std::memcpy(n, Files.token_numbers, sizeof n);
        if (line_short() && !ask_short_line("READING WARNING: #(266)",
                                            "PART %s Input data line is Short of data ", name))
            return 0;
        Part* part = nullptr;
        Outcome outcome =
            place_named_record("PART ", name, Model.parts, find_part_named, add_part_named, part);
        if (outcome == Outcome::Skip) continue;
        if (outcome != Outcome::Found) return 0;
        if (!store_part_values(part, n)) return 0;
    }
}

// ---- Per part: the operation and routing records

// The part a block of operation and routing records belongs to; Skip passes both over.
Outcome read_block_part(Part*& part) {
    reader_read_text_fields(1);
    char name[kNameSize];
    copy_name(name, token_field(0));
    if (file_ended()) {
        show_formatted("READING ERROR: #(167) \n END OF FILE \n OPERATION DATA SECTION \n PART "
                       "NAME Input Line contents : %s",
                       token_field(0));
        return Outcome::Stop;
    }
    // Found with a null part is the sign for the closing DONE. In the other Found case
    // resolve_missing has set a record, so the caller can tell the two apart by the pointer alone.
    if (is_done(name)) {
        part = nullptr;
        return Outcome::Found;
    }
    // A part that had no line in the part list can be added here under its name; no values are
    // read for it in that case.
    Outcome outcome = resolve_missing("OPERATION", "PART NAME", "", "", "", name, find_part_named,
                                      add_part_named, part);
    // Rows are never given to the list head.
    if (outcome == Outcome::Found && part == Model.parts) outcome = Outcome::Skip;
    return outcome;
}

int read_part_blocks() {
    for (;;) {
        Part* part = nullptr;
        Outcome outcome = read_block_part(part);
        if (outcome == Outcome::Stop || outcome == Outcome::AddFailed) return 0;
        if (outcome == Outcome::Skip) {
            // A block holds two lists, each with its own DONE. With one call fewer, the routing
            // records would be read as part names.
            reader_skip_to_done(); // the operation records
            reader_skip_to_done(); // the routing records
            continue;
        }
        if (!part) return 1; // the closing "DONE"
        // Set before the rows are read, so the mark stays even when the reading stops in the
        // middle of the block.
        part->needs_solve = 1;
        // Operations come first because the routing records look up their FROM and TO among the
        // rows of the part.
        if (!korvanis_read_operations(part) || !korvanis_read_routings(part)) return 0;
    }
}

// The row an operation record goes to; nullptr when the record is skipped, false on failure.
bool place_operation_row(Part* part, char* op, char* equipment, OpAssignment*& row) {
    row = nullptr;
    for (;;) {
        // The key is the pair of operation and equipment. MILL on M1 and MILL on M2 are two rows
        // and raise no question; only a second MILL on M1 opens the dialog.
        OpAssignment* existing = find_operation_row_with_equipment(op, equipment, part);
        if (!existing) {
            row = add_operation_row(op, equipment, part, kMarkBase, "");
            return row != nullptr;
        }
        char text[kTextSize];
        std::snprintf(text, sizeof text, "PART %s OPERATION %s EQUIP %s", part->name, op,
                      equipment);
        char old_name[kNameSize];
        char new_name[kNameSize];
        // The dialog's two fields are used differently here: the old name carries the operation
        // and the new name the equipment. Both are copied back as edited, without chosen_name, and
        // the new pair is looked up again.
        copy_name(old_name, op);
        copy_name(new_name, equipment);
        const int action = duplicate_dialog("PART OPERATIONS", text, old_name, new_name);
        if (action == kReaderUseNewName) {
            copy_name(op, old_name);
            copy_name(equipment, new_name);
            continue;
        }
        if (action == kReaderOverwrite) row = existing;
        // Any answer but a stop returns true. Unless it was Overwrite, `row` is still null, which
        // tells the caller to pass the record over.
        return action != kReaderStopReading;
    }
}

// Links the row's equipment group by name; the row is never left without a link.
bool link_row_equipment(Part* part, OpAssignment* row, const char* op, char* equipment) {
    EquipmentGroup* group = nullptr;
    Outcome outcome = resolve_missing("PART", "OPERATION", "EQUIP", part->name, op, equipment,
                                      find_equipment_named, add_equipment_named, group);
    // After a skip, a stop or a failed add the row gets the head of the equipment list, so
    // `row->equipment` is not null. A skip still returns true, and the row keeps its place and
    // receives its times.
    row->equipment = outcome == Outcome::Found ? group : Model.equipment_groups;
    return outcome == Outcome::Found || outcome == Outcome::Skip;
}

} // namespace

// The file must stand just after the line with the part name. The loop reads up to the DONE of
// this list, which leaves the routing list next.
int korvanis_read_operations(Part* part) {
    for (;;) {
        reader_read_record(2, 3);
        char op[kNameSize];
        char equipment[kNameSize];
        copy_name(op, token_field(0));
        copy_name(equipment, token_field(1));
        if (file_ended()) {
            show_formatted("READING ERROR: #(168) \n END OF FILE \n OPERATION DATA SECTION \n PART "
                           "NAME %s \n Input Line contents : %s %s",
                           part->name, op, equipment);
            return 0;
        }
        if (is_done(op)) return 1;
        float n[3];
        std::memcpy(n, Files.token_numbers, sizeof n);
        if (line_short() &&
            !ask_short_line("READING WARNING: #(268)",
                            "Part %s Oper. %s Input data line is Short of data ", part->name, op))
            return 0;
        // Done before the look-up, so that STOK in the file finds or adds the row STOCK.
        long_operation_name(op);
        OpAssignment* row = nullptr;
        if (!place_operation_row(part, op, equipment, row)) return 0;
        if (!row) continue;
        if (!link_row_equipment(part, row, op, equipment)) return 0;

        // The file gives a fraction, the model a percentage: 0.25 becomes 25. The conversion comes
        // before the check, whose limits are 0 and 100.
        row->pct_assigned = n[0] * 100.0f;
        row->equip_setup_time = n[1];
        row->equip_run_time = n[2];
        // The line has no labor times. The zeros also clear those of a row that is being
        // overwritten.
        row->labor_setup_time = 0.0f;
        row->labor_run_time = 0.0f;
        const char* s = "Operation DATA";
        if (!correct_value(row->pct_assigned, outside(row->pct_assigned, 0.0f, 100.0f), s, op,
                           "Proportion Assigned (in Percentage Terms)", 0.0f, 100.0f) ||
            !correct_value(row->equip_setup_time, below(row->equip_setup_time, 0.0f), s, op,
                           "Equipment Setup Time ", 0.0f, -1.0f) ||
            !correct_value(row->equip_run_time, below(row->equip_run_time, 0.0f), s, op,
                           "Equipment RUN Time per Piece", 0.0f, -1.0f))
            return 0;
    }
}

namespace {

// The step a routing record goes to; nullptr when the record is skipped, false on failure.
bool place_routing_step(Part* part, char* from, char* to, RoutingStep*& step) {
    step = nullptr;
    auto find_row = [part](const char* name) { return find_operation_row(name, part); };
    // An operation known only from a routing record is added with a blank in place of an equipment
    // name.
    auto add_row = [part](const char* name) {
        return add_operation_row(name, " ", part, kMarkBase, "");
    };
    for (;;) {
        OpAssignment* row = nullptr;
        // Both names are settled before the step is looked up, and each may be changed in its
        // buffer. A skip on either drops the whole record, but a row already added for `from`
        // stays.
        for (char* name : {from, to}) {
            Outcome outcome = resolve_missing("PART", "OPERATION", "ROUTING", part->name, "", name,
                                              find_row, add_row, row);
            if (outcome == Outcome::Skip) return true;
            if (outcome != Outcome::Found) return false;
        }
        RoutingStep* existing = find_routing_step(from, to, part);
        if (!existing) {
            step = add_routing_step(from, to, part, kMarkBase, "");
            return step != nullptr;
        }
        char text[kTextSize];
        std::snprintf(text, sizeof text, "PART %s ROUTING FROM %s TO %s", part->name, from, to);
        char old_name[kNameSize];
        char new_name[kNameSize];
        copy_name(old_name, from);
        copy_name(new_name, to);
        const int action = duplicate_dialog("PART ROUTING", text, old_name, new_name);
        if (action == kReaderUseNewName) {
            // The look-ups run again, so no step is added for a missing operation.
            copy_name(from, old_name);
            copy_name(to, new_name);
            continue;
        }
        // As with the operation rows, `step` stays null after a skip, and only a stop returns
        // false.
        if (action == kReaderOverwrite) step = existing;
        return action != kReaderStopReading;
    }
}

} // namespace

// Must follow korvanis_read_operations for the same part, as the file stands at the routing list
// only then and the rows exist for the look-ups.
int korvanis_read_routings(Part* part) {
    for (;;) {
        reader_read_record(2, 1);
        char from[kNameSize];
        char to[kNameSize];
        copy_name(from, token_field(0));
        copy_name(to, token_field(1));
        const float fraction = Files.token_numbers[0];
        if (file_ended()) {
            show_formatted("READING ERROR: #(169) \n END OF FILE \n ROUTING DATA SECTION \n PART "
                           "NAME %s \n Input Line contents : %s %s",
                           part->name, from, to);
            return 0;
        }
        // Only the first text is tested, and before the short-line question, so a DONE alone on
        // its line does not raise it.
        if (is_done(from)) return 1;
        if (line_short() &&
            !ask_short_line("READING WARNING: #(269)",
                            "Part %s From Oper. %s To Oper. %s Input data line is Short of data ",
                            part->name, from, to))
            return 0;
        long_operation_name(from);
        long_operation_name(to);
        RoutingStep* step = nullptr;
        if (!place_routing_step(part, from, to, step)) return 0;
        if (!step) continue;
        // A fraction of 0.3 becomes 30 percent. Each step is checked by itself; the sum over the
        // steps leaving one operation is not tested here.
        step->pct_following = fraction * 100.0f;
        if (!correct_value(step->pct_following, outside(step->pct_following, 0.0f, 100.0f),
                           "Routing DATA", from, "Proportion Routed (in Percnetage Terms)", 0.0f,
                           100.0f))
            return 0;
    }
}

namespace {

// Owns Files.input_file while the reader runs.
class InputFile {
  public:
    // setvbuf must come before the first read from the stream, so the object is made directly
    // after the file is opened.
    explicit InputFile(std::FILE* stream) : buffer_(new char[kInputBufferSize]) {
        std::setvbuf(stream, buffer_.get(), _IOFBF, kInputBufferSize);
        Files.input_file = stream;
    }
    // The file is closed in the body, before the member buffer_ is destroyed. The stream uses that
    // memory until fclose, so the order matters. Clearing the pointer keeps a later reading from
    // closing the same stream again.
    ~InputFile() {
        if (Files.input_file) std::fclose(Files.input_file);
        Files.input_file = nullptr;
    }
    // A copy would be a second owner and close the same stream twice.
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

  private:
    std::unique_ptr<char[]> buffer_;
};

} // namespace

int korvanis_read_file() {
    // A stream some earlier reading left open would be lost.
    if (Files.input_file) {
        std::fclose(Files.input_file);
        Files.input_file = nullptr;
    }
    std::FILE* stream = std::fopen(Program.model_file_name, "r");
    if (!stream) {
        show_formatted("READING ERROR: #(160) \n Cannot Open Input File '%s' for Reading",
                       Program.model_file_name);
        return 0;
    }
    // From here on each return closes the file through the destructor, stops in the middle of a
    // section included.
    InputFile input(stream);
    // && runs the sections in file order and ends at the first 0. The order also serves the
    // checks: the general data supply the variabilities for the equipment and part factors, and
    // the part blocks look up groups and parts read before them.
    return read_general_data() && read_equipment_records() && read_part_records() &&
           read_part_blocks();
}

} // namespace zor
