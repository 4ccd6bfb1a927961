/*
 * Passes requests of the core on to the entries of the one global `Callbacks` and copes with those
 * that are empty. Screen requests leave their answer in Program.run.run_status and return it; the
 * others return nothing. Program is updated before the shell is called, so its state is right even
 * without a shell.
 */
#include "core/model/callbacks.h"

#include "core/model/run_state.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor {

ShellCallbacks Callbacks;

void reset_callbacks() {
    Callbacks = ShellCallbacks{};
}

namespace {

// A screen that is not there cannot mend anything: the run is cancelled.
int run_screen(const std::function<int()>& screen) {
    // Calling an empty std::function would throw, hence the test.
    Program.run.run_status = screen ? screen() : kRunCancel;
    return Program.run.run_status;
}

} // namespace

int open_part_list_screen() {
    return run_screen(Callbacks.open_part_list);
}

int open_equipment_list_screen() {
    return run_screen(Callbacks.open_equipment_list);
}

int open_routing_screen(Part* part) {
    // The lambda below is never empty, so run_screen could not notice a missing entry; it is
    // tested here and an empty function passed on.
    if (!Callbacks.open_routing_screen) return run_screen({});
    return run_screen([part] { return Callbacks.open_routing_screen(part); });
}

int open_ibom_tree_screen() {
    return run_screen(Callbacks.open_ibom_tree);
}

void request_recalc_indicator() {
    if (Callbacks.show_recalc_needed) Callbacks.show_recalc_needed();
}

void mark_results_current() {
    Program.results_calculated = 1;
    if (Callbacks.clear_recalc_needed) Callbacks.clear_recalc_needed();
}

void request_main_menu_state(int state) {
    Program.main_menu_state = state;
    if (Callbacks.set_main_menu_state) Callbacks.set_main_menu_state(state);
}

void request_screen_repaint() {
    if (Callbacks.repaint_screen) Callbacks.repaint_screen();
}

void request_utilization_graph(int state) {
    if (Callbacks.show_utilization_graph) Callbacks.show_utilization_graph(state);
}

void request_completion_notice(const char* text) {
    if (Callbacks.show_completion_notice)
        Callbacks.show_completion_notice(text);
    else
        show_message(text);
}

} // namespace zor
