// Seeded random mutations of what-if case files, binary what-if blocks and WHATIF text sections
// against their readers. Whatever a file holds, the reader must end with no file open, a change
// list of whole groups (a header, then changes of that group only, no group twice, no change
// twice, only known types), and applying the case and undoing it again must leave every input
// value of the model as it was. Run under the sanitizers as well: a read past the data or a leak
// fails there.
//
//   fuzz_whatif [--seed N] [--iterations N] [--seconds S]
#include "core/model/core_hooks.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/files/model_file.h"
#include "core/whatif/whatif_apply.h"
#include "core/whatif/whatif_case.h"
#include "core/whatif/whatif_change.h"
#include "core/whatif/whatif_files.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include <unistd.h>

#include "fuzz_common.h"

namespace {

using namespace zor;
namespace fs = std::filesystem;
using Bytes = std::string;

// Set in main before the seed case is made, because the file names held by cases are taken
// relative to it.
fs::path work_dir;
long changes_read = 0; // changes that came through the readers, all forms

// Binary mode keeps the bytes as they are, without line-end translation. A file that cannot be
// opened gives an empty string.
Bytes read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void write_all(const fs::path& path, const Bytes& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // a reader opens it next.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Copies the name into a writable buffer; snprintf cuts a name longer than kNameSize and still
// ends it.
Part* new_part(const char* name) {
    char text[kNameSize];
    std::snprintf(text, sizeof text, "%s", name);
    return add_part(text, kMarkBase, "");
}

// Builds the model that the seed changes refer to, so a name altered here must be altered in
// seed_case_file too. Rows are added after what they name: labor before equipment, equipment
// before operations, parts before components. The returned pointers are used directly; this runs
// before any allocation is set to be refused.
void build_plant() {
    add_labor_group("WELDERS", kMarkBase, "")->number_in_group = 2;
    add_labor_group("FITTERS", kMarkBase, "");
    add_equipment_group("WELDER", "WELDERS", kMarkBase, "")->mttf = 100;
    add_equipment_group("SAW", "FITTERS", kMarkBase, "");
    add_equipment_group("PRESS", "", kMarkBase, "");
    for (const char* name : {"GEAR", "SHAFT", "BOX"}) {
        Part* p = new_part(name);
        p->demand = 10;
        p->lot_size = 5;
        // OP10 gets two rows of 50 percent each, 100 together, so changes to it must tell rows of
        // one operation apart by their occurrence.
        add_operation_row("OP10", "WELDER", p, kMarkBase, "")->pct_assigned = 50;
        add_operation_row("OP10", "SAW", p, kMarkBase, "")->pct_assigned = 50;
        add_operation_row("OP20", "PRESS", p, kMarkBase, "OP10")->equip_run_time = 0.25f;
        add_routing_step("DOCK", "OP10", p, kMarkBase, "");
        add_routing_step("OP10", "OP20", p, kMarkBase, "DOCK");
        add_routing_step("OP20", "STOCK", p, kMarkBase, "OP10");
    }
    char box[] = "BOX";
    Part* assembly = find_part(box);
    add_component("GEAR", assembly, kMarkBase, "")->units_per_assembly = 2;
    add_component("SHAFT", assembly, kMarkBase, "")->units_per_assembly = 1;
}

// Every input value and link of the model, as text.
std::string inputs() {
    // Serves as a snapshot: the text taken before a case is applied is compared with the text
    // after its undo. An input field missing from here would not be covered by that comparison.
    // Numbers are written with the stream's default of six significant digits, so that is the
    // precision compared.
    std::ostringstream out;
    for (const LaborGroup* g = Model.labor_groups; g; g = g->next)
        out << g->name << ' ' << g->number_in_group << ' ' << g->pct_unavailable << ' '
            << g->pct_overtime << ' ' << g->setup_factor << ' ' << g->run_factor << ' '
            << g->variability_factor << '\n';
    // The labor link is written as a name, or "-" when there is none, so a group left linked to
    // the wrong labor shows up. The same is done for the equipment of an operation below.
    for (const EquipmentGroup* g = Model.equipment_groups; g; g = g->next)
        out << g->name << ' ' << g->number_in_group << ' ' << g->mttf << ' ' << g->mttr << ' '
            << g->pct_overtime << ' ' << (g->labor ? g->labor->name : "-") << ' ' << g->setup_factor
            << ' ' << g->run_factor << ' ' << g->variability_factor << '\n';
    // Rows are written in list order, so a row that comes back in another place counts as a
    // difference too.
    for (const Part* p = Model.parts; p; p = p->next) {
        out << p->name << ' ' << p->demand << ' ' << p->lot_size << ' ' << p->transfer_lot_size
            << ' ' << p->demand_factor << ' ' << p->variability_factor << '\n';
        for (const OpAssignment* r = p->ops; r; r = r->next)
            out << ' ' << r->name << ' ' << (r->equipment ? r->equipment->name : "-") << ' '
                << r->pct_assigned << ' ' << r->equip_setup_time << ' ' << r->equip_run_time << ' '
                << r->labor_setup_time << ' ' << r->labor_run_time << '\n';
        for (const RoutingStep* s = p->routing; s; s = s->next)
            out << ' ' << s->from << ' ' << s->to << ' ' << s->pct_following << '\n';
        for (const Component* c = p->components; c; c = c->next)
            out << ' ' << c->part << ' ' << c->units_per_assembly << ' ' << c->salvage_pct << '\n';
    }
    const GeneralData& g = Model.general;
    out << g.operation_time_unit << ' ' << g.flow_time_unit << ' ' << g.demand_period_unit << ' '
        << g.MTOT1 << ' ' << g.MTOT2 << ' ' << g.LTOT1 << ' ' << g.LTOT2 << ' '
        << g.utilization_limit << ' ' << g.arrival_variability << ' ' << g.labor_variability << ' '
        << g.equipment_variability << '\n';
    return out.str();
}

bool known_type(int type) {
    // Relies on the constants from kWhatIfLabor to kWhatIfIbom being consecutive; kWhatIfTime is
    // tested by itself.
    return (type >= kWhatIfLabor && type <= kWhatIfIbom) || type == kWhatIfTime;
}

bool part_group(int type) {
    // These types form one group for each part. For the other types the part text must not split a
    // group: a FACILITY time change keeps a field name such as MTOT1 there.
    return type == kWhatIfOperation || type == kWhatIfRouting || type == kWhatIfIbom;
}

// What tells a change from the others of its list.
std::string identity(const WhatIfItem& it) {
    // The bars keep neighbouring texts apart, so "AB" with "C" differs from "A" with "BC".
    const std::string type = std::to_string(it.type) + "|";
    const std::string part = std::string("|") + it.part + "|" + std::to_string(it.occurrence);
    switch (it.type) {
    case kWhatIfOperation:
    case kWhatIfRouting:
        // Leaves out cells[1], the equipment or destination, and relies on part and occurrence to
        // find the row. Cells OP10, SAW, EQUIPMENT for GEAR at occurrence 1 therefore clash with
        // OP10, PRESS, EQUIPMENT for the same part and occurrence.
        return type + it.cells[0] + "|" + it.cells[2] + part;
    case kWhatIfIbom:
        return type + it.cells[0] + "|" + it.cells[1] + "|" + it.cells[2] + part;
    case kWhatIfTime:
        // Under FACILITY the part text tells changes apart, so the ones for MTOT1 and LTOT2 can
        // stand side by side. Elsewhere cells[1] does it, as in DEMAND with PERIOD.
        return type + it.cells[0] + "|" +
               (std::strcmp(it.cells[0], "FACILITY") == 0 ? it.part : it.cells[1]);
    default:
        return type + it.cells[0] + "|" + it.cells[1];
    }
}

// What is wrong with the current case's list, or nullptr.
const char* broken_list() {
    // No current case means there is no list to judge, which counts as sound.
    if (!WhatIf.current_case) return nullptr;
    std::set<std::pair<int, std::string>> groups;
    std::set<std::string> changes;
    const WhatIfItem* header = nullptr;
    // Starts as true so that the first header is not taken for the end of an empty group. An empty
    // list passes for the same reason.
    bool header_has_change = true;
    for (const WhatIfItem* it = WhatIf.current_case->items; it; it = it->next) {
        if (!known_type(it->type)) return "unknown type";
        // Has to come before the texts are compared or copied into strings below, as both would
        // read past a cell without its end.
        for (const auto& cell : it->cells)
            if (!std::memchr(cell, 0, kNameSize)) return "cell without end";
        if (!std::memchr(it->part, 0, kNameSize)) return "part without end";
        // The part is in the key only for the types grouped by part, so operation changes for GEAR
        // and BOX are two groups, while all labor changes are one.
        const std::string group = part_group(it->type) ? it->part : "";
        if (it->tag == kWhatIfHeaderTag) {
            // A group is judged when the next header arrives: two headers in a row mean that the
            // first had no change.
            if (!header_has_change) return "empty group";
            if (!groups.insert({it->type, group}).second) return "group twice";
            header = it;
            header_has_change = false;
            continue;
        }
        // A change belongs to the nearest header before it, which must have the same type and, for
        // the types grouped by part, the same part.
        if (!header || header->type != it->type ||
            (part_group(it->type) && std::strcmp(header->part, it->part) != 0))
            return "change outside its group";
        header_has_change = true;
        if (!changes.insert(identity(*it)).second) return "change twice";
    }
    // No header follows the last group, so its check is made after the loop.
    if (!header_has_change) return "empty group";
    return nullptr;
}

// A seed case: changes of every kind, written to its case file.
Bytes seed_case_file() {
    WhatIfCase* c = allocate_whatif_case();
    std::snprintf(c->name, sizeof c->name, "SEED");
    std::snprintf(c->comment, sizeof c->comment, "changes of every kind");
    append_whatif_case(c);
    // Must be set before the changes are recorded, since record_whatif_change is not told which
    // case they belong to.
    WhatIf.current_case = c;
    // Labor, equipment, part and time changes give their value as the fourth text. Operation,
    // routing and IBOM changes use the third text for the field and give the value as the fifth.
    record_whatif_change("WELDERS", "NUMBER IN GROUP", "", "3", "", kWhatIfLabor, "", 0);
    record_whatif_change("FITTERS", "% OVERTIME", "", "20", "", kWhatIfLabor, "", 0);
    record_whatif_change("WELDER", "LABOR", "", "FITTERS", "", kWhatIfEquipment, "", 0);
    record_whatif_change("SAW", "MTTR", "", "4", "", kWhatIfEquipment, "", 0);
    record_whatif_change("GEAR", "LOT SIZE", "", "8", "", kWhatIfPart, "", 0);
    // Occurrence 1 goes with SAW, the second of the two OP10 rows that build_plant gives GEAR; an
    // operation with a single row uses 0.
    record_whatif_change("OP10", "SAW", "EQUIPMENT", "", "PRESS", kWhatIfOperation, "GEAR", 1);
    record_whatif_change("OP20", "PRESS", "EQUIP RUN TIME", "", "0.5", kWhatIfOperation, "SHAFT",
                         0);
    record_whatif_change("OP10", "OP20", "% FOLLOWING", "", "90", kWhatIfRouting, "GEAR", 0);
    record_whatif_change("OP20", "STOCK", "TO OP", "", "OP10", kWhatIfRouting, "BOX", 0);
    record_whatif_change("BOX", "GEAR", "UNITS PER ASSEMBLY", "", "3", kWhatIfIbom, "BOX", 0);
    record_whatif_change("BOX", "SHAFT", "SALV", "", "5", kWhatIfIbom, "BOX", 0);
    record_whatif_change("FACILITY", "XS PER Y", "", "2", "", kWhatIfTime, "MTOT1", 0);
    record_whatif_change("DEMAND", "PERIOD", "", "WEEK", "", kWhatIfTime, "", 0);
    record_whatif_change("VARIABILITY", "IN LABOR", "", "40", "", kWhatIfTime, "", 0);
    if (!write_case_temp_file()) std::exit(2);
    // Read before the reset below, after which c and its file name must not be used.
    const Bytes bytes = read_all(work_dir / c->file_name);
    reset_whatif_state();
    // Leaves off the last kDiskCheckBytes, because the block is also placed inside the binary
    // form, where DONE follows its data directly.
    return bytes.substr(0, bytes.size() - kDiskCheckBytes);
}

// Writes the lowest byte first, whatever the byte order of the machine: 1000000, or 0x000F4240,
// becomes 40 42 0F 00. Bytes that would fall past the end are dropped, so the size does not
// change.
void put_int(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4 && at + i < b.size(); ++i)
        b[at + i] = static_cast<char>(v >> (8 * i));
}

void mutate(Bytes& b, std::mt19937& rng) {
    auto pick = [&rng](std::size_t n) {
        // Gives 0 to n - 1. For n = 0 it gives 0, as n - 1 would wrap round to the largest size.
        return std::uniform_int_distribution<std::size_t>(0, n ? n - 1 : 0)(rng);
    };
    // Read as signed 32-bit numbers, 0xFFFFFFFF is -1, 0x7FFFFFFF the largest value and 0x80000000
    // the smallest. The small ones can pass for plausible counts and types.
    static const std::uint32_t interesting[] = {
        0, 1, 2, 3, 5, 6, 7, 8, 9, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 1000000, 14};
    static const char* texts[] = {"DONE",        "WHATIF",      "",
                                  " ",           "GEAR",        "BOX",
                                  "OP10",        "OP20",        "STOCK",
                                  "WELDERS",     "SAW",         "NAME",
                                  "LABOR",       "EQUIPMENT",   "TO OP",
                                  "FROM OP",     "FACILITY",    "MTOT1",
                                  "DEMAND",      "% FOLLOWING", "NUMBER IN GROUP",
                                  "VARIABILITY", "ONE WORKER",  "LTOT2",
                                  "-1"};
    int n = 1 + static_cast<int>(pick(4));
    // One to four changes are stacked on the same bytes. The test for empty is needed because a
    // cut or an erase can take everything, and the cases below index into b.
    for (int i = 0; i < n && !b.empty(); ++i) {
        switch (pick(8)) {
        case 0:
            b[pick(b.size())] ^= static_cast<char>(1 << pick(8));
            break;
        case 1:
            b[pick(b.size())] = static_cast<char>(pick(256));
            break;
        case 2: // a count, type or occurrence: every number sits on a 4-byte boundary
            // Clearing the two low bits rounds the position down to a multiple of four, for
            // example 126 to 124.
            put_int(b, pick(b.size()) & ~std::size_t{3}, interesting[pick(std::size(interesting))]);
            break;
        case 3:
            b.resize(pick(b.size()));
            break;
        case 4: {
            std::size_t at = pick(b.size());
            // Everything after the gap moves forward, by a distance that is often no multiple of
            // four, so later fields are read out of place.
            b.erase(at, 1 + pick(64));
            break;
        }
        case 5: {
            std::size_t at = pick(b.size());
            b.insert(at, b.substr(at, 1 + pick(300)));
            break;
        }
        case 6: { // a known text where a cell starts (cells sit on 4-byte boundaries too)
            std::size_t at = pick(b.size()) & ~std::size_t{3};
            Bytes t(texts[pick(std::size(texts))]);
            // Three times in four the text is padded with zeros like a proper cell. Otherwise it
            // is filled with X up to kNameSize, a cell without an end that the reader has to deal
            // with.
            t.resize(kNameSize, pick(4) ? '\0' : 'X');
            // Replaces as many bytes as it writes, so the size and the place of later cells stay
            // the same; near the end the text is cut to what is left.
            if (at < b.size())
                b.replace(at, std::min(t.size(), b.size() - at), t.substr(0, b.size() - at));
            break;
        }
        case 7: { // a whole change repeated
            if (b.size() >= 124 + 128) {
                // Counts on 124 bytes before the first change and 128 for each one. With 508
                // bytes, (508 - 124) / 128 = 3, so k is 124, 252 or 380, and a change at 380 ends
                // exactly at 508. The copy goes right before its original, which gives the reader
                // a duplicate to sort out.
                std::size_t k = 124 + 128 * pick((b.size() - 124) / 128);
                if (k + 128 <= b.size()) b.insert(k, b.substr(k, 128));
            }
            break;
        }
        }
    }
}

// Text mutations: lines cut, dropped, repeated, and fields replaced by others.
void mutate_text(Bytes& t, std::mt19937& rng) {
    auto pick = [&rng](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n ? n - 1 : 0)(rng);
    };
    // A DONE or WHAT_IF in the middle ends or starts something early, and a lone quote makes the
    // reader take the following text as part of a field.
    static const char* tokens[] = {"\"DONE\"", " DONE ", "\"\"",     "\"GEAR\"", "\"OP10\"",
                                   " 9 ",      " -1 ",   "\n",       "*",        "\"",
                                   ",",        "\t",     " WHAT_IF "};
    int n = 1 + static_cast<int>(pick(4));
    for (int i = 0; i < n && !t.empty(); ++i) {
        std::size_t at = pick(t.size());
        switch (pick(5)) {
        case 0:
            // Position 0 empties the text, which also ends the loop.
            t.resize(at);
            break;
        case 1:
            t.erase(at, 1 + pick(40));
            break;
        case 2:
            t.insert(at, t.substr(at, 1 + pick(200)));
            break;
        case 3:
            // Inserted, not written over, so the fields after it on the line move along instead of
            // being lost.
            t.insert(at, tokens[pick(std::size(tokens))]);
            break;
        case 4:
            t[at] = static_cast<char>(pick(256));
            break;
        }
    }
}

// After a reader: every case's file read back through the readers holds a sound list, and
// applying it and undoing it leaves the model as it was.
const char* check_cases(const std::string& model_before) {
    // These two checks come first because the loop below opens files and makes cases current
    // itself.
    if (Files.input_file) return "input file left open";
    if (WhatIf.current_case) return "a case left current";
    // Starts after the first node, which is the head of the list and not a case that was read. The
    // head must exist even when there are no cases.
    for (WhatIfCase* c = WhatIf.case_list->next; c; c = c->next) {
        if (!std::memchr(c->name, 0, kNameSize) || !std::memchr(c->comment, 0, kWhatIfCommentSize))
            return "case texts without end";
        // The changes are read into the current case, so this has to be set before the read.
        WhatIf.current_case = c;
        read_case_temp_file();
        // Returns with the case still current; the reset of the what-if state at the end of each
        // iteration in main clears it.
        if (const char* fault = broken_list()) return fault;
        for (const WhatIfItem* it = c->items; it; it = it->next)
            changes_read += it->tag == kWhatIfHeaderTag ? 0 : 1;
        // Applied only once the list has proved sound. The base values must come second, as they
        // are the undo.
        apply_whatif_changes(kApplyWhatIfValues);
        apply_whatif_changes(kApplyBaseValues);
        release_current_case();
        // Compared after each case, so a difference is caught before another case is applied on
        // top of it.
        if (inputs() != model_before) return "apply and undo changed the model";
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    fuzz::Options options;
    // Defaults, set before the command line is parsed so that its options can replace them.
    options.seed = 1993;
    options.seconds = 15;
    if (!fuzz::parse_options(argc, argv, options, false)) {
        std::fputs("usage: fuzz_whatif [--seconds S] [--iterations N] [--seed K]\n", stderr);
        return 2;
    }
    const unsigned seed = options.seed;
    const long iterations = options.iterations;
    const double seconds = options.seconds;
    int yes_no = 0;
    // Is given the address of yes_no, which the loop sets to 0 or 1 for each input, so the
    // variable has to last for the whole run.
    const std::string start_directory = fuzz::start_file_session("fuzz_whatif", &yes_no);
    if (start_directory.empty()) return 2;
    work_dir = start_directory;
    // The one source of chance in this target: the mutations, the yes_no value and the refused
    // allocations are all drawn from it, in an order fixed by the seed.
    std::mt19937 rng(seed);
    build_plant();
    // Taken before any case is recorded; every later undo is compared with this text.
    const std::string model = inputs();
    const Bytes seed_block = seed_case_file();

    // The same case as a binary block and as a text section.
    const Bytes seed_binary = Bytes("WHATIF") + Bytes(14, '\0') + Bytes("\1\0\0\0", 4) +
                              seed_block + Bytes("DONE") + Bytes(16, '\0');
    Bytes seed_text;
    {
        // Puts the seed block back as a case file and makes a case that names it, so that
        // write_whatif_section_text can turn the same changes into text.
        write_all(work_dir / "SEED.TMP", seed_block);
        WhatIfCase* c = allocate_whatif_case();
        std::snprintf(c->name, sizeof c->name, "SEED");
        std::snprintf(c->file_name, sizeof c->file_name, "SEED.TMP");
        append_whatif_case(c);
        fs::path path = work_dir / "section.txt";
        Files.output_file = std::fopen(path.c_str(), "w");
        write_whatif_section_text(' ', '"');
        // Closed before it is read back, since buffered text would otherwise be missing from the
        // file.
        std::fclose(Files.output_file);
        Files.output_file = nullptr;
        const Bytes text = read_all(path);
        // Drops the first line and adds a closing DONE, the form in which read_whatif_section_text
        // is given its input below. Without a line end, find gives npos, and npos + 1 wraps to 0,
        // so the whole text is kept.
        seed_text = text.substr(text.find('\n') + 1) + " DONE \n";
        reset_whatif_state();
    }

    const auto start = std::chrono::steady_clock::now();
    long done = 0, kept = 0;
    int failures = 0;
    for (; done < iterations; ++done) {
        // Looked at between inputs only, so the last one may run somewhat past the limit. A steady
        // clock is not moved by changes to the system time.
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
            seconds)
            break;
        yes_no = static_cast<int>(rng() % 2);
        // About one input in 25 has a single allocation refused, somewhere from the 1st to the
        // 30th; 0 means none. With refuse_at 3 the first two requests pass, the third is refused
        // and later ones pass again, so the reader also has to recover.
        int refuse_at = rng() % 25 == 0 ? 1 + static_cast<int>(rng() % 30) : 0;
        int allocations = 0;
        Hooks.refuse_allocation = [&](std::size_t) {
            return refuse_at && ++allocations == refuse_at;
        };
        // Takes the forms in turn: input 0 is a bare block, 1 a binary file, 2 a text section, 3 a
        // bare block again.
        const int form = static_cast<int>(done % 3);
        Bytes b = form == 0 ? seed_block : form == 1 ? seed_binary : seed_text;
        if (form == 2)
            mutate_text(b, rng);
        else
            mutate(b, rng);

        const fs::path path = work_dir / (form == 2 ? "input.txt" : "INPUT.TMP");
        write_all(path, b);
        if (form == 0) {
            WhatIfCase* c = allocate_whatif_case();
            // Null when this very allocation is the one refused; the iteration then goes on with
            // an empty case list.
            if (c) {
                std::snprintf(c->file_name, sizeof c->file_name, "INPUT.TMP");
                append_whatif_case(c);
                WhatIf.current_case = c;
                read_case_temp_file();
                const char* fault = broken_list();
                if (!fault) {
                    apply_whatif_changes(kApplyWhatIfValues);
                    // Runs between apply and undo, so the calculation meets the mutated values.
                    // The undo follows even when it reports a fault, because the next input needs
                    // the base model.
                    fault = fuzz::run_reports_unusable_results();
                    apply_whatif_changes(kApplyBaseValues);
                    if (!fault && inputs() != model) fault = "apply and undo changed the model";
                }
                release_current_case();
                if (fault) {
                    std::fprintf(stderr, "fuzz_whatif: seed %u iteration %ld: %s\n", seed, done,
                                 fault);
                    ++failures;
                }
            }
        } else {
            Files.input_file = std::fopen(path.c_str(), form == 2 ? "r" : "rb");
            const int r = form == 2 ? read_whatif_section_text() : read_whatif_file();
            std::fclose(Files.input_file);
            Files.input_file = nullptr;
            // Released here after it is reported, so that check_cases can go on to examine the
            // lists instead of stopping at the same finding.
            if (WhatIf.current_case) {
                std::fprintf(stderr, "fuzz_whatif: seed %u iteration %ld: case left current\n",
                             seed, done);
                ++failures;
                release_current_case();
            }
            kept += r;
        }
        // Has to be cleared before the iteration ends, as the lambda refers to its local
        // variables. Doing it here also keeps the reads in check_cases from being refused.
        Hooks.refuse_allocation = nullptr;
        if (const char* fault = check_cases(model)) {
            std::fprintf(stderr, "fuzz_whatif: seed %u iteration %ld: %s\n", seed, done, fault);
            ++failures;
        }
        if (failures) {
            // Written beside work_dir, not in it, because that folder is removed at the end. The
            // number in the name is the iteration given in the message.
            std::ofstream(work_dir.parent_path() /
                              ("zor_fuzz_whatif_failure_" + std::to_string(done)),
                          std::ios::binary)
                << b;
            if (failures >= 5) break;
        }
        // Comes after check_cases, which reads the case files again, and leaves no cases for the
        // next input.
        reset_whatif_state();
        std::error_code ec;
        // With an error code, a file that is already gone does not throw.
        fs::remove(path, ec);
    }
    reset_whatif_state();
    clear_model();
    std::error_code ec;
    fs::remove_all(work_dir, ec);
    std::printf("fuzz_whatif: seed %u, %ld files, %ld blocks and sections read, %ld changes, "
                "%d failures\n",
                seed, done, kept, changes_read, failures);
    return failures ? 1 : 0;
}
