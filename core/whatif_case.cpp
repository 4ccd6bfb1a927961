/*
 * Allocates zero-filled case records with calloc and releases them with free, walking a case's
 * change list item by item.
 */
#include "core/whatif_case.h"

#include <cstdlib>

namespace zor {

WhatIfState WhatIf;

WhatIfCase* allocate_whatif_case() {
    return static_cast<WhatIfCase*>(std::calloc(1, sizeof(WhatIfCase)));
}

void free_change_list(WhatIfItem* items) {
    while (items) {
        // Read before the free, because the item must not be touched afterwards.
        WhatIfItem* next = items->next;
        std::free(items);
        items = next;
    }
}

void free_whatif_case(WhatIfCase* c) {
    if (!c) return;
    free_change_list(c->items);
    std::free(c);
}

} // namespace zor
