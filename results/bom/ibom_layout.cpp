/*
 * Draws a part's component tree into a sink, keeping a first component on its parent's line and
 * starting a new line for each later one. A branch column waits in opened_ while the component
 * beside it is drawn, then moves to pending_, which repeats it as a bar on the lines below. Only
 * the root is marked as on the path, so a cycle that misses the root ends at the level limit.
 */
#include "results/bom/ibom_layout.h"

namespace zor {

namespace {

constexpr std::string_view kOnlyConnector = "\xC4\xC4\xC4\xC4";  // ────
constexpr std::string_view kFirstConnector = "\xC4\xC4\xC2\xC4"; // ──┬─
constexpr std::string_view kMiddleConnector = "  \xC3\xC4";      //   ├─
constexpr std::string_view kLastConnector = "  \xC0\xC4";        //   └─
constexpr std::string_view kBar = "\xB3";                        // │

// The third character of a connector: at level 1 the name starts at 12, the connector at 8 and the
// branch at 10.
int branch_column(int level) {
    return ibom_name_column(level) - 2;
}

int connector_column(int level) {
    return ibom_name_column(level) - 4;
}

} // namespace

bool component_shown(const Component& c) {
    return is_live_mark(c.mark) && c.part && is_live_mark(c.part->mark);
}

void IbomTreeLayout::draw_tree(Part& root) {
    pending_.clear();
    opened_.clear();
    for (Part* p = Model.parts ? Model.parts->next : nullptr; p; p = p->next)
        p->ibom_on_path = 0;
    root.ibom_on_path = 1;
    draw(root, 0);
}

void IbomTreeLayout::pending_bars() {
    for (int col : pending_)
        sink_.put_text(col, kBar);
}

void IbomTreeLayout::close_last_pending() {
    if (!pending_.empty()) pending_.pop_back();
}

void IbomTreeLayout::draw(Part& part, int level) {
    if (part.ibom_on_path == 1 && level != 0) {
        sink_.put_name(level, part, true);
        return;
    }
    sink_.put_name(level, part, false);
    ++level;
    if (level >= kIbomLevels) {
        if (part.components) sink_.put_marker();
        return;
    }
    int i = 0;
    for (Component* c = part.components; c; c = c->next, ++i) {
        const bool next = c->next != nullptr;
        pending_bars();
        if (i == 0 && !next) {
            sink_.put_text(connector_column(level), kOnlyConnector);
        } else if (i == 0) {
            sink_.put_text(connector_column(level), kFirstConnector);
            // Not pending yet, because the component's own pending_bars call on this line would
            // overwrite the tee with a bar.
            opened_.push_back(branch_column(level));
        } else if (next) {
            sink_.put_text(connector_column(level), kMiddleConnector);
            close_last_pending();
            opened_.push_back(branch_column(level));
        } else {
            sink_.put_text(connector_column(level), kLastConnector);
            close_last_pending();
        }
        if (component_shown(*c)) draw(*c->part, level);
        // A lone component ends no line, so a chain of single components stays on one line.
        if (i > 0 || next) {
            sink_.next_line();
            pending_bars();
        }
        pending_.insert(pending_.end(), opened_.begin(), opened_.end());
        opened_.clear();
    }
}

} // namespace zor
