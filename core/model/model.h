// The in-memory model: six record kinds in singly linked lists behind sentinel records,
// the model-wide general data and the model totals.
#pragma once

#include <array>
#include <cstdint>

namespace zor {

constexpr int kNameSize = 20; // 19 characters and the terminating zero

// A name as its 20-byte field holds it: the text and zero bytes after it.
using NameKey = std::array<char, kNameSize>;

// A name to look up or add with its key built once (core/model/name_index.h builds both). A key
// whose last byte is not zero is of a text longer than any name.
struct KeyedName {
    const char* text;
    NameKey key;
};

// What an edit did to a record; 2 and 16 hide it from look-ups and counts.
enum ChangeMark : int {
    kMarkBase = 0,
    kMarkAdded = 1,
    kMarkDeleted = 2,
    kMarkAddedDeleted = 16,
};

enum PurgeMode : int {
    kPurgeCommit = 0,
    kPurgeRollBack = -1,
    kPurgeAll = 4,
};

inline bool is_live_mark(int mark) {
    return mark != kMarkDeleted && mark != kMarkAddedDeleted;
}

struct LaborGroup {
    char name[kNameSize];
    int number_in_group;
    float pct_unavailable;
    float pct_overtime;
    float setup_factor;
    float run_factor;
    float variability_factor;
    float util_setup, util_run, util_total;
    float equip_attended, equip_waiting, equip_total;
    // util_setup, util_run, pct_unavailable, util_total, equip_attended, equip_waiting, equip_total
    float base[7];
    int list_position;
    int mark;
    char* old_name;
    LaborGroup* next;
    // engine work
    float effective_laborers, labor_wait_factor;
    float service_cv, mean_service_time, service_rate, service_moment, machines_attended;
};

struct EquipmentGroup {
    char name[kNameSize];
    int number_in_group;
    float mttf;
    float mttr;
    float pct_overtime;
    LaborGroup* labor;
    float setup_factor, run_factor, variability_factor;
    float util_setup, util_run, util_labor_wait, util_down, util_total;
    float wip_in_process, wip_waiting, wip_total;
    float queue_wait;
    float base[9]; // the nine results above, same order
    int list_position;
    int mark;
    char* old_name;
    EquipmentGroup* next;
    // engine work
    float failure_rate;
    float mean_process_time, process_rate, process_moment;
    float labor_attended_time, labor_attended_load;
    float lot_visit_rate, arrival_scv, service_scv;
    float arrival_terms[9];
    float departure_scv;
};

struct OpAssignment;
struct RoutingStep;
struct Component;

struct Part {
    char name[kNameSize];
    float demand;
    float lot_size;
    float transfer_lot_size; // -1: the whole lot
    float demand_factor;
    float variability_factor;
    float production, end_use, used_in_assembly, scrap_in_assembly, scrap_in_production;
    float flow_time, wip_pieces, wip_lots, gather_time, assembly_wait;
    float wait_labor, wait_equipment, setup_time, run_time, wait_for_lot;
    float base[15]; // the fifteen results above, same order
    char reserved[4];
    int mark;
    char* old_name;
    Part* next;
    OpAssignment* ops;
    RoutingStep* routing;
    Component* components;
    int ibom_on_path, ibom_cycle;
    int needs_solve;
    float lot_rate;
    float scrap_ratio;
};

struct OpAssignment {
    char name[kNameSize];
    EquipmentGroup* equipment;
    float pct_assigned;
    float equip_setup_time, equip_run_time, labor_setup_time, labor_run_time;
    float visits_per_lot, avg_lot_size;
    float runs_per_100, visits_per_piece;
    float wip_pieces, equip_setup_pct, equip_run_pct, labor_setup_pct, labor_run_pct;
    float flow_time, wait_labor, wait_equipment, setup_time, run_time, wait_for_lot, setups;
    float base[16]; // the sixteen results above, same order
    int mark;
    char* old_name;
    OpAssignment* next;
};

struct RoutingStep {
    OpAssignment* from;
    OpAssignment* to;
    float pct_following;
    int mark;
    RoutingStep* next;
};

struct Component {
    Part* part;
    float units_per_assembly;
    float salvage_pct;
    int mark;
    Component* next;
};

struct GeneralData {
    char model_title[80];
    char operation_time_unit[kNameSize];
    char flow_time_unit[kNameSize];
    char demand_period_unit[kNameSize];
    float MTOT1, MTOT2, LTOT1, LTOT2;
    float arrival_variability, labor_variability, equipment_variability;
    float utilization_limit;
    char date_created[kNameSize], date_run[kNameSize], date_modified[kNameSize];
};

// total_production, total_shipped, total_scrap, total_wip, avg_flow_time
struct ModelTotals {
    float total_production, total_shipped, total_scrap, total_wip, avg_flow_time;
};

// The one model of the program. The list heads point to sentinels that live from start-up to
// the end of the program.
struct ModelData {
    LaborGroup* labor_groups = nullptr;
    EquipmentGroup* equipment_groups = nullptr;
    Part* parts = nullptr;
    GeneralData general{};
    ModelTotals totals{};
    ModelTotals base_totals{};
};

extern ModelData Model;

// Name handling
char* name_clean(char* text);
char* string_to_upper(char* text);
int compare_names(const char* a, const char* b);
int text_length_or_zero(const char* text);

// Look-ups: live records only (find_component excepted); an empty name gives the sentinel.
LaborGroup* find_labor_group(const char* name);
EquipmentGroup* find_equipment_group(const char* name);
Part* find_part(char* name); // cleans the caller's text in place
OpAssignment* find_operation_row(const char* op_name, Part* part);
OpAssignment* find_operation_row_with_equipment(const char* op_name, const char* equip_name,
                                                Part* part);
RoutingStep* find_routing_from(const char* op_name, Part* part);
RoutingStep* find_routing_step(const char* from_name, const char* to_name, Part* part);
// The same with the names' keys built by the caller (a reader builds them once a line).
EquipmentGroup* find_equipment_group(const KeyedName& name);
OpAssignment* find_operation_row(const KeyedName& op, Part* part);
OpAssignment* find_operation_row_with_equipment(const KeyedName& op, const KeyedName& equipment,
                                                Part* part);
RoutingStep* find_routing_step(const KeyedName& from, const KeyedName& to, Part* part);
Component* find_component(const char* component_name, Part* assembly);

int count_labor_groups();
int count_equipment_groups();
int count_parts();
int count_operation_rows(Part* part);
int count_routing_steps(Part* part);
int count_components(Part* part);

// Adds return the new record, linked in, or nullptr.
LaborGroup* add_labor_group(const char* name, int mark, const char* insert_after);
EquipmentGroup* add_equipment_group(const char* name, const char* labor_name, int mark,
                                    const char* insert_after);
Part* add_part(char* name, int mark, const char* insert_after); // cleans the name in place
OpAssignment* add_operation_row(const char* op_name, const char* equip_name, Part* part, int mark,
                                const char* insert_after_op);
OpAssignment* add_operation_row(const KeyedName& op, const KeyedName& equipment, Part* part,
                                int mark, const char* insert_after_op);
RoutingStep* add_routing_step(const char* from_op, const char* to_op, Part* part, int mark,
                              const char* insert_after_op);
// The same with the two rows the step joins already looked up by their names (the first live
// row of each, as add_routing_step finds them); `from_op` names the step in a failure message.
RoutingStep* add_routing_step_between(OpAssignment* from, OpAssignment* to, const char* from_op,
                                      Part* part, int mark, const char* insert_after_op);
Component* add_component(const char* component_name, Part* assembly, int mark,
                         const char* insert_after);

// Builds the list heads (sentinels) at start-up, then clears the model; 0 when memory ran out.
int create_empty_model_lists();
// Brings the sentinels back to their start-up values: the part sentinel gets fresh "DOCK",
// "STOCK", "SCRAP" rows and its DOCK-to-STOCK step (tests call it between cases).
void reset_list_heads();

// The look-ups of labor groups, equipment groups and parts go through a name index. Records
// appended at the end of a list by hand (as a file reader may) are picked up by the next
// look-up; a name written into a record other than through the renames needs this call.
void rebuild_name_indexes();

// Record edits
LaborGroup* copy_labor_group(const char* source, const char* new_name, int mark);
EquipmentGroup* copy_equipment_group(const char* source, const char* new_name, int mark);
Part* copy_part(char* source, char* new_name, int mark);
int delete_labor_group(const char* name, int code);
int delete_equipment_group(const char* name, int code);
int delete_part(char* name, int code);
int delete_operation(const char* op_name, Part* part, int code);
LaborGroup* rename_labor_group(const char* old_name, const char* new_name, bool keep);
EquipmentGroup* rename_equipment_group(const char* old_name, const char* new_name, bool keep);
Part* rename_part(char* old_name, const char* new_name, bool keep);
OpAssignment* rename_operation(const char* old_name, const char* new_name, Part* part, bool keep);
int purge_labor_groups(int mode);
int purge_equipment_groups(int mode);
int purge_parts(int mode);
int purge_operation_rows(Part* part, int mode);
int purge_routing_steps(Part* part, int mode);
int purge_components(Part* part, int mode);
void unlink_labor_group(LaborGroup* group);
void unlink_equipment_group(EquipmentGroup* group);
void remove_part_from_boms(Part* part);
int discard_whatif_cases();
int clear_model();

} // namespace zor
