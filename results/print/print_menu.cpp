/*
 * Runs the print choosers: a menu code opens a window with a pick list, and < Go > turns the
 * choice into a print job. The choice of tables, graphs or both is kept in PrintMenu.print_choice,
 * which is read again while the pages are made. run_print_command opens the job and sets
 * PrintOut.job only while its body runs, so page functions have to be called from inside such a
 * body. Details entries open a second chooser over the records of one kind. Printing the changes
 * of another what-if case switches the model to that case and back around the job.
 */
#include "results/print/print_menu.h"

#include "results/reports/report_window.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "core/eval/evaluate.h"
#include "core/model/callbacks.h"
#include "core/model/model.h"
#include "core/whatif/whatif_apply.h"
#include "core/whatif/whatif_case.h"
#include "core/whatif/whatif_commands.h"
#include "core/whatif/whatif_files.h"
#include "platform/kit/kit.h"
#include "platform/kit/layout.h"
#include "platform/print/destination.h"
#include "platform/print/job.h"
#include "results/bom/assembly_print.h"
#include "results/bom/assembly_walk.h"
#include "results/bom/ibom_tree.h"
#include "results/choosers/choosers.h"
#include "results/print/graph_pages.h"
#include "results/print/input_data_pages.h"
#include "results/print/input_pages.h"
#include "results/print/page_frame.h"
#include "results/print/printer_list.h"
#include "results/print/result_pages.h"
#include "results/print/whatif_pages.h"
#include "shell/base/button_codes.h"
#include "shell/base/form_keys.h"
#include "shell/base/memory.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor {

// Keeps its values from one chooser to the next, so a chooser with Table and Graph marks opens
// with the choice of the last < Go >.
PrintMenuState PrintMenu;

void reset_print_menu_state() {
    PrintMenu = PrintMenuState{};
}

namespace {

// The print choice is stored as the code of the button that stands for it, so the same numbers
// serve the window's buttons and PrintMenu.print_choice.
constexpr int kTables = kButtonTable;
constexpr int kGraphs = kButtonGraph;
constexpr int kBoth = kButtonBoth;

bool tables_chosen() {
    return PrintMenu.print_choice == kTables || PrintMenu.print_choice == kBoth;
}
bool graphs_chosen() {
    return PrintMenu.print_choice == kGraphs || PrintMenu.print_choice == kBoth;
}

struct Entry {
    int code;
    const char* text;
};

// clang-format off
const Entry kInputDataEntries[] = {
    {kPrintInputAll, "ALL"}, {kPrintTimeData, "TIME"}, {kPrintLaborData, "LABOR"},
    {kPrintEquipmentData, "EQUIPMENT"}, {kPrintPartData, "PARTS"},
    {kPrintOperationsRoutings, "OPERATIONS/ROUTINGS..."}, {kPrintIbomData, "INDENTED BILL OF MATLS"},
};
// The numbers here are what the window returns for a picked row, so they must agree with the items
// in kJobBodies and the details constants tested in show_print_menu. A plain entry without a row
// in kJobBodies ends in the "not available" message.
const Entry kAllResultsEntries[] = {{2150, "SUMMARIES ONLY"}, {2151, "DETAILS"}};
const Entry kPartEntries[] = {{2152, "SUMMARY"}, {2153, "FLOW TIME"}, {2154, "W-I-P"},
                              {2155, "PRODUCTION"}, {2156, "DETAILS..."}};
const Entry kEquipmentEntries[] = {{2157, "SUMMARY"}, {2158, "UTILIZATION"}, {2159, "W-I-P"},
                                   {2160, "DETAILS..."}};
const Entry kLaborEntries[] = {{2161, "SUMMARY"}, {2162, "UTILIZATION"},
                               {2163, "EQUIPMENT DELAYS"}, {2164, "DETAILS..."}};
// clang-format on

struct MenuKind {
    int code;
    const char* title;
    const Entry* entries;
    int count;
};

// The count must match the length of the entry array, since the loops trust it. Menus with no
// array have rows that depend on the model, and list_entries builds those from the case list or
// the parts.
const MenuKind kMenus[] = {
    {81, "INPUT DATA", kInputDataEntries, 7},        {82, "WHAT-IF MODEL NAMES", nullptr, 0},
    {83, "ALL RESULTS", kAllResultsEntries, 2},      {84, "PART RESULTS", kPartEntries, 5},
    {85, "EQUIPMENT RESULTS", kEquipmentEntries, 4}, {86, "LABOR RESULTS", kLaborEntries, 4},
    {87, "IBOM ASSEMBLY TIME RESULTS", nullptr, 0},
};

const MenuKind* menu_kind(int code) {
    for (const MenuKind& m : kMenus)
        if (m.code == code) return &m;
    return nullptr;
}

const char* entry_text(int item) {
    for (const MenuKind& m : kMenus)
        for (int i = 0; i < m.count; ++i)
            if (m.entries[i].code == item) return m.entries[i].text;
    return "";
}

bool has_labor_group() {
    // The first node of a record list is a head without data, so a list holding only that node
    // counts as empty.
    return Model.labor_groups && Model.labor_groups->next;
}

// Returns true when the menu must stay closed. The order decides which reason is met first: for
// the labor results, missing results are checked before a missing labor group. Input data needs
// only a loaded model, so it passes without results.
bool guard_refuses(int code) {
    if (code == 81 && Program.model_state == 0) {
        show_message("No Model has been loaded yet.");
        return true;
    }
    if (code == 82 && !case_list_has_cases()) {
        show_message("No WHAT-IF model exists.");
        return true;
    }
    if (code == 87 && check_production_feasible()) return true;
    if (code >= 83 && code <= 87 && check_results_available()) return true;
    if (code == 86 && !has_labor_group()) {
        show_message("No Labor group has been added");
        return true;
    }
    return false;
}

void not_available(const char* what) {
    format_message(" PRINT %s \n is not available yet.", what);
    show_message(message_buffer);
}

// The job's output and destination for the current printer.
struct JobStart {
    std::unique_ptr<print::Target> target;
};

// Dereferences Printers.current_printer without a check; run_print_command tests it for null
// before calling.
JobStart print_job_begin() {
    PrinterEntry& p = *Printers.current_printer;
    // A port the machine does not have only brings a message, and the job is still prepared. The
    // number is the fourth character of the name: "LPT2" gives 2, which is reported when there is
    // just 1 parallel port. A name of three characters gives 0 and passes.
    if (p.connection_mode == print::kConnectionPortOrFile && print::is_port_name(p.print_to)) {
        const print::PortCounts ports = installed_ports();
        const int digit = p.print_to.size() > 3 ? p.print_to[3] - '0' : 0;
        const bool lpt = p.print_to.compare(0, 3, "LPT") == 0;
        if (digit > (lpt ? ports.parallel : ports.serial)) {
            format_message(" ZOR cannnot print to %s \n Device %s cannot be found",
                           p.print_to.c_str(), p.print_to.c_str());
            show_message(message_buffer);
        }
    }
    // the database is read again: its encoding for the printer's code
    const std::string database = printer_database_path();
    std::vector<PrinterEntry> devices;
    read_printer_database(database, devices);
    print::Encoding encoding = print::Encoding::Auto;
    bool found = false;
    // The loop runs to the end, so with two entries of the same code the later one decides.
    // Without a match the encoding stays Auto and the job goes on after the message.
    for (const PrinterEntry& d : devices)
        if (d.code == p.code) {
            encoding = d.encoding;
            found = true;
        }
    if (!found) {
        format_message("Printer connection information not found in \n %s. \n Using defaults err "
                       "code %d",
                       database.c_str(), 1);
        show_message(message_buffer);
    }
    p.encoding = encoding;
    const print::Destination d =
        print::destination_for(p.print_to, p.connection_mode, encoding, Program.start_directory,
                               Printers.machine.port_map);
    return {print::make_target(d, Printers.machine.spoolers)};
}

void print_job_end_popup() {
    popup_message("", 71);
}

// Every record of a list in order, from the first after the head.
template <class R, class F> void for_each_record(R* head, F f) {
    // The next link is read after f returns, so f must leave the record in its list. A null head
    // and a head with nothing after it both run no step.
    for (R* r = head ? head->next : nullptr; r; r = r->next)
        f(*r);
}

// The bill-of-materials tree, then its data list.
void print_ibom_data_job() {
    print_ibom_report();
    print_ibom_data();
}

void print_input_all_tables() {
    print_time_data();
    print_labor_data_list();
    print_equipment_data_list();
    print_part_data_list();
    // Operations and routing stay together for each part: with parts A and B the pages come as A
    // operations, A routing, B operations, B routing.
    for_each_record(Model.parts, [](const Part& p) {
        print_op_assignment_data(p);
        print_routing_data(p);
    });
    print_ibom_data_job();
}

void print_summaries() {
    print_part_summary();
    print_equipment_summary();
    print_labor_summary();
}

// The tables of one record of a details job.
void print_part_tables(const Part& p, const OperationIndex&) {
    print_part_operation_data(p);
}
void print_equipment_tables(const EquipmentGroup& e, const OperationIndex& index) {
    print_equipment_details(e, "UTILIZATION", index);
    print_equipment_details(e, "W-I-P/FLOW TIME", index);
}
void print_labor_tables(const LaborGroup& g, const OperationIndex& index) {
    print_labor_details_report(g, index);
}

// The graphs of one record of a details job, by their titles in the job's order.
constexpr const char* kEquipmentUtilizationTitle = "EQUIPMENT UTILIZATION DETAILS FOR ";
constexpr const char* kLaborUtilizationTitle = "LABOR UTILIZATION DETAILS FOR ";
constexpr const char* kSetupsTitle = "# OF SET-UPS DETAILS FOR ";
constexpr const char* kWipTitle = "W-I-P DETAILS FOR ";

// The title is the one argument that changes from call to call, so it alone tells the graph
// function which graph is wanted. Changing a text here may therefore change more than the printed
// heading.
const char* const kPartGraphTitles[] = {kEquipmentUtilizationTitle, kLaborUtilizationTitle,
                                        kWipTitle, "FLOW TIME DETAILS FOR"};
const char* const kEquipmentGraphTitles[] = {kEquipmentUtilizationTitle, kLaborUtilizationTitle,
                                             kSetupsTitle, kWipTitle, "FLOW TIME DETAILS FOR "};
// Graphs only and a DETAILS entry print a labor group's graphs in this order; Both in the next.
const char* const kLaborGraphTitles[] = {kLaborUtilizationTitle, kEquipmentUtilizationTitle,
                                         kSetupsTitle};
const char* const kLaborGraphTitlesWithTables[] = {kEquipmentUtilizationTitle,
                                                   kLaborUtilizationTitle, kSetupsTitle};

void print_part_graphs(const Part& p, const OperationIndex&) {
    for (const char* title : kPartGraphTitles)
        print_part_detail_graph(p, title);
}
void print_equipment_graphs(const EquipmentGroup& e, const OperationIndex& index) {
    for (const char* title : kEquipmentGraphTitles)
        print_equipment_detail_graph(e, title, index);
}
// Taking the array by reference keeps its length, so the loop needs no count and both orders of
// labor graphs can share this function.
template <std::size_t N>
void print_labor_graphs_in(const LaborGroup& g, const OperationIndex& index,
                           const char* const (&titles)[N]) {
    for (const char* title : titles)
        print_labor_detail_graph(g, title, index);
}
void print_labor_graphs(const LaborGroup& g, const OperationIndex& index) {
    print_labor_graphs_in(g, index, kLaborGraphTitles);
}

void print_all_result_details() {
    // Built once for the whole job and handed to every record's pages, instead of once per record.
    const OperationIndex index = index_operations_by_equipment();
    if (PrintMenu.print_choice == kBoth) {
        // record by record: its tables, then its graphs
        for_each_record(Model.parts, [&](const Part& p) {
            print_part_tables(p, index);
            print_part_graphs(p, index);
        });
        for_each_record(Model.equipment_groups, [&](const EquipmentGroup& e) {
            print_equipment_tables(e, index);
            print_equipment_graphs(e, index);
        });
        for_each_record(Model.labor_groups, [&](const LaborGroup& g) {
            print_labor_tables(g, index);
            print_labor_graphs_in(g, index, kLaborGraphTitlesWithTables);
        });
        return;
    }
    // Both has returned above, so one flag is enough from here on: not tables means graphs.
    const bool tables = tables_chosen();
    for_each_record(Model.parts, [&](const Part& p) {
        tables ? print_part_tables(p, index) : print_part_graphs(p, index);
    });
    for_each_record(Model.equipment_groups, [&](const EquipmentGroup& e) {
        tables ? print_equipment_tables(e, index) : print_equipment_graphs(e, index);
    });
    for_each_record(Model.labor_groups, [&](const LaborGroup& g) {
        tables ? print_labor_tables(g, index) : print_labor_graphs(g, index);
    });
}

// A job of the chooser: its tables, and its graphs or the message that there are none.
struct JobBody {
    int item;
    void (*tables)();
    const char* no_graphs; // nullptr: the item has graphs
    // Called without a null check when no_graphs is null, so a table row must fill in one of the
    // two.
    void (*graphs)() = nullptr;
};

// clang-format off
const JobBody kJobBodies[] = {
    {kPrintInputAll, print_input_all_tables, "No graphs for INPUT DATA"},
    {kPrintTimeData, print_time_data, "No graphs for INPUT DATA"},
    {kPrintLaborData, print_labor_data_list, "No graphs for INPUT DATA"},
    {kPrintEquipmentData, print_equipment_data_list, "No graphs for INPUT DATA"},
    {kPrintPartData, print_part_data_list, "No graphs for INPUT DATA"},
    {kPrintIbomData, print_ibom_data_job, "No graphs for INPUT DATA"},
    {kPrintSummaries, print_summaries, "No graphs for SUMMARIES"},
    {kPrintPartSummary, print_part_summary, "No graphs for PART SUMMARY"},
    {2153, print_part_flow_time, nullptr, print_part_flow_time_graph},
    {2154, print_part_wip, nullptr, print_part_wip_graph},
    {2155, print_part_production, nullptr, print_part_production_graph},
    {kPrintEquipmentSummary, print_equipment_summary, "No graphs for EQUIPMENT SUMMARY"},
    {2158, print_equipment_utilization, nullptr, print_equipment_utilization_graph},
    {2159, print_equipment_wip, nullptr, print_equipment_wip_graph},
    {kPrintLaborSummary, print_labor_summary, "No graphs for LABOR SUMMARY"},
    {2162, print_labor_utilization, nullptr, print_labor_utilization_graph},
    {2163, print_labor_equipment_delays, nullptr, print_labor_delays_graph},
};
// clang-format on

const JobBody* job_body(int item) {
    for (const JobBody& b : kJobBodies)
        if (b.item == item) return &b;
    return nullptr;
}

// The record of a details job by name, or every record for the all-records entry.
template <class R, class Find, class F>
void for_named_records(R* head, const char* all, const char* name, Find find, F f) {
    if (std::strcmp(name, all) == 0) {
        for_each_record(head, f);
        return;
    }
    // The find functions take a writable char*, so they get a local copy and the caller's name
    // stays untouched.
    char text[kNameSize];
    copy_text(text, name, kNameSize);
    R* r = find(text);
    // A name that is not found prints nothing and gives no message. The list head is refused too,
    // because it is not a real record.
    if (r && r != head) f(*r);
}

Part* find_part_named(char* name) {
    return find_part(name);
}
EquipmentGroup* find_equipment_named(char* name) {
    return find_equipment_group(name);
}
LaborGroup* find_labor_named(char* name) {
    return find_labor_group(name);
}

} // namespace

// Must run inside a print job. The all-details item is taken out first because it has its own
// order of tables and graphs and no row in kJobBodies.
void print_item_pages(int item) {
    if (item == kPrintAllDetails) {
        print_all_result_details();
        return;
    }
    const JobBody* body = job_body(item);
    if (!body) {
        not_available(entry_text(item));
        return;
    }
    if (tables_chosen()) body->tables();
    if (graphs_chosen()) {
        // With Both, an item without graphs still prints its tables; the message then comes up
        // while the job is open.
        if (body->no_graphs)
            show_message(body->no_graphs);
        else
            body->graphs();
    }
}

void print_details_item(int item, const char* name) {
    const OperationIndex index = index_operations_by_equipment();
    // every record's tables first, then every record's graphs
    auto pages = [&](auto parts, auto equipment, auto labor) {
        // The item picks the list to walk, and only the callback for that kind of record is
        // called. Part details and operations/routings walk the same parts and differ just in the
        // callback passed in.
        switch (item) {
        case kPrintLaborDetails:
            for_named_records(Model.labor_groups, "-ALL LABOR-", name, find_labor_named,
                              [&](const LaborGroup& g) { labor(g, index); });
            break;
        case kPrintEquipmentDetails:
            for_named_records(Model.equipment_groups, "-ALL EQUIPMENT-", name, find_equipment_named,
                              [&](const EquipmentGroup& e) { equipment(e, index); });
            break;
        case kPrintPartDetails:
        case kPrintOperationsRoutings:
            for_named_records(Model.parts, "-ALL PARTS-", name, find_part_named,
                              [&](const Part& p) { parts(p, index); });
            break;
        default:
            break;
        }
    };
    // With Both and parts A and B, the tables of A and B come before the graphs of A and B,
    // whereas print_all_result_details finishes one record before the next.
    if (tables_chosen()) {
        if (item == kPrintOperationsRoutings)
            pages(
                [](const Part& p, const OperationIndex&) {
                    print_op_assignment_data(p);
                    print_routing_data(p);
                },
                print_equipment_tables, print_labor_tables);
        else
            pages(print_part_tables, print_equipment_tables, print_labor_tables);
    }
    if (!graphs_chosen()) return;
    if (item == kPrintOperationsRoutings)
        show_message("No graphs for INPUT DATA");
    else
        pages(print_part_graphs, print_equipment_graphs, print_labor_graphs);
}

// Runs body with PrintOut.job set to a fresh job and returns true only if the job was printed. A
// missing printer, a failed job and an aborted one all give false, after a message.
// print_details_menu uses the result to decide whether its chooser stays open.
bool run_print_command(const std::function<void()>& body) {
    PrintMenu.print_trap = 1;
    if (!Printers.current_printer) {
        show_message("Printer cannnot be setup. \n Files are missing. ");
        return false;
    }
    JobStart start = print_job_begin();
    auto poll = [] { return print::abort_code_for_key(kit::poll_key()); };
    print::JobResult r = print::run_print_job(*start.target, poll, [&](print::PrintJob& job) {
        PrintOut.job = &job;
        // The destructor clears the job pointer however the lambda is left, by a return or by an
        // exception. Without it later print calls would write through a pointer to a job that is
        // gone, instead of doing nothing.
        struct Reset {
            ~Reset() { PrintOut.job = nullptr; }
        } reset;
        body();
    });
    if (r.printed()) {
        print_job_end_popup();
        return true;
    }
    popup_message("", 199);
    // Only a failed job brings its own message text; any other status that is not printed gets the
    // fixed text.
    if (r.status == print::JobStatus::Failed) {
        show_message(r.message.c_str());
        show_message(" Aborting Print ... ");
    } else {
        show_message(" Fatal Error \n Aborting Print ...  ");
    }
    kit::refresh();
    return false;
}

void run_print_item(int item) {
    // The item is checked before the job is opened, so an entry without pages never reaches the
    // printer.
    if (item == kPrintAllDetails || job_body(item)) {
        run_print_command([item] { print_item_pages(item); });
        return;
    }
    // the later pages: nothing is opened for them yet
    not_available(entry_text(item));
}

namespace {

// Makes the named case the current one and puts its values into the model. The shared state is set
// before the case file is read, because neither the read nor the apply step is told the case by
// argument. An unknown name returns null and leaves no case current, with what-if mode off.
WhatIfCase* make_current(const char* name) {
    WhatIfCase* c = find_whatif_case(name);
    if (!c) {
        format_message("Cannot find What-if %s in data structures \n", name);
        show_message(message_buffer);
        WhatIf.current_case = nullptr;
        Program.whatif_mode = 0;
        return nullptr;
    }
    WhatIf.current_case = c;
    copy_text(WhatIf.current_case_name, c->name, kNameSize);
    Program.whatif_mode = 1;
    read_case_temp_file();
    apply_whatif_changes(kApplyWhatIfValues);
    return c;
}

// The end state of CLOSE when the earlier case is gone.
void end_in_base_case() {
    // The name and the status text are emptied together with the pointer, so nothing goes on
    // naming the closed case. The marks saved in ResultsMarks are not put back on this path.
    WhatIf.current_case = nullptr;
    WhatIf.current_case_name[0] = '\0';
    WhatIf.status_text[0] = '\0';
    Program.whatif_mode = 0;
    Program.whatif_results_valid = 0;
    Program.model_modified = 1;
    restore_base_case_results();
}

// What the case switches of a change print touch besides the case: closing a case marks the
// results current and takes the RECALC indicator down, which a print must not do.
struct ResultsMarks {
    // The initializers take the snapshot when the object is created, so it has to be created
    // before the first case switch.
    int results_calculated = Program.results_calculated;
    int whatif_results_valid = Program.whatif_results_valid;
    bool recalc_showing = WhatIfShell.recalc_needed_showing && WhatIfShell.recalc_needed_showing();

    void restore() const {
        Program.results_calculated = results_calculated;
        Program.whatif_results_valid = whatif_results_valid;
        const bool showing =
            WhatIfShell.recalc_needed_showing && WhatIfShell.recalc_needed_showing();
        // The indicator is touched only if its state differs from the saved one: raised again if
        // it was showing and has gone, cleared if it has appeared since.
        if (recalc_showing && !showing) request_recalc_indicator();
        if (!recalc_showing && showing && Callbacks.clear_recalc_needed)
            Callbacks.clear_recalc_needed();
    }
};

// Back to the earlier case (none: the base case) after the print of another one.
void switch_back(const std::string& earlier, const std::string& printed,
                 const ResultsMarks& marks) {
    // Equal names mean that the printed case was already open before the job, so there is nothing
    // to undo.
    if (printed == earlier) return;
    apply_whatif_changes(kApplyBaseValues);
    close_current_whatif();
    Program.whatif_mode = 0;
    // The earlier case is looked up again because it may no longer be in the list. If no case was
    // open before, both tests on the name fail and the model simply stays in the base case with
    // its marks put back.
    if (!earlier.empty() && !find_whatif_case(earlier.c_str())) {
        end_in_base_case();
        return;
    }
    if (!earlier.empty()) {
        make_current(earlier.c_str());
        set_whatif_status_text();
    }
    marks.restore();
}

} // namespace

// Three situations are told apart. With no case open, earlier stays empty and the base case comes
// back after the print. If the wanted case is already open, nothing is switched. If another one is
// open, its changes are offered for saving, it is closed, and it is opened again once the job has
// ended, printed or not.
void print_whatif_changes(const char* case_name) {
    const std::string name = case_name;
    const ResultsMarks marks;
    std::string earlier;
    if (!WhatIf.current_case) {
        if (!make_current(name.c_str())) return;
    } else if (name == WhatIf.current_case->name) {
        earlier = name;
    } else {
        earlier = WhatIf.current_case->name;
        // Declining to save goes on without writing. A write that fails gives up before anything
        // is switched, so the earlier case is still open with its values in the model.
        if (ask_save_current_whatif() && !write_case_temp_file()) {
            show_message(" Returning to Menu...\n Did not save whatif records \n");
            return;
        }
        // The base values go back into the model while the old case is still current; closing it
        // first would leave no case to undo.
        apply_whatif_changes(kApplyBaseValues);
        close_current_whatif();
        Program.whatif_mode = 1;
        // By now the earlier case is closed, so a failed switch has to open it again, or fall back
        // to the base case if it is no longer listed.
        if (!make_current(name.c_str())) {
            // the earlier case is as the step left it
            if (find_whatif_case(earlier.c_str()))
                switch_back(earlier, std::string(), marks);
            else
                end_in_base_case();
            return;
        }
    }
    const std::string printed = WhatIf.current_case ? WhatIf.current_case->name : name;
    run_print_command([&] {
        if (tables_chosen()) {
            // A body set in PrintMenu takes the place of the standard report and gets the same
            // case name.
            if (PrintMenu.whatif_changes_body)
                PrintMenu.whatif_changes_body(printed.c_str());
            else
                print_whatif_changes_report(printed.c_str());
        }
        if (graphs_chosen()) show_message("No graphs for Changes in WHAT-IF");
    });
    // also after an aborted job: the earlier case comes back
    switch_back(earlier, printed, marks);
}

namespace {

// The chooser window and what it keeps while open.
struct Chooser {
    std::unique_ptr<kit::Window> window;
    // The index of the pick list among the window's fields, -1 until build_chooser has added it.
    int list = -1;
    int chosen_item = 0;
    // Used by the what-if and the assembly menus. In the assembly menu an empty name stands for
    // all assemblies.
    std::string chosen_name;
    bool table_mark = false, graph_mark = false;
};

std::vector<kit::ListEntry> list_entries(const MenuKind& kind) {
    std::vector<kit::ListEntry> entries;
    if (kind.code == 82) {
        for (WhatIfCase* c = WhatIf.case_list ? WhatIf.case_list->next : nullptr; c; c = c->next) {
            char text[32];
            std::snprintf(text, sizeof text, "%20s", c->name);
            entries.push_back({text, kPrintWhatIfCase, c->name});
        }
        return entries;
    }
    if (kind.code == 87) {
        // This row is added even when the model has no assembly, which is why show_print_menu
        // takes a list of fewer than two rows as empty.
        entries.push_back({"-ALL ASSEMBLIES-", kPrintAllAssemblies, ""});
        for (Part* p = Model.parts ? Model.parts->next : nullptr; p; p = p->next) {
            if (!is_assembly(*p)) continue;
            char text[32];
            std::snprintf(text, sizeof text, "%19s ", p->name);
            // Every assembly row returns the same code, so the row picked is known only by the
            // name stored with it.
            entries.push_back({text, kButtonEntry, p->name});
        }
        return entries;
    }
    for (int i = 0; i < kind.count; ++i)
        entries.push_back({kind.entries[i].text, kind.entries[i].code, kind.entries[i].text});
    return entries;
}

// Marks one row as the chosen one and clears the mark on all others, so a single call is enough
// when the choice moves.
void highlight(kit::Window& list, int field) {
    for (int i = 0; i < list.field_count(); ++i) {
        list.field(i).attr = i == field ? 0x74 : 0;
        list.field(i).selected_attr = 0x47;
    }
}

void build_chooser(Chooser& ch, const MenuKind& kind) {
    const int width = kind.code == 81 ? 23 : 20;
    auto list = kit::make_pick_list(list_entries(kind), 10, width,
                                    {kit::Border::single, 0, kind.title, true, true});
    highlight(*list, 0);
    kit::Menu menu;
    ch.list = menu.add_window(1, 2, std::move(list), "list");
    const int rule = menu.columns() + 9;
    int row = 13;
    menu.fill(row++, 0, rule, 0xC4, 113);
    // The input data and what-if menus get no Table and Graph buttons; show_print_menu sets their
    // choice to tables instead.
    if (kind.code >= 83) {
        // Added left to right, so that Right and Left step through them as they stand.
        menu.add_button(row, 1, "Table", kTables);
        // The label and its box return the same code, so picking either one flips the mark. The
        // shared name "mark" is how show_print_menu finds the boxes to redraw them.
        menu.add_button(row, 7, kit::check_box(false), kTables, "mark");
        menu.add_button(row, 13, "Graph", kGraphs);
        menu.add_button(row, 19, kit::check_box(false), kGraphs, "mark");
        menu.add_button(row, 24, "Both", kBoth);
        ++row;
        menu.fill(row++, 0, rule, 0xC4, 113);
    }
    int go = kit::button_row(menu, row, 1,
                             {{"< Go >", kButtonGo, "go"},
                              {"<Print Options>", kButtonPrintOptions},
                              {"< Close >", kButtonClose}},
                             2);
    auto w = std::make_unique<kit::Window>(std::move(menu));
    w->set_look({0x70, 0x30, 0x47, 0x34, 113});
    w->frame.style = kit::Border::single;
    w->frame.title = "Choose One Item for PRINT";
    w->place(5, 10);
    w->special_keys = [](kit::Window& win, int key) { return form_navigation_keys(win, key); };
    // The window starts on < Go >, so the first entry, already highlighted, can be printed at
    // once.
    w->goto_field(go);
    ch.window = std::move(w);
}

void choose_entry(Chooser& ch) {
    // Picking a row prints nothing: the row is marked and the cursor moves to < Go >, which starts
    // the job.
    kit::Window* list = ch.window->field(ch.list).embedded.get();
    if (!list) return;
    highlight(*list, list->current());
    ch.window->goto_field("go");
}

// The one-item list of a DETAILS entry: its title, its all-records entry and its records' names.
struct DetailsList {
    const char* title;
    // This text is handed on as the chosen name, and print_details_item compares it with its own
    // literal. If the two spellings differ, it is looked up as a record name and every record is
    // missed.
    const char* all;
    std::vector<std::string> names;
};

template <class R> std::vector<std::string> record_names(R* head) {
    std::vector<std::string> names;
    for_each_record(head, [&](const R& r) { names.emplace_back(r.name); });
    return names;
}

DetailsList details_list(int item) {
    if (item == kPrintEquipmentDetails)
        return {"EQUIPMENT LIST", "-ALL EQUIPMENT-", record_names(Model.equipment_groups)};
    if (item == kPrintLaborDetails)
        return {"LABOR LIST", "-ALL LABOR-", record_names(Model.labor_groups)};
    // The remaining items, part details and operations/routings, both choose from the parts.
    return {"PART LIST", "-ALL PARTS-", record_names(Model.parts)};
}

std::unique_ptr<kit::Window> details_pick_list(const DetailsList& list) {
    kit::Menu entries;
    int row = 0;
    auto add = [&](const std::string& name) {
        char text[kNameSize + 8];
        // The name is padded to 20 characters and stored only as the row's text, so
        // print_details_menu has to clean it when reading it back.
        std::snprintf(text, sizeof text, "%-20s", name.c_str());
        entries.add_button(row++, 0, text, kButtonEntry);
    };
    add(list.all);
    for (const std::string& name : list.names)
        add(name);
    return make_pick_list(std::move(entries), list.title);
}

} // namespace

void print_details_menu(int item) {
    const DetailsList list = details_list(item);
    if (list.names.empty()) {
        format_message("Cannot choose item from %s\n There are not items to choose from.",
                       list.title);
        show_message(message_buffer);
        return;
    }
    // Matches the row highlighted at the start, so < Go > without a pick prints every record.
    std::string chosen = list.all;
    auto pick = details_pick_list(list);
    // The plain pointer is taken before the list is moved into the menu. The move hands over
    // ownership but leaves the list at its address, so inner can be used as long as the chooser
    // exists.
    kit::Window* inner = pick.get();
    highlight(*inner, 0);
    kit::Menu menu;
    menu.add_window(1, 2, std::move(pick), "list");
    const int width = menu.columns() + 5;
    auto chooser = open_chooser_window(std::move(menu), "Choose One Item for PRINT", width);
    if (!memory_ok()) {
        chooser->close();
        return;
    }
    for (;;) {
        chooser->paint(true);
        const int code = chooser->run();
        if (code == kButtonClose) break;
        if (code == kButtonPrintOptions) {
            printer_setup_dialog();
        } else if (code == kButtonGo) {
            // an aborted job ends the chooser
            if (!run_print_command([&] { print_details_item(item, chosen.c_str()); })) break;
        } else if (code == kButtonEntry && inner->current_field()) {
            char name[kNameSize];
            copy_text(name, inner->current_field()->text.c_str(), kNameSize);
            chosen = name_clean(name);
            highlight(*inner, inner->current());
            chooser->goto_field(std::string_view("go"));
        }
        // every other code, Esc among them, leaves the chooser as it is
    }
    chooser->close();
    kit::refresh();
}

// Opens the chooser for one menu code and stays in it until Close or Esc, so several jobs can be
// printed in a row. It returns the code it was given in every case, also when the menu is refused.
int show_print_menu(int menu_code) {
    const MenuKind* kind = menu_kind(menu_code);
    if (!kind || guard_refuses(menu_code)) return menu_code;
    // These two menus show no marks, so a choice of graphs left from an earlier menu has to be
    // replaced here.
    if (menu_code == 81 || menu_code == 82) PrintMenu.print_choice = kTables;
    Chooser ch;
    std::vector<kit::ListEntry> entries = list_entries(*kind);
    if (menu_code == 87 && entries.size() < 2) {
        show_message("There are no assembled parts \n Therefore ZOR cannot print Assembly Lead "
                     "Times");
        return menu_code;
    }
    // The first entry counts as chosen from the start, in step with the row that build_chooser
    // highlights.
    ch.chosen_item = entries.empty() ? 0 : entries.front().code;
    if (menu_code == 82 && !entries.empty()) ch.chosen_name = entries.front().name;
    ch.table_mark = tables_chosen();
    ch.graph_mark = graphs_chosen();
    if (!memory_ok()) return menu_code;
    build_chooser(ch, *kind);
    for (;;) {
        kit::show_check_boxes(*ch.window, "mark", [&](int code) {
            return code == kTables ? ch.table_mark : ch.graph_mark;
        });
        ch.window->paint(true);
        const int r = ch.window->run();
        if (r == kButtonEsc || r == kButtonClose) break;
        if (r == kTables) {
            ch.table_mark = !ch.table_mark;
        } else if (r == kGraphs) {
            ch.graph_mark = !ch.graph_mark;
        } else if (r == kBoth) {
            // Both sets the two marks and does not flip them, so pressing it twice changes nothing
            // more.
            ch.table_mark = ch.graph_mark = true;
        } else if (r == kButtonPrintOptions) {
            printer_setup_dialog();
        } else if (r == kButtonGo) {
            // The marks become the print choice only at < Go >. With both boxes empty the result
            // is tables, so a job always has something to make.
            PrintMenu.print_choice = ch.table_mark && ch.graph_mark ? kBoth
                                     : ch.graph_mark                ? kGraphs
                                                                    : kTables;
            if (menu_code == 82)
                print_whatif_changes(ch.chosen_name.c_str());
            else if (menu_code == 87)
                run_print_command([&] { print_assembly_time_job(ch.chosen_name.c_str()); });
            else
                run_print_item(ch.chosen_item);
        } else if (r == kButtonEntry && menu_code == 87) {
            kit::Window* list = ch.window->field(ch.list).embedded.get();
            if (list && list->current_field()) ch.chosen_name = list->current_field()->name;
            choose_entry(ch);
        } else if (r == kPrintAllAssemblies) {
            // Clearing the name drops an assembly picked earlier, so that the job covers all of
            // them again.
            ch.chosen_item = r;
            ch.chosen_name.clear();
            choose_entry(ch);
        } else if (r == kPrintWhatIfCase) {
            kit::Window* list = ch.window->field(ch.list).embedded.get();
            if (list && list->current_field()) {
                char name[kNameSize];
                copy_text(name, list->current_field()->name.c_str(), kNameSize);
                ch.chosen_name = name_clean(name);
            }
            choose_entry(ch);
        } else if (r == kPrintOperationsRoutings || r == kPrintPartDetails ||
                   r == kPrintEquipmentDetails || r == kPrintLaborDetails) {
            // A details entry opens its own chooser at once. chosen_item is left alone, so < Go >
            // in this window still prints the entry picked before.
            print_details_menu(r);
        } else if (r >= kPrintInputAll && r <= kPrintAllAssemblies) {
            // The range test stands last, so codes with their own handling never get here. A plain
            // entry is only remembered, and run_print_item prints it on < Go >.
            ch.chosen_item = r;
            choose_entry(ch);
        }
    }
    ch.window.reset();
    kit::refresh();
    return menu_code;
}

} // namespace zor
