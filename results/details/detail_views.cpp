#include "results/details/detail_views.h"

#include <string>

#include "shell/base/messages.h"

namespace zor {

// Until the views are built, each says so.
namespace {
void not_yet(const char* view) {
    std::string text = std::string(" ") + view + " \n is not available yet.";
    show_message(text.c_str());
}
} // namespace

void show_equipment_details_table(EquipmentGroup*, int) {
    not_yet("EQUIPMENT DETAILS");
}
void show_equipment_details_graph(EquipmentGroup*, int) {
    not_yet("EQUIPMENT DETAILS");
}
void show_equipment_details_comparison(const char*, int) {
    not_yet("EQUIPMENT DETAILS");
}
void show_labor_details_table(LaborGroup*) {
    not_yet("LABOR DETAILS");
}
void show_labor_details_graph(LaborGroup*, const char*) {
    not_yet("LABOR DETAILS");
}
void show_labor_details_comparison(const char*, const char*) {
    not_yet("LABOR DETAILS");
}
void show_part_details_table(Part*, int) {
    not_yet("PART DETAILS");
}
void show_part_details_graph(Part*, int) {
    not_yet("PART DETAILS");
}
void show_part_details_comparison(const char*, int) {
    not_yet("PART DETAILS");
}

} // namespace zor
