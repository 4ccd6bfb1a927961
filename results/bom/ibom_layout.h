// The one layout of a bill-of-materials tree, shared by the tree screen and its printout: names
// 12 columns apart by level, the connectors before them, the bars of the pending branch columns
// and the marker after a part at the deepest level. Columns are those of the screen; the page
// adds one for its frame.
#pragma once

#include <string_view>
#include <vector>

#include "core/model/model.h"

namespace zor {

constexpr int kIbomLevelWidth = 12;
constexpr int kIbomNameWidth = 8;
constexpr int kIbomLevels = 5; // levels 0 to 4

inline int ibom_name_column(int level) {
    return kIbomLevelWidth * level;
}

// Where the tree goes: the screen's form or the printed page.
class IbomTreeSink {
  public:
    virtual ~IbomTreeSink() = default;
    // The part's name at `level`; `recurrence`: the root met again inside its own tree.
    virtual void put_name(int level, Part& part, bool recurrence) = 0;
    // Text (code page 437) at a screen column of the current line.
    virtual void put_text(int col, std::string_view text) = 0;
    // After a part at level 4 that has components.
    virtual void put_marker() = 0;
    // Leaves the current line for the next.
    virtual void next_line() = 0;
};

class IbomTreeLayout {
  public:
    explicit IbomTreeLayout(IbomTreeSink& sink) : sink_(sink) {}
    // The whole tree of `root` from level 0 on the current line: the pending columns and every
    // part's on-path mark cleared, the root's set.
    void draw_tree(Part& root);

  private:
    void draw(Part& part, int level);
    void pending_bars();
    void close_last_pending();

    IbomTreeSink& sink_;
    // The pending branch columns, and those opened while the current component is drawn (they
    // join the pending ones after it). A list of their own: a tree needs more than the seven
    // places of the column layout.
    std::vector<int> pending_, opened_;
};

// True for a component row the trees show a part for.
bool component_shown(const Component& c);

} // namespace zor
