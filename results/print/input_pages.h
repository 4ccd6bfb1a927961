// The printed lists of the model's input data besides TIME  DATA: the labor, equipment and part
// data lists, a part's operation assignments and routing, and the bill-of-materials data.
#pragma once

#include "core/model/model.h"

namespace zor {

void print_labor_data_list();
void print_equipment_data_list();
void print_part_data_list();
void print_op_assignment_data(const Part& part);
void print_routing_data(const Part& part);
void print_ibom_data();

} // namespace zor
