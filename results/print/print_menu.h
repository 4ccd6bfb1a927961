// The PRINT menu's chooser and its print jobs: each job opens the current printer, prints its
// pages into a job that is delivered only when it ends, and is stopped cleanly by an abort key
// or a fatal condition of the print layer.
#pragma once

#include <functional>
#include <string>

namespace zor {

// PrintItem: the entries of the print choosers.
enum PrintItem : int {
    kPrintInputAll = 2140,
    kPrintTimeData = 2141,
    kPrintLaborData = 2142,
    kPrintEquipmentData = 2143,
    kPrintPartData = 2144,
    kPrintOperationsRoutings = 2145,
    kPrintIbomData = 2146,
    kPrintSummaries = 2150,
    kPrintAllDetails = 2151,
    kPrintPartSummary = 2152,
    kPrintPartDetails = 2156,
    kPrintEquipmentSummary = 2157,
    kPrintEquipmentDetails = 2160,
    kPrintLaborSummary = 2161,
    kPrintLaborDetails = 2164,
    kPrintWhatIfCase = 2170,
    kPrintAllAssemblies = 2171,
};

// PrintChoice: 1008 tables only, 1009 graphs only, 1017 both.
struct PrintMenuState {
    int print_choice = 1008;
    int print_trap = 0;
    // The body of the what-if change print; empty: the page is not part of the program yet.
    std::function<void(const char* case_name)> whatif_changes_body;
};
extern PrintMenuState PrintMenu;

void reset_print_menu_state();

// The chooser of a PRINT command (81 to 87); returns the code.
int show_print_menu(int menu_code);

// The job wrapper around a body; true when the pages were delivered.
bool run_print_command(const std::function<void()>& body);

// Runs the job of a chooser entry as Go does.
void run_print_item(int item);
// The pages of a chooser entry's job, inside an open job.
void print_item_pages(int item);
// The pages of a DETAILS entry (2145, 2156, 2160, 2164) for the record of that name, or for every
// record with the list's all-records name ("-ALL PARTS-", "-ALL EQUIPMENT-", "-ALL LABOR-").
void print_details_item(int item, const char* name);
// The one-item chooser of a DETAILS entry: Go prints for the chosen record or for all of them.
void print_details_menu(int item);
// Prints the changes of a what-if case, making it current for the job and switching back.
void print_whatif_changes(const char* case_name);

} // namespace zor
