// make_model: writes a generated benchmark model as an own ASCII model file (inputs only), for
// timing zor_batch on it.
//
//   make_model random PARTS GROUPS OUT     2,000 x 15 operations on GROUPS equipment groups
//   make_model long OPERATIONS OUT         200 parts of OPERATIONS operations each
#include "bench/generated_models.h"

#include "core/files/model_file.h"
#include "core/model/file_state.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    using namespace zor;
    bench::ModelShape shape;
    const char* out = nullptr;
    if (argc == 5 && std::strcmp(argv[1], "random") == 0) {
        shape = bench::random_routing_shape(std::atoi(argv[2]), std::atoi(argv[3]));
        out = argv[4];
    } else if (argc == 4 && std::strcmp(argv[1], "long") == 0) {
        shape = bench::long_routing_shape(std::atoi(argv[2]));
        out = argv[3];
    } else {
        std::fputs("usage: make_model random PARTS GROUPS OUT | make_model long OPERATIONS OUT\n",
                   stderr);
        return 2;
    }
    reset_program_state();
    reset_file_state();
    reset_memory_guard();
    memory_guard.probe = [] { return 1LL << 40; };
    message_hooks.on_message = [](std::string_view text) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    };
    create_empty_model_lists();
    bench::build_generated_model(shape);
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", out);
    return save_model_file(kFamilyOwn, kEncodingAscii, kContentInputs) == 1 ? 0 : 1;
}
