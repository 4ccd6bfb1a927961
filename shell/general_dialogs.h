// The EDIT dialogs of the model's general data: MODEL TITLE, TIME (time units, operating-time
// ratios, utilization limit, variabilities) and the ADVANCED FEATURES FLAG.
#pragma once

#include <string>

#include "core/model/model.h"
#include "shell/base/button_codes.h"

namespace zor::kit {
class Window;
}

namespace zor {

// The TIME dialog's copies of the general data, edited while it is open.
struct TimeWork {
    char unit[3][kNameSize] = {}; // operation time unit, flow time unit, demand period
    float MTOT1 = 1, MTOT2 = 1;
    float utilization_limit = 95;
    float arrival_variability = 30, labor_variability = 30, equipment_variability = 30;
    char ratio_label[2][22] = {}; // "HOURs per DAY"
};

struct GeneralDialogState {
    // The unit names as last stored by the keys of the TIME dialog, from which the ratio labels
    // are rebuilt.
    char saved_unit_names[3][kNameSize] = {};
    TimeWork time;
};
extern GeneralDialogState GeneralDialogs;

void edit_model_title();
void edit_time_data();
void edit_advanced_features_flag();

// The TIME dialog's special-key function; 1 when it used the key.
int time_dialog_keys(kit::Window& window, int key);

// Rebuilds both ratio labels from saved_unit_names.
void build_ratio_labels(TimeWork& work, const char (&units)[3][kNameSize]);

// The help of a range list such as "(1.0,)": " Numeric Field \n  Allowable Values:\n" and one
// line per pair.
std::string range_help_text(const std::string& ranges);

} // namespace zor
