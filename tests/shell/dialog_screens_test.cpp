// Golden screens of the dialogs: text and attributes of the whole screen as each dialog first
// waits for a key, in colour and on a monochrome display. ZOR_UPDATE_GOLDEN=1 writes them anew.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/eval/evaluate.h"
#include "core/whatif/whatif_case.h"
#include "core/whatif/whatif_commands.h"
#include "shell/file_commands.h"
#include "shell/general_dialogs.h"
#include "shell/screens/list_screens.h"
#include "shell/screens/screen_state.h"
#include "shell_fixture.h"

namespace zor::test {
namespace {

struct DialogCase {
    const char* name;
    std::function<void()> open;
    // Keys played before the capture, to reach a dialog that a screen opens.
    std::initializer_list<int> lead = {};
};

// A small model for the data screens: two labor groups, two machines, two parts.
void screen_model(float demand_factor = 1.0f) {
    reset_screen_state();
    LaborGroup* crew = add_labor_group("CREW", kMarkBase, "");
    crew->number_in_group = 3;
    crew->pct_unavailable = 12.5f;
    add_labor_group("FITTERS", kMarkBase, "");
    EquipmentGroup* lathe = add_equipment_group("LATHE", "CREW", kMarkBase, "");
    lathe->mttf = 100.5f;
    lathe->mttr = 2.25f;
    add_equipment_group("SAW", "", kMarkBase, "");
    char bracket[kNameSize] = "BRACKET", bolt[kNameSize] = "BOLT";
    Part* p = add_part(bracket, kMarkBase, "");
    p->demand = 100;
    p->lot_size = 10;
    add_part(bolt, kMarkBase, "")->demand_factor = demand_factor;
}

using kit::key::enter;
using kit::key::tab;
using kit::key::up;

const DialogCase kDialogs[] = {
    {"model_title", [] { edit_model_title(); }},
    {"time", [] { edit_time_data(); }},
    {"advanced_flag", [] { edit_advanced_features_flag(); }},
    {"file_format", [] { choose_file_format("Save Model", "M.TXT"); }},
    {"file_dialog", [] { choose_model_file("Load Old Model"); }},
    {"message", [] { show_message("ERROR: #(1) \n A message "); }},
    {"yes_no", [] { ask_yes_no("QUESTION", " Go on? ", " Really "); }},
    {"leave_screen", [] { confirm_leave_screen(); }},
    {"status_window",
     [] {
         open_status_window(" WORKING ON IT ", 2, 20);
         kit::refresh();
         kit::read_key();
         close_status_window();
     }},
    {"notice_window",
     [] {
         open_notice_window(" A notice ");
         kit::read_key();
         close_notice_window();
     }},
    {"continue_suspend_ignore",
     [] { ask_continue_suspend_ignore("OPERATION TIMES", " A warning \n"); }},
    {"whatif_save_list", [] { whatif_list_dialog("SAVE WHAT-IF"); }},
    {"whatif_save_question",
     [] {
         WhatIf.whatif_unsaved = 1;
         ask_save_current_whatif();
         WhatIf.whatif_unsaved = 0;
     }},
    {"labor_list",
     [] {
         screen_model();
         edit_labor_group_list();
     }},
    {"equipment_list",
     [] {
         screen_model();
         edit_equipment_group_list();
     }},
    {"part_list_narrowed",
     [] {
         screen_model();
         edit_part_list();
     }},
    {"part_list_factors",
     [] {
         screen_model(2.0f);
         edit_part_list();
     }},
    {"empty_list_prompt", [] { edit_labor_group_list(); }},
    {"name_dialog",
     [] {
         screen_model();
         edit_labor_group_list();
     },
     {up, enter}},
    {"picker",
     [] {
         screen_model();
         edit_equipment_group_list();
     },
     {up, up, tab, tab, tab, tab, tab, '?'}},
};

class DialogScreens : public ShellTest,
                      public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(DialogScreens, LookAsBefore) {
    const auto [index, monochrome] = GetParam();
    const DialogCase& dialog = kDialogs[index];
    expect_script_used = false;
    if (monochrome) {
        // start-up again on a two-colour display
        close_shell_windows();
        display.colour_count = 2;
        ASSERT_TRUE(start_screen(display));
    }
    // The dialog itself runs on the screen; the questions it asks once it is captured are
    // answered at once.
    bool captured = false;
    message_hooks.answer = [&captured](std::string_view, int) { return captured ? 1 : -1; };
    Model.general.model_title[0] = 'M';
    // The same date and no clock on every run.
    kit::set_idle_hook({});
    Startup.clock_window.reset();
    std::snprintf(Startup.date_text, sizeof Startup.date_text, "06/15/1993");
    repaint_background_window();
    display.keys(dialog.lead);
    display.capture();
    display.then([&captured] { captured = true; });
    dialog.open();
    ASSERT_FALSE(display.captures.empty());
    expect_golden_screen(std::string(dialog.name) + (monochrome ? "_mono" : ""),
                         display.captures[0]);
}

INSTANTIATE_TEST_SUITE_P(All, DialogScreens,
                         ::testing::Combine(::testing::Range(0,
                                                             static_cast<int>(std::size(kDialogs))),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(kDialogs[std::get<0>(info.param)].name) +
                                    (std::get<1>(info.param) ? "_mono" : "_colour");
                         });

} // namespace
} // namespace zor::test
