/*
 * Reads a text model file into the model lists in a fixed order: general data, equipment records,
 * part records, then one block of operation and routing records per part. Each step returns 0 to
 * end the whole reading, and the list sections run until a DONE line. The order counts, because
 * the general variabilities take part in the checks of equipment and part values, and the blocks
 * look up parts by name. Operation and routing rows go through the shared readers of part_rows,
 * steered by the layout tables here. Text and numbers arrive in the tokenizer's shared fields, and
 * the record loops copy them to locals before any dialog opens.
 */
#include "core/files/korvanis_reader.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/files/part_rows.h"
#include "core/files/reader_checks.h"
#include "core/files/text_reader.h"
#include "core/files/tokenizer.h"
#include "core/model/file_state.h"
#include "core/model/operation_index.h"
#include "shell/base/program_state.h"

namespace zor {

using namespace reading;

namespace {

constexpr int kStopped = 999; // Program.model_state after Stop Reading
// The title line is taken whole, up to 79 characters (the reader keeps two places for itself).
constexpr int kTitleReadSize = sizeof GeneralData{}.model_title + 1;
// A line that no record may come from (a record named DONE).
constexpr char kRefusedLine[] = "READING ERROR: #(151)";
constexpr char kDefaultsNote[] = " ZOR will use DEFAULT VALUES and continue to read file...";

// The pseudo-operations STOCK and SCRAP have four letters in this layout.
void long_operation_name(char* name) {
    // Only the whole name matches, so STOKER is left alone. The longer name is written in place,
    // so the buffer must hold at least six bytes.
    if (std::strcmp(name, "STOK") == 0) std::strcpy(name, "STOCK");
    if (std::strcmp(name, "SCRP") == 0) std::strcpy(name, "SCRAP");
}

// ---- Dialogs. A dialog that the memory guard refused sets model_state to 999 as Stop Reading
// does; both stop the reading.

bool stopped_by(int action, int state_before) {
    // The state from before the dialog is needed to tell a new stop from an old one: 0 before and
    // 999 after is a stop, while 999 on both sides counts only if the action itself says stop.
    return action == kReaderStopReading ||
           (Program.model_state == kStopped && state_before != kStopped);
}

// Reads model_state before asking and turns both kinds of stop into kReaderStopReading, so the
// shared readers have a single code to test.
int duplicate_dialog(const char* section, const char* record_text, char* old_name, char* new_name) {
    const int before = Program.model_state;
    const int action = ask_duplicate_action(section, record_text, old_name, new_name);
    return stopped_by(action, before) ? kReaderStopReading : action;
}

// Wraps the missing-name question in the same way as duplicate_dialog.
int missing_name_dialog(const char* section, const char* item, const char* associated_item,
                        const char* part_name, char* associated_name, char* name) {
    const int before = Program.model_state;
    const int action =
        ask_missing_name_action(section, item, associated_item, part_name, associated_name, name);
    return stopped_by(action, before) ? kReaderStopReading : action;
}

// Handed to the named-record lookups and to both row layouts, so their name dialogs all pass
// through the stop test above.
const NameDialogs kDialogs = {duplicate_dialog, missing_name_dialog};

// ---- Range checks

// The general data name their value in the dialog's record line; its field line stays empty.
const ValueRule kTimeFactorRule = {" ", Accept::AboveZero, 1, -1};
// Where the Accept kind names no maximum, the last entry of a rule is -1; here both limits count.
const ValueRule kUtilizationRule = {" ", Accept::MinimumToMaximum, 10, 95};
const ValueRule kVariabilityRule = {" ", Accept::MinimumToMaximum, 10, 1000};

// store_equipment_values picks these by index, so their order is fixed. The overtime limits apply
// to the converted percentage: a factor of 0 in the file gives (0 - 1) * 100 = -100, the lower
// limit itself. The variability entry has no limits of its own; the general equipment variability
// is passed along with the value.
const ValueRule kEquipmentRules[] = {
    {"Number of Pieces of Equipment in Group", Accept::AboveZeroOrMinusOne, 1, -1},
    {"Mean Time To Failure", Accept::AtLeastMinimum, 1, -1},
    {"Mean Time To Repair", Accept::AtLeastMinimum, 0, -1},
    {"Equipment Overtime Rate (in %)", Accept::AboveMinimumToMaximum, -100, 10000},
    {"Equipment Variability Factor", Accept::ScaledVariabilityWithMargin, 0, 0},
};

// Picked by index in store_part_values, in the order demand, lot size, demand factor, variability.
// The last one is judged with the general arrival variability.
const ValueRule kPartRules[] = {
    {"Number of Good Pieces to Make", Accept::AtLeastMinimum, 0, -1},
    {"Part Lotsize", Accept::AboveZero, 1, -1},
    {"Part Demand Factor", Accept::AtLeastMinimum, 0, -1},
    {"Part Arrival Variability Factor", Accept::ScaledVariabilityWithMargin, 0, 0},
};

// The entries stand in the order of number columns 0 to 2 in kOperationLayout, which refers to
// them by index.
const ValueRule kOperationRules[] = {
    {"Proportion Assigned (in Percentage Terms)", Accept::MinimumToMaximum, 0, 100},
    {"Equipment Setup Time ", Accept::AtLeastMinimum, 0, -1},
    {"Equipment RUN Time per Piece", Accept::AtLeastMinimum, 0, -1},
};

const ValueRule kRoutingRule = {"Proportion Routed (in Percnetage Terms)", Accept::MinimumToMaximum,
                                0, 100};

// Filled by position, so the entries must keep the order of the struct's members. Each field row
// names its number column and its rule; column -1 marks a field that the line does not supply.
const OperationLayout kOperationLayout = {
    {3,
     "READING ERROR: #(168) \n END OF FILE \n OPERATION DATA SECTION \n PART NAME %s \n Input "
     "Line contents : %s %s",
     "READING WARNING: #(268)", "Part %s Oper. %s Input data line is Short of data ", kDefaultsNote,
     DeclinedShortLine::Stop, kRefusedLine, "OPERATION"},
    long_operation_name,
    false,
    DuplicateRow::Ask,
    "PART %s OPERATION %s EQUIP %s",
    "PART OPERATIONS",
    "PART",
    "OPERATION",
    "EQUIP",
    "Operation DATA",
    {{&OpAssignment::pct_assigned, 0, 100.0f, kOperationRules[0]},
     {&OpAssignment::equip_setup_time, 1, 1.0f, kOperationRules[1]},
     {&OpAssignment::equip_run_time, 2, 1.0f, kOperationRules[2]},
     // The layout has no labor times.
     {&OpAssignment::labor_setup_time, -1, 1.0f, {}},
     {&OpAssignment::labor_run_time, -1, 1.0f, {}}},
    5,
    kDialogs,
};

// Uses the same renaming as the operation layout. A step that names STOK must look for STOCK,
// because that is the name its operation row was stored under.
const RoutingLayout kRoutingLayout = {
    {1,
     "READING ERROR: #(169) \n END OF FILE \n ROUTING DATA SECTION \n PART NAME %s \n Input "
     "Line contents : %s %s",
     "READING WARNING: #(269)",
     "Part %s From Oper. %s To Oper. %s Input data line is Short of data ", kDefaultsNote,
     DeclinedShortLine::Stop, kRefusedLine, "ROUTING"},
    long_operation_name,
    {"PART", "ROUTING", "ROUTING", "PART %s ROUTING FROM %s TO %s"},
    100.0f,
    "Routing DATA",
    kRoutingRule,
    kDialogs,
};

Part* find_part_named(char* name) {
    return find_part(name);
}
// A part added from the operation section keeps the values add_part gives it, since
// store_part_values runs only in the part section, which is over by then.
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
    // Four reads follow one pattern: the end of the file is an error and ends the reading, while a
    // short line is put to the user, who may go on with defaults. Values go straight into the
    // model, so a stop halfway leaves the earlier ones changed.
    GeneralData& general = Model.general;
    char title[kTitleReadSize];
    reader_read_line(title, sizeof title);
    if (file_ended()) {
        show_formatted("READING ERROR: #(161) \n END OF FILE \n GENERAL DATA SECTION \n at Title "
                       "Input Line : %s",
                       title);
        return 0;
    }
    if (line_short() && !ask_short_line("READING WARNING: #(261)", kDefaultsNote,
                                        "GENERAL DATA  Title Input Line is Short of data"))
        return 0;
    // With an 80-byte title field the read buffer has 81 bytes and takes at most 79 characters, so
    // the copy fits together with its terminating zero.
    copy_text(general.model_title, title, sizeof general.model_title);

    reader_read_text_fields(1);
    if (file_ended()) {
        show_formatted("READING ERROR: #(162) \n END OF FILE \n GENERAL DATA SECTION \n at "
                       "Version Input Line: %s",
                       token_field(0));
        return 0;
    }
    if (line_short() && !ask_short_line("READING WARNING: #(262)", kDefaultsNote,
                                        "GENERAL DATA Version Input Line is Short of data"))
        return 0;
    copy_text(Files.file_version, token_field(0), kVersionSize);
    // The check is not handed the version, so Files.file_version must be filled first. A refusal
    // ends the reading before units, equipment or parts are touched.
    if (!version_check(0)) return 0;

    // Three texts and two numbers: the units for operation time, flow time and demand period, then
    // the two factors between them.
    reader_read_record(3, 2);
    if (file_ended()) {
        show_formatted("READING ERROR: #(163) \n END OF FILE \n GENERAL DATA SECTION \n at TIME "
                       "UNIT Input Line: %s",
                       token_field(0));
        return 0;
    }
    if (line_short() && !ask_short_line("READING WARNING #(263)", kDefaultsNote,
                                        "GENERAL DATA TIME UNIT Input Line is Short of data"))
        return 0;
    copy_name(general.operation_time_unit, token_field(0));
    copy_name(general.flow_time_unit, token_field(1));
    copy_name(general.demand_period_unit, token_field(2));
    general.MTOT1 = Files.token_numbers[0];
    general.MTOT2 = Files.token_numbers[1];
    char record[kTextSize];
    // Built after the units are stored, so that the question can name them: MIN and DAY give
    // "Value for MIN Per DAY in TOTAL TIME".
    std::snprintf(record, sizeof record, "Value for %s Per %s in TOTAL TIME",
                  general.operation_time_unit, general.flow_time_unit);
    // The field is both the value to check and the place for the result, so a correction lands in
    // the model directly.
    if (!take_value(general.MTOT1, general.MTOT1, kTimeFactorRule, "GENERAL DATA", record))
        return 0;
    std::snprintf(record, sizeof record, "Value for %s Per %s in TOTAL TIME",
                  general.flow_time_unit, general.demand_period_unit);
    // The labor figures are copied only after this second check, so they take over any corrected
    // plant figures.
    if (!take_value(general.MTOT2, general.MTOT2, kTimeFactorRule, "GENERAL DATA", record))
        return 0;
    // One labor shift works the plant's hours.
    general.LTOT1 = general.MTOT1;
    general.LTOT2 = general.MTOT2;

    reader_read_numbers(3);
    if (file_ended()) {
        show_formatted("READING ERROR: #(164) \n END OF FILE \n GENERAL DATA SECTION \n "
                       "VARIABILITY Input Line %s",
                       "");
        return 0;
    }
    if (line_short() && !ask_short_line("READING WARNING: #(264)", kDefaultsNote,
                                        "GENERAL DATA  VARIBILITY Input Line is Short of data"))
        return 0;
    // The numbers come as utilization limit, arrival variability and service variability: a line
    // of 95 30 25 sets the limit to 95, arrivals to 30, and both equipment and labor to 25.
    general.utilization_limit = Files.token_numbers[0];
    general.arrival_variability = Files.token_numbers[1];
    // One service variability serves labor and equipment alike.
    general.equipment_variability = Files.token_numbers[2];
    general.labor_variability = Files.token_numbers[2];
    // Labor and equipment start from the same number but are checked one by one. A 5, below the
    // minimum of 10, is therefore asked about twice, and the two answers may differ.
    const struct {
        float* field;
        const ValueRule& rule;
        const char* record;
    } checks[] = {
        {&general.utilization_limit, kUtilizationRule, "Value for Utilimzation Limit"},
        {&general.arrival_variability, kVariabilityRule, "Variabitily in Part Arrivals (in %)"},
        {&general.labor_variability, kVariabilityRule,
         "Variabitily in Labor Setup and Run Times (in %)"},
        {&general.equipment_variability, kVariabilityRule,
         "Variabitily in Equipment Setup and Run Times (in %)"},
    };
    for (const auto& check : checks)
        if (!take_value(*check.field, *check.field, check.rule, "GENERAL DATA", check.record))
            return 0;
    return 1;
}

// ---- Equipment and part records

// A speed multiplier m of the layout is the time factor 1/m; no multiplier means standard.
float factor_of_multiplier(float multiplier) {
    // A multiplier of 2 gives 0.5 and one of 0.5 gives 2. Zero, negative numbers, anything up to
    // 1e-6 and NaN fail the comparison and give 1, which also keeps the division away from zero.
    return multiplier > 1e-6f ? 1.0f / multiplier : 1.0f;
}

// The speed multipliers have no range of their own; a number beyond the float range is refused
// all the same.
const ValueRule kMultiplierRules[] = {
    {"Setup Time Multiplier", Accept::AtLeastMinimum, 0, -1},
    {"Run Time Multiplier", Accept::AtLeastMinimum, 0, -1},
};

// Expects the seven numbers of an equipment line: count, mean time to failure, mean time to
// repair, overtime factor, set-up and run multipliers, variability. Values are stored first and
// checked in place afterwards, so after false the group may hold a value that was refused.
bool store_equipment_values(EquipmentGroup* group, const float* read) {
    float n[7];
    // A copy, because a corrected multiplier is written back into it before the factors are
    // computed.
    std::memcpy(n, read, sizeof n);
    for (int i = 0; i < 2; ++i) {
        float& multiplier = n[4 + i];
        // Only an infinite or NaN multiplier is asked about. A finite one goes straight to
        // factor_of_multiplier, where -2, for instance, becomes the standard factor 1.
        if (!std::isfinite(multiplier) &&
            !take_value(multiplier, multiplier, kMultiplierRules[i], "EQUIP DATA", group->name))
            return false;
    }
    group->number_in_group = reader_truncate(n[0]);
    group->mttf = n[1];
    group->mttr = n[2];
    // The file gives overtime as a factor and the model keeps a percentage: 1.25 becomes 25 and 1
    // becomes 0. This must come before the check, whose limits are percentages.
    group->pct_overtime = (n[3] - 1.0f) * 100.0f;
    group->setup_factor = factor_of_multiplier(n[4]);
    group->run_factor = factor_of_multiplier(n[5]);
    group->variability_factor = n[6];
    // The head of the labor list stands for having no labor group.
    group->labor = Model.labor_groups;

    const char* s = "EQUIP DATA";
    const char* r = group->name;
    // A corrected count is stored only when the reading goes on.
    if (group->number_in_group < 1 && group->number_in_group != -1) {
        // The count is an int while take_value works on a float field, so the range test is
        // written out above and the correction goes through a local. The dialog receives n[0], the
        // number as read, not the truncated count.
        const ValueRule& rule = kEquipmentRules[0];
        float count = 0.0f;
        if (!ask_correction(count, s, r, rule, n[0], true)) return false;
        group->number_in_group = reader_truncate(count);
    }
    // The chain stops at the first refusal, so no further questions appear once the user has
    // stopped.
    return take_value(group->mttf, group->mttf, kEquipmentRules[1], s, r) &&
           take_value(group->mttr, group->mttr, kEquipmentRules[2], s, r) &&
           take_value(group->pct_overtime, group->pct_overtime, kEquipmentRules[3], s, r) &&
           take_value(group->variability_factor, group->variability_factor, kEquipmentRules[4], s,
                      r, Model.general.equipment_variability);
}

// Returns 1 at the DONE line and 0 when the reading must end. Running out of file before DONE is
// an error.
int read_equipment_records() {
    for (;;) {
        reader_read_record(1, 7);
        if (file_ended()) {
            show_formatted("READING ERROR: #(165) \n END OF FILE \n EQUIPMENT DATA SECTION \n "
                           "Input Line contents : %s",
                           token_field(0));
            return 0;
        }
        // Comes after the end-of-file test, so that a file cut off in this section is not taken
        // for a finished one.
        if (reader_at_done()) return 1;
        char name[kNameSize];
        copy_name(name, token_field(0));
        if (refuse_record_line(kRefusedLine, "EQUIPMENT", name, "")) continue;
        float n[7];
        // Taken before any question is asked, so the group is filled from this line whatever the
        // token fields hold later.
        std::memcpy(n, Files.token_numbers, sizeof n);
        if (line_short() && !ask_short_line("READING WARNING #(265)", kDefaultsNote,
                                            "EQUIPMENT %s Input data line is Short of data ", name))
            return 0;
        EquipmentGroup* group = nullptr;
        // Looks the name up among the existing groups and lets the user settle a duplicate. The
        // group may be used only when the outcome is Found.
        Outcome outcome =
            place_named_record("EQUIP ", name, Model.equipment_groups, find_equipment_named,
                               add_equipment_named, group, kDialogs);
        // Skip drops this one line and goes on with the next; the remaining outcomes end the
        // reading.
        if (outcome == Outcome::Skip) continue;
        if (outcome != Outcome::Found) return 0;
        if (!store_equipment_values(group, n)) return 0;
    }
}

// Expects the six numbers of a part line. As with equipment, values are stored first and then
// corrected in place.
bool store_part_values(Part* part, const float* n) {
    part->demand = n[0];
    part->lot_size = n[1];
    part->demand_factor = n[2];
    // n[3] and n[4], the set-up and run speeds, have no place in the model.
    part->variability_factor = n[5];
    // The layout has no transfer lot size. Setting it here keeps a part that already existed from
    // holding on to an earlier one.
    part->transfer_lot_size = -1.0f;

    const char* s = "PART DATA";
    const char* r = part->name;
    return take_value(part->demand, part->demand, kPartRules[0], s, r) &&
           take_value(part->lot_size, part->lot_size, kPartRules[1], s, r) &&
           take_value(part->demand_factor, part->demand_factor, kPartRules[2], s, r) &&
           take_value(part->variability_factor, part->variability_factor, kPartRules[3], s, r,
                      Model.general.arrival_variability);
}

// Works like read_equipment_records, with one name and six numbers to a line.
int read_part_records() {
    for (;;) {
        reader_read_record(1, 6);
        if (file_ended()) {
            show_formatted("READING ERROR: #(166) \n END OF FILE \n PART DATA SECTION \n Input "
                           "Line contents : %s",
                           token_field(0));
            return 0;
        }
        if (reader_at_done()) return 1;
        char name[kNameSize];
        copy_name(name, token_field(0));
        if (refuse_record_line(kRefusedLine, "PART", name, "")) continue;
        float n[6];
        std::memcpy(n, Files.token_numbers, sizeof n);
        if (line_short() && !ask_short_line("READING WARNING: #(266)", kDefaultsNote,
                                            "PART %s Input data line is Short of data ", name))
            return 0;
        Part* part = nullptr;
        Outcome outcome = place_named_record("PART ", name, Model.parts, find_part_named,
                                             add_part_named, part, kDialogs);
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
    if (is_done(name)) {
        // The closing DONE is reported as Found with a null part, which read_part_blocks must test
        // before it uses the pointer.
        part = nullptr;
        return Outcome::Found;
    }
    // A name that matches no part goes to the missing-name dialog, so a block may end up with
    // another part, with a newly added one, or be skipped.
    Outcome outcome = resolve_missing("OPERATION", "PART NAME", "", "", "", name, find_part_named,
                                      add_part_named, part, kDialogs);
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
            // Both lists of the block must be passed over, each up to its own DONE; otherwise the
            // next operation or routing line would be read as a part name.
            reader_skip_to_done(); // the operation records
            reader_skip_to_done(); // the routing records
            continue;
        }
        if (!part) return 1; // the closing "DONE"
        // Set before the rows are read, so the part is marked even if its block breaks off
        // halfway.
        part->needs_solve = 1;
        // Operations come first because routing steps refer to the part's operation rows by name.
        if (!korvanis_read_operations(part) || !korvanis_read_routings(part)) return 0;
    }
}

} // namespace

int korvanis_read_operations(Part* part) {
    return read_operation_records(part, kOperationLayout);
}

int korvanis_read_routings(Part* part) {
    return read_routing_records(part, kRoutingLayout);
}

// Returns 1 when all sections were read to their end. After 0, whatever was read stays in the
// model, since nothing here takes it back.
int korvanis_read_file() {
    // Rows and steps are looked up by name for every record read.
    const OperationIndexScope operation_index;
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
    // Keep this order of declarations: locals are destroyed in reverse, so the tokenizer's block
    // on the stream ends before the object that holds the file.
    InputFile input(stream);
    // Only the tokenizer reads the file until it is closed.
    const TokenizerBlock block(stream);
    // The chain fixes the order of the sections and leaves out the rest after the first one that
    // returns 0.
    return read_general_data() && read_equipment_records() && read_part_records() &&
           read_part_blocks();
}

} // namespace zor
