// Calls from the evaluation into the screens of the shell and the result windows. The shell fills
// `Callbacks` at start-up; tests fill it with scripted answers. An unfilled screen entry answers
// Cancel Run (1007), every other unfilled entry does nothing.
//
// The screens follow the run-status protocol: they return the run status they leave behind,
// 1036 when the user mended the data and the step is to be repeated (Restart Run), 1007 when the
// run is to be abandoned (Cancel Run). The open_* wrappers below store that answer in
// Program.run.run_status, so a screen may also set it itself and return it.
#pragma once

#include <functional>

namespace zor {

struct Part;

struct ShellCallbacks {
    // Data screens opened by the checks of a run.
    std::function<int()> open_part_list;           // PART LIST (transfer batches, lot sizes)
    std::function<int()> open_equipment_list;      // EQUIPMENT GROUP LIST (MTTF)
    std::function<int(Part*)> open_routing_screen; // routing screen of the part
    std::function<int()> open_ibom_tree;           // bill-of-materials tree (cycles)

    // The "RECALC. NEEDED" indicator and the menu states.
    std::function<void()> show_recalc_needed;
    std::function<void()> clear_recalc_needed;
    std::function<void(int state)> set_main_menu_state;

    // The closing step of a run.
    std::function<void()> repaint_screen;
    std::function<void(int state)> show_utilization_graph; // 0 labor, 1 equipment
    std::function<void(const char* text)> show_completion_notice;
};

extern ShellCallbacks Callbacks;

// Empties every entry (tests call it between cases).
void reset_callbacks();

// Wrappers the core calls. The screen wrappers set and return Program.run.run_status.
int open_part_list_screen();
int open_equipment_list_screen();
int open_routing_screen(Part* part);
int open_ibom_tree_screen();
void request_recalc_indicator();
// Marks the results current (results_calculated 1) and closes the indicator.
void mark_results_current();
void request_main_menu_state(int state);
void request_screen_repaint();
void request_utilization_graph(int state);
// Without a shell entry the notice goes to the message box.
void request_completion_notice(const char* text);

} // namespace zor
