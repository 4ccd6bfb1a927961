// Seeded random mutations of a binary model file against the binary reader. Every file must
// either load into a model whose links all point to live records of the right lists, and which
// saves and loads again unchanged, or be refused leaving a cleared model. Run under the
// sanitizers as well: a read past the data or a leak of a refused file fails there.
//
//   fuzz_binary [--seed N] [--iterations N] [--seconds S]
#include "core/files/binary_file.h"
#include "core/model/core_hooks.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/whatif/whatif_case.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unordered_set>

#include <unistd.h>

#include "fuzz_common.h"

namespace {

using namespace zor;
using fuzz::in_list;
namespace fs = std::filesystem;
using Bytes = std::string;

// Set in main before the first write_model or load, since both build their paths from it.
fs::path work_dir;

Bytes read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Returns the model in memory as the bytes the binary writer gives. The writer's stream is
// Files.output_file, which must be closed before read_all so that buffered bytes reach the disk.
// If the file cannot be opened the program exits with 2.
Bytes write_model() {
    fs::path path = work_dir / "written.zor";
    Files.output_file = std::fopen(path.c_str(), "wb");
    if (!Files.output_file) {
        std::perror("fuzz_binary: cannot write");
        std::exit(2);
    }
    binary_write_model();
    std::fclose(Files.output_file);
    Files.output_file = nullptr;
    return read_all(path);
}

int load(const Bytes& bytes) {
    fs::path path = work_dir / "read.zor";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the reader is called.
    std::ofstream(path, std::ios::binary) << bytes;
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", path.c_str());
    return binary_read_model();
}

// Lets main compare two saved models without regard to letter case. The cast to unsigned char is
// needed because toupper is undefined for negative char values.
Bytes upper(Bytes b) {
    for (char& c : b)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return b;
}

Part* new_part(const char* name) {
    char text[kNameSize];
    std::snprintf(text, sizeof text, "%s", name);
    return add_part(text, kMarkBase, "");
}

// A plant with every kind of record and link, so that mutations reach every reader.
void build_plant() {
    add_labor_group("WELDERS", kMarkBase, "");
    add_labor_group("FITTERS", kMarkBase, "");
    add_equipment_group("WELDER", "WELDERS", kMarkBase, "");
    add_equipment_group("SAW", "FITTERS", kMarkBase, "");
    // This group names no labor group, whereas the two above do, so the seed file holds both
    // forms.
    add_equipment_group("PRESS", "", kMarkBase, "");
    const char* parts[] = {"GEAR", "SHAFT", "BOX"};
    for (const char* name : parts) {
        Part* p = new_part(name);
        p->demand = 10;
        // OP10 gets two rows on different equipment, so one operation name occurs twice within a
        // part.
        add_operation_row("OP10", "WELDER", p, kMarkBase, "");
        add_operation_row("OP10", "SAW", p, kMarkBase, "");
        add_operation_row("OP20", "PRESS", p, kMarkBase, "OP10");
        add_routing_step("DOCK", "OP10", p, kMarkBase, "");
        add_routing_step("OP10", "OP20", p, kMarkBase, "DOCK");
        add_routing_step("OP20", "STOCK", p, kMarkBase, "OP10");
    }
    char box[] = "BOX";
    // Components come after the loop because they refer to parts by name, and GEAR, SHAFT and BOX
    // must all exist by then.
    Part* assembly = find_part(box);
    add_component("GEAR", assembly, kMarkBase, "")->units_per_assembly = 2;
    add_component("SHAFT", assembly, kMarkBase, "")->units_per_assembly = 1;
}

// What a loaded model must hold: every link set and pointing into its own list, marks 0.
const char* broken_link() {
    for (const LaborGroup* g = Model.labor_groups; g; g = g->next)
        if (g->mark != kMarkBase || g->old_name) return "labor mark";
    for (const EquipmentGroup* g = Model.equipment_groups; g; g = g->next) {
        if (g->mark != kMarkBase || g->old_name) return "equipment mark";
        // in_list starts at the head record, so a link to the list's sentinel passes as well; a
        // null link or one to a record outside the list fails.
        if (!in_list(Model.labor_groups, g->labor)) return "equipment labor";
    }
    for (const Part* p = Model.parts; p; p = p->next) {
        if (p->mark != kMarkBase || p->old_name || p->needs_solve != 1) return "part fields";
        for (const OpAssignment* r = p->ops; r; r = r->next) {
            if (r->mark != kMarkBase || r->old_name) return "row mark";
            if (!in_list(Model.equipment_groups, r->equipment)) return "row equipment";
            // The name must have its terminator within kNameSize bytes, or string functions would
            // run on into the next field.
            if (std::memchr(r->name, 0, kNameSize) == nullptr) return "row name";
        }
        for (const RoutingStep* s = p->routing; s; s = s->next) {
            if (s->mark != kMarkBase) return "step mark";
            // Both ends are looked up in this part's own rows, so a step that points to another
            // part's row is a fault.
            if (!in_list(p->ops, s->from) || !in_list(p->ops, s->to)) return "step rows";
        }
        for (const Component* c = p->components; c; c = c->next) {
            if (c->mark != kMarkBase) return "component mark";
            if (!in_list(Model.parts, c->part)) return "component part";
        }
    }
    return nullptr;
}

// An empty model keeps the head record of each list, so the test is that no head has a successor.
// It also requires that the refused reading left no input file open.
bool cleared() {
    return Model.labor_groups->next == nullptr && Model.equipment_groups->next == nullptr &&
           Model.parts->next == nullptr && WhatIf.case_list->next == nullptr &&
           Files.input_file == nullptr;
}

// Stores v low byte first and stops at the end of the data, so the size never changes. For example
// 1000000 (0x000F4240) becomes 40 42 0F 00, and two bytes before the end just 40 42 are written.
void put_int(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4 && at + i < b.size(); ++i)
        b[at + i] = static_cast<char>(v >> (8 * i));
}

void mutate(Bytes& b, std::mt19937& rng) {
    // Gives a number from 0 to n - 1. For n = 0 it gives 0, as n - 1 would wrap round to the
    // largest size_t.
    auto pick = [&rng](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n ? n - 1 : 0)(rng);
    };
    static const std::uint32_t interesting[] = {0,          1,          2,  3,          4,
                                                0xFFFFFFFF, 0x7FFFFFFF, 20, 0x80000000, 1000000};
    static const char* texts[] = {"DONE", "WHATIF", " ", "GEAR", "OP10", "WELDERS", "SAW", "X"};
    int n = 1 + static_cast<int>(pick(4));
    // One to four mutations are applied in turn. A cut or a dropped piece can leave nothing, and
    // the loop then stops because the cases index into b.
    for (int i = 0; i < n && !b.empty(); ++i) {
        switch (pick(9)) {
        case 0: // flip a bit
            b[pick(b.size())] ^= static_cast<char>(1 << pick(8));
            break;
        case 1: // a random byte
            b[pick(b.size())] = static_cast<char>(pick(256));
            break;
        case 2: // an interesting number, on a 4-byte boundary as every count is
            // Clearing the two low bits rounds the offset down to a multiple of 4, so 14 becomes
            // 12.
            put_int(b, pick(b.size()) & ~std::size_t{3}, interesting[pick(std::size(interesting))]);
            break;
        case 3: // a count nudged by one
        {
            std::size_t at = pick(b.size()) & ~std::size_t{3};
            if (at + 4 <= b.size()) {
                std::uint32_t v;
                std::memcpy(&v, b.data() + at, 4);
                // Adding 0xFFFFFFFF wraps round and so subtracts one: 5 becomes 4, and 0 becomes
                // 0xFFFFFFFF.
                put_int(b, at, v + (pick(2) ? 1u : 0xFFFFFFFFu));
            }
            break;
        }
        case 4: // cut the file
            b.resize(pick(b.size()));
            break;
        case 5: // drop a piece
        {
            std::size_t at = pick(b.size());
            b.erase(at, 1 + pick(64));
            break;
        }
        case 6: // repeat a piece
        {
            std::size_t at = pick(b.size());
            // substr makes a copy first, so inserting into the same string is well defined. Near
            // the end the piece is simply shorter.
            b.insert(at, b.substr(at, 1 + pick(300)));
            break;
        }
        case 7: // a name or a marker where another field was
        {
            std::size_t at = pick(b.size());
            Bytes t(texts[pick(std::size(texts))]);
            t.resize(kNameSize, '\0');
            // Overwrites in place, padded with zeros to a full name field. Both lengths are
            // limited to what remains after the offset, so the file keeps its size.
            b.replace(at, std::min(t.size(), b.size() - at), t.substr(0, b.size() - at));
            break;
        }
        case 8: // an older version line: shorter images
            // Earlier mutations may have shortened the data, and replace throws when its position
            // lies past the end.
            if (b.size() >= 160) {
                Bytes v("ZOR_VERSION_V1.3_06/15/1993 for 386/486");
                v.resize(kVersionSize, '\0');
                b.replace(80, kVersionSize, v);
            }
            break;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    fuzz::Options options;
    options.seed = 1993;
    options.seconds = 15;
    if (!fuzz::parse_options(argc, argv, options, false)) {
        std::fputs("usage: fuzz_binary [--seconds S] [--iterations N] [--seed K]\n", stderr);
        return 2;
    }
    const unsigned seed = options.seed;
    const long iterations = options.iterations;
    const double seconds = options.seconds;

    // The answer hook keeps the address of this variable and reads it at each question, so the
    // value set per iteration takes effect without installing the hook again.
    int yes_no = 0;
    const std::string start_directory = fuzz::start_file_session("fuzz_binary", &yes_no);
    if (start_directory.empty()) return 2;
    work_dir = start_directory;
    std::mt19937 rng(seed);
    build_plant();
    // Written once from the built plant. Each iteration mutates a fresh copy, so damage does not
    // add up from one to the next.
    const Bytes seed_file = write_model();

    const auto start = std::chrono::steady_clock::now();
    long loaded = 0, refused = 0, done = 0;
    int failures = 0;
    for (; done < iterations; ++done) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
            seconds)
            break;
        Bytes b = seed_file;
        mutate(b, rng);
        yes_no = static_cast<int>(rng() % 2);
        // Now and then memory runs out at some record.
        int refuse_at = rng() % 20 == 0 ? 1 + static_cast<int>(rng() % 40) : 0;
        int allocations = 0;
        // Refuses a single request: with refuse_at 3 the first two pass, the third fails and later
        // ones pass. With 0 nothing is refused.
        Hooks.refuse_allocation = [&](std::size_t) {
            return refuse_at && ++allocations == refuse_at;
        };
        clear_model();
        // Taken from the cleared model before loading, as the reference a refused file must leave
        // unchanged.
        const Bytes before = upper(write_model());
        int result = load(b);
        // Removed before the checks, so that the second load below cannot fail through a planned
        // refusal, and before the captured locals go out of scope.
        Hooks.refuse_allocation = nullptr;

        const char* fault = nullptr;
        if (result == 0) {
            ++refused;
            if (!cleared()) {
                fault = "refused file left records behind";
            } else if (upper(write_model()) != before) {
                fault = "refused file changed the sentinels or the general data";
            }
        } else {
            ++loaded;
            fault = broken_link();
            if (!fault) {
                // The round trip compares two saves and not the save with b, since a damaged file
                // that still loads need not be written back byte for byte.
                const Bytes saved = write_model();
                clear_model();
                if (load(saved) != 1) {
                    fault = "a loaded model did not load again once saved";
                } else if (write_model() != saved) {
                    fault = "a loaded model saved differently after loading again";
                } else {
                    // Runs last, so nothing the evaluation changes in the model can affect the
                    // comparison of the saved bytes.
                    fault = fuzz::run_reports_unusable_results();
                }
            }
        }
        if (fault) {
            std::fprintf(stderr, "fuzz_binary: seed %u iteration %ld: %s\n", seed, done, fault);
            // The failing input goes beside the work folder, not into it, because that folder is
            // deleted at the end.
            std::ofstream(work_dir.parent_path() /
                              ("zor_fuzz_binary_failure_" + std::to_string(done) + ".zor"),
                          std::ios::binary)
                << b;
            if (++failures >= 5) break;
        }
    }
    clear_model();
    std::error_code ec;
    fs::remove_all(work_dir, ec);
    std::printf("fuzz_binary: seed %u, %ld files, %ld loaded, %ld refused, %d failures\n", seed,
                done, loaded, refused, failures);
    return failures ? 1 : 0;
}
