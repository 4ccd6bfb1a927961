/*
 * Holds the shared Bom and restores its header defaults on reset.
 */
#include "results/bom/bom_state.h"

namespace zor {

BomState Bom;

void reset_bom_state() {
    Bom = BomState{};
}

} // namespace zor
