/*
 * Loads a model from the program's own text layout. read_prn() opens the file, gives it to the
 * tokenizer and runs a section reader for each keyword it knows; a reader returns 1 to go on and 0
 * to give up the whole file. The readers share the tokenizer's current line, which the next read
 * replaces, so names and numbers are copied out of it first. Records go straight into Model, and a
 * reading that stops leaves there what was stored before. GENERAL sets the variabilities that
 * later factors are tested with, so its place before the group and part sections matters.
 */
#include "core/files/text_reader.h"

#include <cstdio>
#include <cstring>

#include "core/files/part_rows.h"
#include "core/files/reader_checks.h"
#include "core/files/tokenizer.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/files/value_rules.h"
#include "core/model/operation_index.h"
#include "core/whatif/whatif_files.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor {

using namespace reading;

namespace {

// Only the length of `word` is compared, so ASSEMBLY begins with ASS. A text shorter than the word
// does not match.
bool begins_with(const char* text, const char* word) {
    return std::strncmp(text, word, std::strlen(word)) == 0;
}

// A line that no record may come from (a record named DONE).
constexpr char kRefusedLine[] = "READING ERROR: #(132)";

// place_named_record() and resolve_missing() call their finders and adders with a name alone.
// These two adapt the part functions to that and are shared by the PART, IBOM, OPERATION and
// ROUTING readers.
auto find_part_named = [](char* name) { return find_part(name); };
auto add_part_named = [](char* name) { return add_part(name, kMarkBase, ""); };

// A file that ends inside a section was cut off: what was read is not the model. Returns 0,
// the result of the failed section.
int report_cut_off(const char* section) {
    show_formatted("READING ERROR: #(133) \n END OF FILE \n The file ends inside the %s section: "
                   "\n it is cut off, the model was not read whole.",
                   section);
    return 0;
}

// ---- GENERAL

int read_general_section() {
    // The lines have fixed places: title, version, time units, variability, dates, then anything
    // up to DONE. After each read the end of the file is tested before the line is judged, and
    // nothing already stored is taken back when a later line fails.
    GeneralData& general = Model.general;
    reader_read_line(general.model_title, sizeof general.model_title);
    if (file_ended()) {
        show_formatted("READING ERROR: #(121) \n END OF FILE \n GENERAL DATA SECTION at Title "
                       "Input Line. \n info read: %s",
                       general.model_title);
        return 0;
    }

    reader_read_text_fields(1);
    if (file_ended()) {
        show_formatted("READING ERROR: #(122) \n END OF FILE \n TIME DATA SECTION \n at Version "
                       "Input Line: %s",
                       token_field(0));
        return 0;
    }
    // version_check() works on Files.file_version in place and may replace it with the program's
    // own version, so the token has to be there before the call.
    copy_text(Files.file_version, token_field(0), kVersionSize);
    if (!version_check(0)) return 0;

    reader_read_record(3, 4);
    if (file_ended()) {
        show_formatted("READING ERROR: #(123) END OF FILE \n TIME DATA SECTION \n at TIME UNIT "
                       "Input Line: %s",
                       token_field(0));
        return 0;
    }
    // A no ends the reading. After a yes the missing fields are stored from the tokenizer like
    // those that were read.
    if (line_short() &&
        !ask_yes_no("READING WARNING: #(223)", "TIME UNIT Input Line is Short of data",
                    " ZOR willl use DEFAULT VALUES and continue reading file..."))
        return 0;
    copy_name(general.operation_time_unit, token_field(0));
    copy_name(general.flow_time_unit, token_field(1));
    copy_name(general.demand_period_unit, token_field(2));
    float times[4];
    std::memcpy(times, Files.token_numbers, sizeof times);
    general.MTOT1 = times[0];
    general.MTOT2 = times[1];
    general.LTOT1 = general.MTOT1;
    general.LTOT2 = general.MTOT2;
    const struct {
        float* field;
        const char* record;
    } time_factors[] = {
        {&general.MTOT1, "Operation Time Units per Flow Time Unit in TOTAL TIME"},
        {&general.MTOT2, "Flow Time Units per Demand Period Unit in TOTAL TIME"},
        {&general.LTOT1, "Operation Time Units per Flow Time Unit in 1 ShIFT TIME"},
        {&general.LTOT2, "Flow Time Units per Demand Period in 1 ShIFT TIME"},
    };
    for (int i = 0; i < 4; ++i) {
        float& field = *time_factors[i].field;
        // Just a value above 0 passes without a question. A value that is no number fails this
        // comparison too and so reaches the dialog.
        if (field > 0.0f) continue;
        if (!ask_correction(field, "TIME", time_factors[i].record, kTimeFactorRule, times[i]))
            return 0;
    }

    reader_read_numbers(4);
    if (file_ended()) {
        show_formatted("READING ERROR: #(124) \n END OF FILE \n TIME DATA SECTION \n VARIABILITY "
                       "Input Line %s",
                       "");
        return 0;
    }
    if (line_short() &&
        !ask_yes_no("READING WARNING: #(224)", "VARIBILITY Input Line is Short of data",
                    " ZOR will use DEFAULT VALUES and continue reading file..."))
        return 0;
    float numbers[4];
    std::memcpy(numbers, Files.token_numbers, sizeof numbers);
    // take_value() stores a value before it tests it, and the chain ends at the first stop, so the
    // fields after that one keep their old contents. The three variabilities set here are the ones
    // handed to the factor tests of the PART, LABOR and EQUIP sections.
    if (!take_value(general.utilization_limit, numbers[0], kUtilizationRule, "TIME",
                    "Utilization Limit too small or too large") ||
        !take_value(general.arrival_variability, numbers[1], kVariabilityRule, "TIME",
                    "Net Variability % of Part Arrival too small or too large") ||
        !take_value(general.labor_variability, numbers[2], kVariabilityRule, "TIME",
                    "Net Variability % of Labor too small or too large") ||
        !take_value(general.equipment_variability, numbers[3], kVariabilityRule, "TIME",
                    "Net Variability % of Equipment too small or too large"))
        return 0;

    reader_read_text_fields(3);
    if (file_ended()) {
        show_formatted("READING ERROR: #(125) \nEND OF FILE \n TIME DATA SECTION \n DATES Input "
                       "Line %s",
                       token_field(0));
        return 0;
    }
    if (line_short() && !ask_yes_no("READING WARNING: #(225)", "DATE Input Line is Short of data",
                                    " ZOR will use DEFAULT VALUES and continue reading file..."))
        return 0;
    copy_name(general.date_created, token_field(0));
    copy_name(general.date_run, token_field(1));
    copy_name(general.date_modified, token_field(2));

    // Lines between the dates and DONE hold nothing that is stored. The question comes at the
    // first of them; after a yes the others are passed over in silence.
    bool asked = false;
    for (;;) {
        reader_read_text_fields(1);
        if (file_ended()) {
            show_formatted("READING ERROR: #(126) \nEND OF FILE \n TIME DATA SECTION \n looking "
                           "for DONE\n Input Line: %s",
                           token_field(0));
            return 0;
        }
        if (is_done(token_field(0))) return 1;
        if (!asked) {
            asked = true;
            if (!ask_yes_no("READING WARNING: #(226)",
                            "Did not Find DONE, Reading until 'DONE' is found",
                            " ZOR will continue reading file..."))
                return 0;
        }
    }
}

// ---- LABOR, EQUIP, PART

bool store_labor_values(LaborGroup* group, const float* n) {
    const char* s = "LABOR";
    const char* r = group->name;
    // The index into `n` and the one into kLaborRules run together, in the order of the numbers on
    // the line, and the first stop leaves the later fields unset. The labor variability is handed
    // along for a scaled rule: under Accept::ScaledVariability, with a variability of 30, a factor
    // of 0.5 gives 15 and passes, while 0.2 gives 6 and falls below 10.
    return take_count(group->number_in_group, n[0], kLaborRules[0], s, r) &&
           take_value(group->pct_unavailable, n[1], kLaborRules[1], s, r) &&
           take_value(group->pct_overtime, n[2], kLaborRules[2], s, r) &&
           take_value(group->setup_factor, n[3], kLaborRules[3], s, r) &&
           take_value(group->run_factor, n[4], kLaborRules[4], s, r) &&
           take_value(group->variability_factor, n[5], kLaborRules[5], s, r,
                      Model.general.labor_variability);
}

// For each line the record is settled first and the six numbers are stored in it afterwards. A
// group the user chose to overwrite takes the same path as a new one, so its six values are
// replaced.
int read_labor_section() {
    for (;;) {
        reader_read_record(1, 6);
        if (file_ended()) {
            show_formatted("READING ERROR: #(131) \n END OF FILE detected\n while reading LABOR "
                           "Group Data \n Input Line contents : %s",
                           token_field(0));
            return 0;
        }
        // This comes before refuse_record_line(), which treats DONE followed by fields as a bad
        // line. A DONE alone has to end the section first.
        if (reader_at_done()) return 1;
        char name[kNameSize];
        copy_name(name, token_field(0));
        if (refuse_record_line(kRefusedLine, "LABOR", name, "")) continue;
        float numbers[6];
        std::memcpy(numbers, Files.token_numbers, sizeof numbers);
        // A no ends the reading here, while the equipment and part sections pass over the line and
        // go on.
        if (line_short() &&
            !ask_short_line("READING WARNING: #(231)",
                            " ZOR will use DEFAULT VALUES and continue reading file...",
                            "Labor %s Input data line is Short of data ", name))
            return 0;
        LaborGroup* group = nullptr;
        Outcome outcome = place_named_record(
            "LABOR ", name, Model.labor_groups, [](const char* n) { return find_labor_group(n); },
            [](const char* n) { return add_labor_group(n, kMarkBase, ""); }, group);
        // Skip drops this line only. Stop and AddFailed both give up the file, as there is no
        // record to store the numbers in.
        if (outcome == Outcome::Skip) continue;
        if (outcome != Outcome::Found) return 0;
        if (!store_labor_values(group, numbers)) return 0;
    }
}

// The labor group of an equipment group: a name that no group has is asked about.
Outcome resolve_equipment_labor(EquipmentGroup* equipment, char* labor_name) {
    LaborGroup* labor = nullptr;
    Outcome outcome = resolve_missing(
        "EQUIPMENT", "EQUIPMENT", "LABOR", "", equipment->name, labor_name,
        [](const char* n) { return find_labor_group(n); },
        [](const char* n) { return add_labor_group(n, kMarkBase, ""); }, labor);
    if (outcome == Outcome::Stop) return outcome;
    // Skip Data and a failed add both give the equipment group the list head as its labor, so the
    // pointer is set in either case. The caller has just Stop to look for, since the rest comes
    // back as Found.
    equipment->labor = outcome == Outcome::Found ? labor : Model.labor_groups;
    return Outcome::Found;
}

// A line has three texts and six numbers. The group is created with the labor name as read, before
// it is known whether such a labor group exists; resolve_equipment_labor() settles the pointer
// once the group is there to be named in its dialog.
int read_equipment_section() {
    for (;;) {
        reader_read_record(3, 6);
        if (file_ended()) {
            show_formatted("READING ERROR: #(134) \n END OF FILE detected\n while reading "
                           "EQUIPMENT Group Data \n Input Line contents : %s",
                           token_field(0));
            return 0;
        }
        if (reader_at_done()) return 1;
        char name[kNameSize];
        char labor_name[kNameSize];
        copy_name(name, token_field(0));
        if (refuse_record_line(kRefusedLine, "EQUIP", name, token_field(1))) continue;
        // The count stands between two names, so it arrives as a text field and is converted here.
        // That is why `n` runs one behind the rules: the count takes kEquipmentRules[0], and n[0]
        // takes kEquipmentRules[1].
        const float count = reader_text_to_number(token_field(1));
        copy_name(labor_name, token_field(2)[0] ? token_field(2) : " ");
        float n[6];
        std::memcpy(n, Files.token_numbers, sizeof n);
        if (line_short() &&
            !ask_short_line("READING WARNING #(234)",
                            "ZOR will use DEFAULT VALUES and continue reading file..",
                            "Equipment %s Input data line is Short of data ", name))
            continue;
        EquipmentGroup* group = nullptr;
        Outcome outcome = place_named_record(
            "EQUIPMENT ", name, Model.equipment_groups,
            [](const char* nm) { return find_equipment_group(nm); },
            [&](const char* nm) { return add_equipment_group(nm, labor_name, kMarkBase, ""); },
            group);
        if (outcome == Outcome::Skip) continue;
        if (outcome != Outcome::Found) return 0;
        const char* s = "EQUIPMENT";
        const char* r = group->name;
        if (!take_count(group->number_in_group, count, kEquipmentRules[0], s, r)) return 0;
        if (resolve_equipment_labor(group, labor_name) == Outcome::Stop) return 0;
        if (!take_value(group->mttf, n[0], kEquipmentRules[1], s, r) ||
            !take_value(group->mttr, n[1], kEquipmentRules[2], s, r) ||
            !take_value(group->pct_overtime, n[2], kEquipmentRules[3], "EQUIP DATA", r) ||
            !take_value(group->setup_factor, n[3], kEquipmentRules[4], s, r) ||
            !take_value(group->run_factor, n[4], kEquipmentRules[5], s, r) ||
            !take_value(group->variability_factor, n[5], kEquipmentRules[6], s, r,
                        Model.general.equipment_variability))
            return 0;
    }
}

// Takes the same course as the labor section, with five numbers to a line. The variability factor
// is tested with the model's arrival variability, where labor and equipment groups have one of
// their own.
int read_part_section() {
    for (;;) {
        reader_read_record(1, 5);
        if (file_ended()) {
            show_formatted("READING ERROR: #(138) \n END OF FILE detected\n while reading PART "
                           "DATA \n Input Line contents : %s",
                           token_field(0));
            return 0;
        }
        if (reader_at_done()) return 1;
        char name[kNameSize];
        copy_name(name, token_field(0));
        if (refuse_record_line(kRefusedLine, "PART", name, "")) continue;
        float n[5];
        std::memcpy(n, Files.token_numbers, sizeof n);
        if (line_short() &&
            !ask_short_line("READING WARNING: #(238)",
                            "ZOR will use DEFAULT VALUES and continue reading file ...",
                            "PART %s Input data line is Short of data ", name))
            continue;
        Part* part = nullptr;
        Outcome outcome =
            place_named_record("PART ", name, Model.parts, find_part_named, add_part_named, part);
        if (outcome == Outcome::Skip) continue;
        if (outcome != Outcome::Found) return 0;
        const char* s = "PART";
        const char* r = part->name;
        if (!take_value(part->demand, n[0], kPartRules[0], s, r) ||
            !take_value(part->lot_size, n[1], kPartRules[1], s, r) ||
            !take_value(part->transfer_lot_size, n[2], kPartRules[2], s, r) ||
            !take_value(part->demand_factor, n[3], kPartRules[3], s, r) ||
            !take_value(part->variability_factor, n[4], kPartRules[4], s, r,
                        Model.general.arrival_variability))
            return 0;
    }
}

// ---- IBOM

enum class LineKind { Assembly, Component, Other };

// The first three letters decide, so ASSEMBLY and ASSY are the same kind, as are COMPONENT and
// COMP. Lower case letters do not match.
LineKind ibom_line_kind(const char* kind) {
    if (begins_with(kind, "ASS")) return LineKind::Assembly;
    if (begins_with(kind, "COM")) return LineKind::Component;
    return LineKind::Other;
}

// Passes over the lines of a skipped assembly. True when an assembly line is waiting in the
// tokenizer; false when "DONE" or the end of the file ended the section.
bool skip_to_next_assembly() {
    for (;;) {
        reader_read_record(2, 1);
        // Both ways out give false, and the caller calls file_ended() to tell a cut-off file from
        // a section that ended properly.
        if (file_ended() || is_done(token_field(0))) return false;
        if (ibom_line_kind(token_field(0)) == LineKind::Assembly) return true;
    }
}

// What the section loop does after a line: read the next one, pass over everything up to the next
// assembly, or give up the file.
enum class Step { Next, SkipAssembly, Fail };

// An assembly line: the part becomes the current assembly.
Step read_assembly_line(const char* kind, char* name, Part*& assembly) {
    // Cleared first, so that a return with SkipAssembly or Fail leaves no current assembly behind.
    assembly = nullptr;
    Part* part = nullptr;
    // An assembly without a name would be the list head.
    if (!name[0]) return Step::SkipAssembly;
    Outcome outcome =
        resolve_missing("IBOM", "PART", "", "", kind, name, find_part_named, add_part_named, part);
    if (outcome == Outcome::Skip) return Step::SkipAssembly;
    if (outcome != Outcome::Found) return Step::Fail;
    // The lookup may give the list head, and components are not added to it.
    if (part == Model.parts) return Step::SkipAssembly;
    // Only a part that has components brings up the question. One without any is taken as it is,
    // even if an earlier line named it as an assembly.
    if (count_components(part) > 0) {
        char record[kNameSize];
        char old_name[kNameSize];
        char new_name[kNameSize] = {};
        copy_name(old_name, name);
        for (;;) {
            // `record` follows old_name, so after a rejected name the dialog speaks of that name
            // and not of the one read from the file.
            copy_name(record, old_name);
            int action = ask_duplicate_action("IBOM ASSEMBLY ", record, old_name, new_name);
            if (action == kReaderOverwrite) {
                // Overwrite replaces the whole list: the old components go now, and the component
                // lines that follow fill it again. Without the purge, old and new components would
                // be mixed.
                purge_components(part, kPurgeAll);
                break;
            }
            if (action == kReaderUseNewName) {
                // The new assembly takes a name that no part has yet.
                char chosen[kNameSize];
                copy_name(chosen, chosen_name(old_name, new_name));
                // find_part() comes first, so a taken name brings the dialog back without a
                // message from check_record_name(). The rejected name moves to OLD NAME and NEW
                // NAME is emptied, because chosen_name() prefers a filled NEW NAME and would
                // otherwise keep returning the rejected entry.
                if (find_part(chosen) || !check_record_name("PART", chosen)) {
                    copy_name(old_name, chosen);
                    new_name[0] = '\0';
                    continue;
                }
                // The part found first keeps its components. The component lines that follow go to
                // the new part.
                part = add_part(chosen, kMarkBase, "");
                if (!part) return Step::Fail;
                break;
            }
            return action == kReaderStopReading ? Step::Fail : Step::SkipAssembly;
        }
    }
    assembly = part;
    return Step::Next;
}

// A component line of the current assembly.
Step read_component_line(const char* kind, char* name, float units, Part* assembly) {
    // A component without a name would be the list head.
    if (!name[0]) return Step::Next;
    Component* row = nullptr;
    // Use New Name starts the round again, because the new name may itself be unknown or already
    // be in the assembly. If BOLT is there already and the user enters NUT, NUT is looked up as a
    // part and then among the assembly's components.
    for (;;) {
        Part* part = nullptr;
        Outcome outcome = resolve_missing("IBOM ASSEMBLY", "IBOM COMPONENT", "PART", assembly->name,
                                          kind, name, find_part_named, add_part_named, part);
        // A skipped component costs a single line: the assembly stays current, and its next
        // component is read as usual.
        if (outcome == Outcome::Skip) return Step::Next;
        if (outcome != Outcome::Found) return Step::Fail;
        if (part == Model.parts) return Step::Next;
        Component* existing = find_component(part->name, assembly);
        if (!existing) {
            row = add_component(part->name, assembly, kMarkBase, "");
            if (!row) return Step::Fail;
            break;
        }
        char text[kTextSize];
        std::snprintf(text, sizeof text, "READING WARNING: #(240) \n ASSEMBLY %s COMPONENT %s",
                      assembly->name, part->name);
        char old_name[kNameSize];
        char new_name[kNameSize] = {};
        copy_name(old_name, part->name);
        int action = ask_duplicate_action("IBOM COMPONENT ", text, old_name, new_name);
        if (action == kReaderUseNewName) {
            copy_name(name, chosen_name(old_name, new_name));
            continue;
        }
        if (action == kReaderOverwrite) {
            row = existing;
            break;
        }
        return action == kReaderStopReading ? Step::Fail : Step::Next;
    }
    // The line has no field for this value. Setting it here, after both ways of getting a row,
    // also clears what an overwritten row held before.
    row->salvage_pct = 0.0f;
    return take_value(row->units_per_assembly, units, kUnitsRule, "IBOM", kind) ? Step::Next
                                                                                : Step::Fail;
}

int read_ibom_section() {
    // Two things carry over from line to line: the assembly that the following components belong
    // to, and whether skip_to_next_assembly() has already read the next line.
    Part* assembly = nullptr;
    bool line_waiting = false;
    for (;;) {
        // A waiting line is still in the tokenizer's fields. Another read here would replace it,
        // and that assembly would be lost.
        if (!line_waiting) reader_read_record(2, 1);
        line_waiting = false;
        char kind[kNameSize];
        char name[kNameSize];
        copy_name(kind, token_field(0));
        copy_name(name, token_field(1));
        const float units = Files.token_numbers[0];
        // The end of the file is tested before the kind, so a line on which the file ends is
        // reported and not stored.
        if (file_ended()) {
            show_formatted("READING ERROR: #(139) \n END OF FILE \n IBOM DATA SECTION \n Input "
                           "Line contents : %s %s",
                           kind, name);
            return 0;
        }
        if (is_done(kind)) return 1;
        Step step = Step::Next;
        switch (ibom_line_kind(kind)) {
        case LineKind::Assembly:
            // An assembly line uses no number, so the missing name is the test here. A component
            // line needs its units and is judged by line_short().
            if (!name[0] &&
                !ask_short_line("READING WARNING: #(239)",
                                "ZOR will use DEFAULT VALUES and continue reading file ...",
                                "IBOM %s Input data line is Short of data ", kind))
                return 0;
            step = read_assembly_line(kind, name, assembly);
            break;
        case LineKind::Component:
            if (line_short() &&
                !ask_short_line("READING WARNING: #(239)",
                                "ZOR will use DEFAULT VALUES and continue reading file ...",
                                "IBOM %s Input data line is Short of data ", kind))
                return 0;
            // This happens when the section begins with a component. It cannot follow a skipped
            // assembly, because the components of that one are passed over together with it.
            if (!assembly) {
                show_formatted("READING ERROR: #(140) \nCOMPONENT PART %s IN IBOM HAS NO ASSEMBLY "
                               "TO BE ADDED TOO \n THE REST OF THE INDENTED BILL WILL BE IGNORED",
                               name);
                return 0;
            }
            step = read_component_line(kind, name, units, assembly);
            break;
        case LineKind::Other:
            show_formatted("READING ERROR: #(141) \n IBOM INPUT LINE WAS NOT UNDERSTOOD.\n "
                           "CONTENTS: \n %s %s \n Lines up to the next ASSEMBLY are ignored.",
                           kind, name);
            step = Step::SkipAssembly;
            break;
        }
        if (step == Step::Fail) return 0;
        if (step == Step::SkipAssembly) {
            assembly = nullptr;
            // No further assembly was found. A file that ended here is a failure, while DONE is
            // the normal end of the section.
            if (!skip_to_next_assembly()) return file_ended() ? report_cut_off("IBOM") : 1;
            line_waiting = true;
        }
    }
}

// ---- OPERATION and ROUTING blocks

enum class BlockStart { Rows, Over, Failed };

// The part name line of a block. A part left out (Skip Data) passes the block over.
BlockStart read_block_part(const char* end_of_file_format, const char* section, Part*& part) {
    reader_read_text_fields(1);
    char name[kNameSize];
    copy_name(name, token_field(0));
    if (file_ended()) {
        show_formatted(end_of_file_format, token_field(0));
        return BlockStart::Failed;
    }
    // DONE in place of a part name is an empty block and no error.
    if (is_done(name)) return BlockStart::Over;
    Outcome outcome =
        resolve_missing(section, "PART", "", "", "", name, find_part_named, add_part_named, part);
    if (outcome == Outcome::Stop || outcome == Outcome::AddFailed) return BlockStart::Failed;
    // Rows are never given to the list head.
    if (outcome == Outcome::Skip || part == Model.parts) {
        // The rows of the part left out are still ahead in the file. They have to be read up to
        // their DONE, or read_prn() would take them for keywords.
        reader_skip_to_done();
        if (file_ended()) {
            report_cut_off(section);
            return BlockStart::Failed;
        }
        return BlockStart::Over;
    }
    // Set once the part is settled and before a row is read, so a reading that stops halfway
    // through the block still leaves the part marked.
    part->needs_solve = 1;
    return BlockStart::Rows;
}

// The initializers follow the member order of OperationLayout, so an inserted entry shifts those
// after it. Each value entry joins a member of OpAssignment to an index from 0 to 4 and to the
// rule with that same index; entries, indices and both counts of 5 have to agree.
const OperationLayout kOperationLayout = {
    {5,
     "READING ERROR: #(143) \n END OF FILE \n OPERATION DATA SECTION \n PART NAME %s \n Input "
     "Line contents : %s %s",
     "READING WARNING: #(243)", "Part %s Oper. %s Input data line is Short of data ",
     "ZOR will use DEFAULT VALUES and continue reading file ...", DeclinedShortLine::SkipLine,
     kRefusedLine, "OPERATION"},
    nullptr,
    true,
    DuplicateRow::WarnAndAdd,
    "READING WARNING: #(244) \n PART %s OPERATION %s EQUIP %s \n has two or more reocrds. ",
    "",
    "PART OPERATION",
    "OPERATION",
    "EQUIPMENT",
    "OPERATION ASSIGNMENT",
    {{&OpAssignment::pct_assigned, 0, 1.0f, kOperationRules[0]},
     {&OpAssignment::equip_setup_time, 1, 1.0f, kOperationRules[1]},
     {&OpAssignment::equip_run_time, 2, 1.0f, kOperationRules[2]},
     {&OpAssignment::labor_setup_time, 3, 1.0f, kOperationRules[3]},
     {&OpAssignment::labor_run_time, 4, 1.0f, kOperationRules[4]}},
    5,
    {},
};

// Positional like kOperationLayout. Its short-line text takes three names, the part and the two
// operations, where the operation layout's takes two, so the formats cannot be exchanged.
const RoutingLayout kRoutingLayout = {
    {1,
     "READING ERROR: #(145) \n END OF FILE \n ROUTING DATA SECTION \n PART NAME %s \n Input "
     "Line contents : %s %s",
     "READING WARNING: #(245)",
     "Part %s From Oper. %s To Oper. %s Input data line is Short of data ",
     "ZOR will use DEFAULT VALUES and continue reading file ...", DeclinedShortLine::SkipLine,
     kRefusedLine, "ROUTING"},
    nullptr,
    {"PART ROUTING", "FROM OPERATION", "TO OPERATION",
     "READING WARNING: #(246) \n PART %s ROUTING FROM %s TO %s"},
    1.0f,
    "OPERATION ROUTING",
    kRoutingRule,
    {},
};

// One call handles the block of one part, and another part needs its own OPERATION line. Over
// turns into 1 and Failed into 0, the results read_prn() expects.
int read_operation_block() {
    Part* part = nullptr;
    BlockStart start = read_block_part("READING ERROR: #(142) \n END OF FILE \n OPERATION DATA "
                                       "SECTION \n PART NAME Input Line contents : %s",
                                       "PART OPERATION", part);
    if (start != BlockStart::Rows) return start == BlockStart::Over;
    return read_operation_records(part, kOperationLayout);
}

int read_routing_block() {
    Part* part = nullptr;
    BlockStart start = read_block_part("READING ERROR: #(145) \n END OF FILE \n ROUTING DATA "
                                       "SECTION \n PART NAME Input Line contents : %s",
                                       "PART ROUTING", part);
    if (start != BlockStart::Rows) return start == BlockStart::Over;
    return read_routing_records(part, kRoutingLayout);
}

// ---- The file

using SectionReader = int (*)();

// The reader starts on the line after the keyword and returns 0 when the file is to be given up.
struct SectionEntry {
    const char* keyword;
    SectionReader reader;
};

// Keywords are compared whole, so the order of the entries has no effect and EQUIPMENT is not
// taken for EQUIP.
const SectionEntry kSections[] = {
    {"GENERAL", read_general_section}, {"LABOR", read_labor_section},
    {"EQUIP", read_equipment_section}, {"PART", read_part_section},
    {"IBOM", read_ibom_section},       {"OPERATION", read_operation_block},
    {"ROUTING", read_routing_block},   {"WHATIF", read_whatif_section_text},
};

} // namespace

// Decides whether a file of another version may be read; 0 refuses it. A difference in the first
// 10 characters asks the user, any difference shows a warning, and a binary file must also agree
// in its format tag. Both version texts are terminated and cleaned in place before they are
// compared.
int version_check(int binary) {
    char* file = Files.file_version;
    char* program = Files.program_version;
    file[kVersionSize - 1] = '\0';
    program[kVersionSize - 1] = '\0';
    name_clean(file);
    name_clean(program);
    // This value stays for equal versions, for text files and for tags the table below does not
    // list. Only the binary branch changes it.
    Files.record_generation = 14;
    if (std::strncmp(file, program, 10) != 0 &&
        !ask_yes_no(" INPUT FORMAT ? ",
                    "The Input file does not have the format \n that ZOR is expecting...\n",
                    "\n Should ZOR continue \n to read this file ?  "))
        return 0;
    // Versions that agree in the first 10 characters and differ later get here without a question
    // and bring just the warning.
    if (std::strcmp(file, program) == 0) return 1;
    show_formatted("WARNING: #(220) \n Data File was created with Version \n %s \n This is "
                   "version \n %s",
                   file, program);
    if (binary) {
        const char* file_for = std::strstr(file, "FOR");
        const char* program_for = std::strstr(program, "FOR");
        // Seven characters are compared: FOR and the four after it. A version text without FOR, on
        // either side, is refused as well.
        if (!file_for || !program_for || std::strncmp(file_for, program_for, 7) != 0) {
            show_message("READING ERROR: #(401)\n ZOR Data files were created with different "
                         "formats\n\n Models cannot be transported directly\n You will need to "
                         "create an ASCII file to \n move between the versions.\n");
            return 0;
        }
        const struct {
            const char* tag;
            int generation;
        } generations[] = {
            {"N_V1.1", 11}, {"N_V1.2", 11}, {"N_V1.3", 11}, {"N_V1.4", 14}, {"N_V3.1", 31}};
        // The six characters compared are a whole tag of the table: a file tagged N_V1.2 gives
        // generation 11, one tagged N_V3.1 gives 31.
        if (const char* tag = std::strstr(file, "N_V"))
            for (const auto& g : generations)
                if (std::strncmp(tag, g.tag, 6) == 0) Files.record_generation = g.generation;
    }
    // From here on the file counts as one of the program's version. The file's own text is gone
    // after this, so the warning and the tag lookup have to come before it.
    std::memcpy(file, program, kVersionSize);
    return 1;
}

int read_prn() {
    // Rows and steps are looked up by name for every record read.
    const OperationIndexScope operation_index;
    // A stream left from an earlier reading is reported and closed, and this reading goes on with
    // its own.
    if (Files.input_file) {
        show_message("INTERNAL ERROR: #(180)\n INPUT FILE NOT CLOSED ??\n checked at read_prn");
        std::fclose(Files.input_file);
        Files.input_file = nullptr;
    }
    std::FILE* stream = std::fopen(Program.model_file_name, "r");
    if (!stream) {
        show_formatted("READING ERROR: #(120) \nCannot Open Input File '%s' for Reading",
                       Program.model_file_name);
        return 0;
    }
    // Declared before the tokenizer block and therefore destroyed after it, so the tokenizer's
    // hold on the stream ends before the owner's does, on each return below.
    InputFile input(stream);
    // Only the tokenizer reads the file until it is closed.
    const TokenizerBlock block(stream);
    // Counts the keywords recognised so far, which tells a model file from some other text.
    int sections = 0;
    for (;;) {
        reader_read_text_fields(1);
        char keyword[kLongFieldSize];
        // The copy takes kLongFieldSize bytes whatever the text's length, so the token field must
        // be at least that large. The last byte is then set to zero to end a field that fills it.
        std::memcpy(keyword, token_field(0), sizeof keyword);
        keyword[kLongFieldSize - 1] = '\0';
        const SectionEntry* section = nullptr;
        for (const SectionEntry& entry : kSections)
            if (std::strcmp(keyword, entry.keyword) == 0) section = &entry;
        const bool ended = file_ended();
        // Lines that are not understood do not count as sections. A file of other text therefore
        // ends with this message when it runs out, and not as a model that was read.
        if (!sections && (ended || is_done(keyword)) && !section) {
            show_formatted("READING ERROR: #(136) \n File %s holds no section of a ZOR model "
                           "\n It is not a model file of the chosen format.",
                           Program.model_file_name);
            return 0;
        }
        // A keyword on the file's last line begins a section that the file does not hold; a
        // file may end between its sections.
        if (ended) return keyword[0] ? report_cut_off(keyword) : 1;
        // DONE where a keyword is expected ends the model, and what follows it in the file is not
        // read.
        if (is_done(keyword)) return 1;
        if (!section) {
            show_formatted("READING ERROR: #(170)\n ASCII INPUT LINE WAS NOT UNDERSTOOD.\n "
                           "CONTENTS: \n %s %s %s \n Line is ignored, reading is continuing.",
                           keyword, "", "");
            continue;
        }
        ++sections;
        // A failed section ends the whole reading, and the objects declared above give the file
        // back on the way out.
        if (!section->reader()) return 0;
    }
}

} // namespace zor
