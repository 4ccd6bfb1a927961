/*
 * Walks an assembly's tree depth first to find its longest chain of flow times, then walks it
 * again to record the nodes on such a chain. The second walk starts from the total the first one
 * found, so compute_assembly_times runs them in that order. Results go to the shared Bom, which
 * the lookups and time-line helpers read. The AssemblyPath carried down the recursion ends a
 * branch where a part comes up again below itself.
 */
#include "results/bom/assembly_walk.h"

#include <algorithm>

#include "results/bom/ibom_layout.h"
#include "shell/base/format.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"

namespace zor {

namespace {

constexpr int kBaseFlowTime = 5; // Part.flow_time in the base block
constexpr double kCriticalRest = 1e-6;

void lead_time_walk(Part& part, double so_far, BomCase which, double& best, AssemblyPath& path) {
    const double t = so_far + part_flow_time(part, which);
    if (t > best) best = t;
    // Asked before enter: once the part is on the path, components_of returns nothing and the walk
    // would stop here.
    const std::vector<Part*> below = path.components_of(part);
    path.enter(part);
    for (Part* c : below)
        lead_time_walk(*c, t, which, best, path);
    path.leave();
}

// Uses up the lead time on the way down; a leaf is critical when nothing is left. For an assembly
// of 2 over leaves of 3 and 5 the lead time is 7 and the leaves end with 2 and 0, so nodes 2 and 0
// are listed.
int critical_walk(Part& part, double remainder, BomCase which, AssemblyPath& path) {
    const int number = ++Bom.node_counter;
    const double rest = remainder - part_flow_time(part, which);
    const std::vector<Part*> below = path.components_of(part);
    if (below.empty()) {
        // Repeated subtraction of doubles may miss exact zero, hence the tolerance.
        if (rest >= kCriticalRest) return 0;
        add_critical_path_index(number, which);
        return 1;
    }
    path.enter(part);
    int on_path = 0;
    for (Part* c : below)
        if (critical_walk(*c, rest, which, path) == 1) {
            add_critical_path_index(number, which);
            on_path = 1;
        }
    path.leave();
    return on_path;
}

} // namespace

std::vector<Part*> AssemblyPath::components_of(const Part& part) const {
    std::vector<Part*> out;
    if (std::find(parts_.begin(), parts_.end(), &part) != parts_.end()) return out;
    for (Component* c = part.components; c; c = c->next)
        if (component_shown(*c)) out.push_back(c->part);
    return out;
}

double part_flow_time(const Part& part, BomCase which) {
    return which == kBaseCase ? part.base[kBaseFlowTime] : part.flow_time;
}

void find_assembly_lead_time(Part& part, double so_far) {
    AssemblyPath path;
    lead_time_walk(part, so_far, kCurrentCase, Bom.assembly_lead_time, path);
}

void find_base_assembly_lead_time(Part& part, double so_far) {
    AssemblyPath path;
    lead_time_walk(part, so_far, kBaseCase, Bom.base_assembly_lead_time, path);
}

int mark_critical_path(Part& part, double remainder, BomCase which) {
    AssemblyPath path;
    return critical_walk(part, remainder, which, path);
}

// Appends to the critical-path lists without emptying them, so they must be empty on entry.
void compute_assembly_times(Part& assembly) {
    Bom.assembly_lead_time = 0.0;
    find_assembly_lead_time(assembly, 0.0);
    Bom.base_assembly_lead_time = 0.0;
    if (Program.whatif_mode == 1) find_base_assembly_lead_time(assembly, 0.0);
    // The longer case sets the scale, so bars of both cases can be compared.
    Bom.time_line_scale =
        static_cast<float>(std::max(Bom.assembly_lead_time, Bom.base_assembly_lead_time));
    Bom.node_counter = -1;
    mark_critical_path(assembly, Bom.assembly_lead_time, kCurrentCase);
    if (Program.whatif_mode == 1) {
        // Restarting the count gives a node the same number in both lists.
        Bom.node_counter = -1;
        mark_critical_path(assembly, Bom.base_assembly_lead_time, kBaseCase);
    }
}

void add_critical_path_index(int number, BomCase which) {
    Bom.critical_path[which].push_back(number);
}

void free_index_list(CriticalPathList& list) {
    list.clear();
    list.shrink_to_fit();
}

bool in_critical_path(int number, BomCase which) {
    const CriticalPathList& l = Bom.critical_path[which];
    return std::find(l.begin(), l.end(), number) != l.end();
}

int is_on_critical_path(int number) {
    return in_critical_path(number, Program.display_mode == 1 ? kCurrentCase : kBaseCase) ? 1 : 0;
}

double start_time(double end, double own) {
    return std::max(end - own, 0.0);
}

float shown_start(double start) {
    return start < 0.0001 ? 0.0f : static_cast<float>(start);
}

int time_line_cells(double flow) {
    if (Bom.time_line_scale == 0.0f) return 0;
    // With 80 columns the full scale is 65 cells, so a flow of 4 on a scale of 10 takes 26.
    return round_to_whole(static_cast<double>(Layout.screen_columns - kTimeLineBarArea) * flow /
                          static_cast<double>(Bom.time_line_scale));
}

bool is_assembly(const Part& part) {
    return is_live_mark(part.mark) && part.components != nullptr;
}

} // namespace zor
