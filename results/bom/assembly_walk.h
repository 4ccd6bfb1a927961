// The walks over an assembly's tree that the lead-time views and their printout share: the
// lead times, the critical path and its node numbers, and the component lists the row writers
// follow. A part already on the path from the assembly down to it is a leaf in every walk (the
// component screen can make a cycle after a run), so every walk numbers the nodes alike.
#pragma once

#include <vector>

#include "core/model/model.h"
#include "results/bom/bom_state.h"

namespace zor {

// The parts from the assembly down to the one being visited.
class AssemblyPath {
  public:
    // The components a walk visits below `part`: none when it is already on the path.
    std::vector<Part*> components_of(const Part& part) const;
    void enter(const Part& part) { parts_.push_back(&part); }
    void leave() { parts_.pop_back(); }

  private:
    std::vector<const Part*> parts_;
};

// The flow time a case counts for a part (the base copy for the base case).
double part_flow_time(const Part& part, BomCase which);

// Raise Bom.assembly_lead_time / Bom.base_assembly_lead_time to the longest chain below `part`.
void find_assembly_lead_time(Part& part, double so_far);
void find_base_assembly_lead_time(Part& part, double so_far);

// Adds the node numbers of every part on a longest chain to the case's list; 1 when `part` lies
// on one. Takes its node number from Bom.node_counter.
int mark_critical_path(Part& part, double remainder, BomCase which);

// Both lead times of `assembly` (the base one in a what-if case), the time-line scale and both
// critical-path lists.
void compute_assembly_times(Part& assembly);

void add_critical_path_index(int number, BomCase which);
void free_index_list(CriticalPathList& list);
// 1 when `number` is in the list that Program.display_mode selects (1 the current case, 0 the
// base case).
int is_on_critical_path(int number);
bool in_critical_path(int number, BomCase which);

// START of a part whose END is `end`: never below 0.
double start_time(double end, double own);
// A START shown: 0 below 0.0001.
float shown_start(double start);

// The cells of a time-line segment of `flow` on the scale: 0 for a scale of 0.
int time_line_cells(double flow);
constexpr int kTimeLineBarArea = 15; // screen columns less this are the full scale

// True for a part that has component rows.
bool is_assembly(const Part& part);

// Frees both critical-path lists however the step that filled them ends.
struct CriticalPathsHeld {
    CriticalPathsHeld() = default;
    CriticalPathsHeld(const CriticalPathsHeld&) = delete;
    CriticalPathsHeld& operator=(const CriticalPathsHeld&) = delete;
    ~CriticalPathsHeld() {
        for (CriticalPathList& l : Bom.critical_path)
            free_index_list(l);
    }
};

} // namespace zor
