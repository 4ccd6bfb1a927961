// layer_check ROOT [PENDING]: checks the layer order over every #include "..." below ROOT; exit
// status 1 with one line per include in the wrong place (and per pending entry that no longer
// names one).
#include <cstdio>

#include "layer_rules.h"

int main(int argc, char** argv) {
    using namespace zor::layers;
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: layer_check ROOT [PENDING]\n");
        return 2;
    }
    std::vector<Violation> found = check_tree(argv[1]);
    std::vector<Pending> stale;
    if (argc == 3) stale = drop_pending(found, read_pending(argv[2]));
    for (const Violation& v : found)
        std::printf("%s:%d: #include \"%s\" breaks the layer order: %s\n", v.file.c_str(), v.line,
                    v.include.c_str(), v.rule.c_str());
    for (const Pending& p : stale)
        std::printf("%s: no longer includes \"%s\": drop it from the pending list\n",
                    p.file.c_str(), p.include.c_str());
    if (!found.empty() || !stale.empty()) return 1;
    std::printf("layer order kept\n");
    return 0;
}
