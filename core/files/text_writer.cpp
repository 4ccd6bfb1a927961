// Writer of the program's own text model layout. Every line is built from the layout's format
// strings as they stand; K fills the keyword places and S the name places, as the encoding chose.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "core/files/model_file.h"
#include "core/files/record_names.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/whatif/whatif_files.h"
#include "shell/base/format.h"

namespace zor {

namespace {

// A formatted number or padded text; a temporary lives until the line it belongs to is written.
constexpr std::size_t kLongText = 96;

struct Column {
    char text[48];
    std::size_t length;
};

// A text whose length is known already, so that the line pieces need not measure it again.
struct SizedText {
    const char* text;
    std::size_t length;
};

// One value for a %c or a %s place of a format string.
struct Arg {
    Arg(char c) : ch(c) {}
    Arg(const char* s) : text(s ? s : ""), length(std::strlen(text)) {}
    Arg(const Column& c) : text(c.text), length(c.length) {}
    Arg(SizedText t) : text(t.text), length(t.length) {}
    char ch = ' ';
    const char* text = nullptr;
    std::size_t length = 0;
};

// Number columns are formatted many thousand times per save, and models repeat the same values
// (zeros, 100 %, factors of 1.0) over and over; the last text made for each value is kept. The
// table is kept small enough to stay in the processor's nearest cache: results hardly ever
// repeat, and a large table would cost a memory access for each of them.
// A returned text stays valid until the next call, so a line piece takes one number at most.
class ColumnCache {
  public:
    SizedText real(float value, int decimals, int width, int rounding) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        std::uint32_t key_shape =
            static_cast<std::uint32_t>(decimals | width << 4 | rounding << 12);
        std::uint32_t slot = (bits * 2654435761u ^ key_shape * 40503u) >> (32 - kSlotBits);
        Entry& e = entries_[slot];
        if (!e.used || e.bits != bits || e.shape != key_shape) {
            format_real_column(value, decimals, width, rounding, e.text);
            e.length = std::strlen(e.text);
            e.bits = bits;
            e.shape = key_shape;
            e.used = true;
        }
        return {e.text, e.length};
    }

  private:
    static constexpr int kSlotBits = 12;
    struct Entry {
        std::uint32_t bits = 0;
        std::uint32_t shape = 0;
        bool used = false;
        std::size_t length = 0;
        char text[48] = {};
    };
    Entry entries_[1 << kSlotBits];
};

class TextWriter {
  public:
    TextWriter(std::FILE* out, char k, char s, int content)
        : out_(out), k_(k), s_(s), inputs_(content == kContentInputs || content == kContentBoth),
          results_(content == kContentResults || content == kContentBoth),
          cache_(std::make_unique<ColumnCache>()),
          buffer_(std::make_unique<char[]>(kFlushSize + kPieceRoom)) {}
    ~TextWriter() { flush(); }
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    void write_model();

  private:
    static constexpr std::size_t kFlushSize = 1 << 16;
    // The longest piece one put writes: a heading of some 330 characters, or a line piece with a
    // few texts of at most 80 characters.
    static constexpr std::size_t kPieceRoom = 8192;

    // Appends a format string with its places filled in order: %c from `args` (or K for every
    // %c when `every_c_is_k`), %s and %<width>s from `args`, right-justified like printf. The
    // layout's strings use nothing else but %%.
    void emit(const char* p, const Arg* args, bool every_c_is_k) {
        char* o = buffer_.get() + used_;
        for (;;) {
            while (*p && *p != '%')
                *o++ = *p++;
            if (!*p) break;
            ++p;
            if (*p == '%') {
                *o++ = '%';
                ++p;
                continue;
            }
            std::size_t width = 0;
            while (*p >= '0' && *p <= '9')
                width = width * 10 + static_cast<std::size_t>(*p++ - '0');
            if (*p == 'c') {
                *o++ = every_c_is_k ? k_ : args->ch;
                if (!every_c_is_k) ++args;
            } else {
                const Arg& arg = *args++;
                if (width > arg.length) {
                    std::memset(o, ' ', width - arg.length);
                    o += width - arg.length;
                }
                std::memcpy(o, arg.text, arg.length);
                o += arg.length;
            }
            ++p;
        }
        used_ = static_cast<std::size_t>(o - buffer_.get());
        if (used_ >= kFlushSize) flush();
    }

    void put(const char* format, std::initializer_list<Arg> args) {
        emit(format, args.begin(), false);
    }
    // Every %c is K; %s places take `texts` in order.
    void put_k(const char* format, std::initializer_list<Arg> texts = {}) {
        emit(format, texts.begin(), true);
    }

    void flush() {
        if (used_ && out_) std::fwrite(buffer_.get(), 1, used_, out_);
        used_ = 0;
    }

    // N(d, w): trailing zeros trimmed; R(d, w): rounded.
    SizedText N(float value, int decimals, int width) {
        return cache_->real(value, decimals, width, 0);
    }
    SizedText R(float value, int decimals, int width) {
        return cache_->real(value, decimals, width, 1);
    }
    static Column I(int value, int width) {
        Column c;
        format_long_column(value, 0, width, 0, c.text);
        c.length = std::strlen(c.text);
        return c;
    }
    static Column T(const char* text, int n) {
        Column c;
        c.length =
            static_cast<std::size_t>(pad_text_to_width(text ? text : "", n, c.text) - c.text);
        return c;
    }

    void done() { put_k("%cDONE%c\n"); }

    // A text of a name place, between S; where S cannot carry it (a double quote in the name,
    // or a blank, comma or leading quote where S is a blank), between a quote pair that it
    // leaves free. Only the encodings that are read back need it; the trailing blanks of a
    // padded text only separate.
    void put_name(const char* format, const Arg& text) {
        NameEnclosure e{s_, s_};
        if (k_ == ' ') {
            char name[kLongText];
            std::size_t n = std::min(text.length, sizeof name - 1);
            while (n > 0 && text.text[n - 1] == ' ')
                --n;
            std::memcpy(name, text.text, n);
            name[n] = '\0';
            NameEnclosure fitting = name_enclosure(name, s_);
            if (fitting.open) e = fitting;
        }
        put(format, {e.open, text, e.close});
    }

    // A section's keyword line between comment lines.
    void open_section(const char* keyword_line) {
        put_k("%c* %c\n");
        put_k(keyword_line);
        put_k("%c* %c\n");
        put_k("%c* %c\n");
    }

    // The start of a part's OPERATION or ROUTING block: its keyword line and the part's name.
    void open_part_block(const char* keyword_line, const Part& part) {
        put_k("%c* %c\n");
        put_k(keyword_line);
        put_k("%c* PART    %c\n");
        put_k("%c* NAME    %c\n");
        put_name("%c%s%c \n", part.name);
    }

    // A heading line of a group section: its start, the inputs' columns and the results' two
    // pieces, as the content asks.
    struct Heading {
        const char* first;
        const char* inputs;
        const char* results;
        const char* results2;
    };
    void put_headings(const Heading (&headings)[3]) {
        for (const Heading& h : headings) {
            put_k(h.first);
            if (inputs_) put_k(h.inputs);
            if (results_) {
                put_k(h.results);
                put_k(h.results2);
            }
            put_k("\n");
        }
    }

    void write_general();
    void write_labor();
    void write_equipment();
    void write_parts();
    void write_operations(const Part& part);
    void write_routing(const Part& part);
    void write_ibom();
    void write_whatif_section();

    std::FILE* out_;
    char k_;
    char s_;
    bool inputs_;
    bool results_;
    std::unique_ptr<ColumnCache> cache_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

const char* equipment_name(const EquipmentGroup* group) {
    return group ? group->name : "";
}
const char* labor_name(const LaborGroup* group) {
    return group ? group->name : "";
}
const char* row_name(const OpAssignment* row) {
    return row ? row->name : "";
}
const char* part_name(const Part* part) {
    return part ? part->name : "";
}

void TextWriter::write_model() {
    write_general();
    write_labor();
    write_equipment();
    write_parts();
    for (const Part* part = Model.parts ? Model.parts->next : nullptr; part; part = part->next)
        write_operations(*part);
    for (const Part* part = Model.parts ? Model.parts->next : nullptr; part; part = part->next)
        write_routing(*part);
    write_ibom();
    write_whatif_section();
    done();
    flush();
}

void TextWriter::write_general() {
    const GeneralData& g = Model.general;
    put_k("%cGENERAL %c\n");
    put_k("%c* %c\n");
    // A title of blanks would make an empty line, which readers pass over: the version line would
    // then be taken for the title. It is written as an empty quoted text, which reads back as a
    // blank.
    const bool blank_title = g.model_title[std::strspn(g.model_title, " ")] == '\0';
    put("%c* TITLE LINE %c \n%c%s%c\n", {k_, k_, k_, blank_title ? "\"\"" : g.model_title, k_});
    put_k("%c* %c\n");
    put_k("%c* VERSION LINE %c \n");
    put_name(" %c%s %c\n", Files.file_version);
    put_k("%c* %c\n");
    put_k("%c*           %c%c            %c%c          %c%c   FOR ENTIRE%c%c PLANT      %c%cFor 1 "
          "LABOR%c%c SHIFT     %c\n");

    put_k("%c* OPERATION %c%c FLOW TIME  %c%c  DEMAND  %c");
    put_k("%c %4s WORKED %c", {T(g.operation_time_unit, 4)});
    put_k("%c%4s WORKED %c", {T(g.flow_time_unit, 4)});
    put_k("%c%4s WORKED %c", {T(g.operation_time_unit, 4)});
    put_k("%c%4s WORKED %c\n", {T(g.flow_time_unit, 4)});

    put_k("%c* TIME UNIT %c%c   UNIT     %c%c  PERIOD  %c");
    put_k("%c PER %6s %c", {T(g.flow_time_unit, 6)});
    put_k("%c PER %6s %c", {T(g.demand_period_unit, 6)});
    put_k("%c PER %6s %c", {T(g.flow_time_unit, 6)});
    put_k("%c PER %6s %c\n", {T(g.demand_period_unit, 6)});

    put_name(" %c%8s%c", T(g.operation_time_unit, 8));
    put_name("    %c%8s%c", T(g.flow_time_unit, 8));
    put_name("    %c%8s%c", T(g.demand_period_unit, 8));
    put("   %9s", {N(g.MTOT1, 1, 9)});
    put("     %9s", {N(g.MTOT2, 1, 9)});
    put("     %9s", {N(g.LTOT1, 1, 9)});
    put("     %9s\n", {N(g.LTOT2, 1, 9)});

    put_k("%c* %c\n");
    put_k("%c*            %c%c    PART    %c%c   LABOR   %c%c EQUIPMENT %c\n");
    put_k("%c* UTILIZATION%c%c   ARRIVAL  %c%c  SERVICE  %c%c  SERVICE  %c\n");
    put_k("%c*   LIMIT    %c%c VARIABILITY%c%cVARIABILITY%c%cVARIABILITY%c\n");
    put(" %9s", {N(g.utilization_limit, 1, 9)});
    put("      %9s", {N(g.arrival_variability, 1, 9)});
    put("    %9s", {N(g.labor_variability, 1, 9)});
    put("    %9s\n", {N(g.equipment_variability, 1, 9)});

    put_k("%c* %c\n");
    put_k("%c*            %c%c            %c%c            %c\n");
    put_k("%c* DATE MODEL %c%c DATE MODEL %c%c DATE MODEL %c\n");
    put_k("%c*  CREATED   %c%c    RUN     %c%c  MODIFIED  %c\n");
    // Dates are padded to 10, not cut.
    auto padded_date = [](const char* date) {
        Column c;
        std::snprintf(c.text, sizeof c.text, "%-10.*s", kNameSize - 1, date);
        c.length = std::strlen(c.text);
        return c;
    };
    put_name("%c %10s %c", padded_date(g.date_created));
    put_name("%c %10s %c", padded_date(g.date_run));
    put_name("%c %10s %c\n", padded_date(g.date_modified));
    done();
}

void TextWriter::write_labor() {
    open_section("%cLABOR   %c\n");

    static constexpr Heading headings[] = {
        {"%c* LABOR   %c         ",
         "%c NO. OF   %c%c          %c%c          %c%c   SETUP    %c%c    RUN     %c%c SERVICE     "
         "%c",
         "%c    %% OF CAPACITY REQUIRED   %c %c%c %c%c %c%c",
         "%c      AVERAGE # OF EQUIPMENT    %c %c%c %c%c"},
        {"%c* GROUP   %c         ",
         "%c PEOPLE   %c%c ABSENTEE %c%c OVERTIME %c%c   TIME     %c%c    TIME    %c%c VARIABILITY "
         "%c",
         "%c  FOR   %c%c  FOR  %c%c  DUE TO  %c%c          ",
         "%c BEING   %c%c WAITING  %c%c  TOTAL # IN   %c"},
        {"%c* NAME    %c         ",
         "%c IN GROUP %c%c RATE (%%) %c%c RATE (%%) %c%c MULTIPLIER %c%c MULTIPLIER %c%c "
         "MULTIPLIER  %c",
         "%c  SETUP %c%c  RUN  %c%c ABSENTEE %c%c TOTAL %c ",
         "%c ATTENDED%c%c FOR LABOR%c%c  LABOR STATUS %c"},
    };
    put_headings(headings);

    for (const LaborGroup* l = Model.labor_groups ? Model.labor_groups->next : nullptr; l;
         l = l->next) {
        put_name("%c%s%c", T(l->name, 19));
        if (inputs_) {
            put(" %8s ", {I(l->number_in_group, 8)});
            put("     %8s ", {N(l->pct_unavailable, 1, 8)});
            put("   %8s ", {N(l->pct_overtime, 1, 8)});
            put("   %8s ", {N(l->setup_factor, 1, 8)});
            put("   %8s ", {N(l->run_factor, 1, 8)});
            put("     %8s ", {N(l->variability_factor, 1, 8)});
        }
        if (results_) {
            put("     %8s ", {R(l->util_setup, 1, 8)});
            put(" %8s ", {R(l->util_run, 1, 8)});
            put(" %8s ", {R(l->pct_unavailable, 1, 8)});
            put(" %8s ", {R(l->util_total, 1, 8)});
            put("    %8s ", {R(l->equip_attended, 2, 8)});
            put("    %8s ", {R(l->equip_waiting, 2, 8)});
            put("    %8s ", {R(l->equip_total, 2, 8)});
        }
        put("\n", {});
    }
    done();
}

void TextWriter::write_equipment() {
    open_section("%cEQUIP   %c\n");

    static constexpr Heading headings[] = {
        {"%c* EQUIPMENT       %c ",
         "%c NO. OF %c%c ASSOCIATED %c          %c  MEAN %c  %c MEAN %c%c            %c%c SETUP "
         "%c       %c RUN %c     %c SERVICE %c   ",
         "%c %% of CAPACITY REQUIRED %c%c%c%c%c%c%c%c%c",
         "      %c  WORK IN PROCESS pieces%c %c%c%c%c"},
        {"%c* GROUP %c           ",
         "%c PIECES %c%c LABOR %c              %c TIME TO %c%c TIME TO %c%c OVERTIME %c%c TIME "
         "%c        %c TIME %c    %c VARIABILITY %c",
         "%c FOR %c%c  FOR %c%cWAIT FOR%c%cEQUIP %c%c     %c",
         "%c   AT   %c%c    IN   %c%c        %c"},
        {"%c* NAME %c          ",
         "%c IN GROUP %c%c GROUP %c              %c FAILURE %c%c REPAIR %c %c RATE (%%) %c%c "
         "MULTIPLIER %c%c MULTIPLIER %c%c MULTIPLIER %c",
         "%c SETUP %c%c RUN %c%c LABOR %c%c DOWN %c%c TOTAL %c",
         "%c  EQUIP %c%c   QUEUE %c%c   TOTAL %c"},
    };
    put_headings(headings);

    for (const EquipmentGroup* e = Model.equipment_groups ? Model.equipment_groups->next : nullptr;
         e; e = e->next) {
        put_name("%c%s%c", T(e->name, 19));
        if (inputs_) {
            put(" %8s ", {I(e->number_in_group, 8)});
            put_name("%c%20s%c", T(labor_name(e->labor), 20));
            put(" %8s ", {N(e->mttf, 1, 8)});
            put("   %8s ", {N(e->mttr, 1, 8)});
            put("   %8s ", {N(e->pct_overtime, 1, 8)});
            put(" %8s ", {N(e->setup_factor, 1, 8)});
            put("     %8s ", {N(e->run_factor, 1, 8)});
            put("     %8s ", {N(e->variability_factor, 1, 8)});
        }
        if (results_) {
            put("   %8s", {R(e->util_setup, 1, 8)});
            put(" %8s", {R(e->util_run, 1, 8)});
            put(" %8s", {R(e->util_labor_wait, 1, 8)});
            put(" %7s", {R(e->util_down, 1, 7)});
            put(" %8s", {R(e->util_total, 1, 8)});
            put(" %8s ", {R(e->wip_in_process, 1, 8)});
            put(" %8s ", {R(e->wip_waiting, 1, 8)});
            put(" %9s ", {R(e->wip_total, 1, 9)});
        }
        put("\n", {});
    }
    done();
}

void TextWriter::write_parts() {
    const GeneralData& g = Model.general;
    open_section("%cPART    %c\n");

    put_k("%c* PART    %c        ");
    if (inputs_)
        put_k("%c          %c%c           %c%c TRANSFER  %c%c            %c%c ARRIVAL     %c");
    put_k("\n");

    put_k("%c* NAME    %c        ");
    if (inputs_)
        put_k("%c EXTERNAL %c%c  PART     %c%c  LOT      %c%c DEMAND     %c%c VARIABILITY %c");
    if (results_)
        put_k("%c TOTAL  %c%c END USE%c%c USED IN%c%c LOST IN%c%c  SCRAP %c%c W-I-P  %c%c W-I-P  "
              "%c%cFLOW TIME%c%c--- FLOW %c%cTIME SPENT%c%c WAITING %c%cFOR EACH%c%c CATEGORY  "
              "%c%c ------  %c%c W-I-P WAITING%c");
    put_k("\n");

    put_k("%c* NUMBER  %c        ");
    if (inputs_)
        put_k("%c  DEMAND  %c%c  LOTSIZE  %c%c  SIZE     %c%c MULTIPLIER %c%c MULTIPLIER  %c");
    if (results_)
        put_k("%c PRODCTN%c%c PRODCTN%c%c ASSMBLY%c%c ASSMBLY%c%c PRODCTN%c%c PIECES %c%c IN "
              "LOTS%c%c %6s %c%c EQUIPMT%c%c  LABOR %c%c  SETUP  %c%c  RUN   %c%c  LOT   %c%c "
              "ASSMBLY%c%c         AT ASSEMBLY   %c",
              {T(g.flow_time_unit, 6)});
    put_k("\n");

    for (const Part* p = Model.parts ? Model.parts->next : nullptr; p; p = p->next) {
        put_name("%c%s%c", T(p->name, 19));
        if (inputs_) {
            put(" %8s ", {N(p->demand, 1, 8)});
            put("   %8s ", {N(p->lot_size, 1, 8)});
            put("  %8s ", {N(p->transfer_lot_size, 1, 8)});
            put("   %8s ", {N(p->demand_factor, 1, 8)});
            put("    %8s ", {N(p->variability_factor, 1, 8)});
        }
        if (results_) {
            put("       %8s ", {R(p->production, 1, 8)});
            for (float v :
                 {p->end_use, p->used_in_assembly, p->scrap_in_assembly, p->scrap_in_production,
                  p->wip_pieces, p->wip_lots, p->flow_time, p->wait_equipment, p->wait_labor,
                  p->setup_time, p->run_time, p->wait_for_lot, p->assembly_wait})
                put(" %8s ", {R(v, 1, 8)});
            put("              ", {});
            float waiting_wip =
                p->assembly_wait * g.MTOT1 * p->lot_rate * p->lot_size * (1.0f - p->scrap_ratio);
            put(" %8s ", {R(waiting_wip, 1, 8)});
        }
        put("\n", {});
    }
    done();
}

void TextWriter::write_operations(const Part& part) {
    const GeneralData& g = Model.general;
    open_part_block("%cOPERATION%c\n", part);

    put_k("%c* OPERATION %c       %c EQUIPMENT %c        %c PROPORTION %c%c EQUIPMENT  %c%c "
          "EQUIPMENT  %c%c   LABOR    %c%c  LABOR   %c");
    if (results_)
        put_k("%cEQUIPMNT%c%cUTILIZTN %c%c LABOR%c%cUTILIZTN   %c%c WIP    %c%cFLOW TIME %c%c-- "
              "FLOW%c%cTIME SPENT%c%cWAITING%c%c FOR ---%c%c----    %c%c# TIMES RUN%c%c VISITS "
              "BY A %c");
    put_k("\n");
    put_k("%c* NAME      %c       %c   NAME    %c        %c  ASSIGNED  %c%c SETUP TIME %c%c RUN "
          "TIME   %c%c SETUP TIME %c%c RUN TIME %c");
    if (results_)
        put_k(
            "%c  SETUP %c%c   RUN  %c%c  SETUP %c%c   RUN  %c%c PIECES   %c%c %6s %c%cEQUIPMNT%c%c "
            "LABOR  %c%c  SETUP %c%c  RUN   %c%c  LOT   %c%c  / 100 GOOD %c%c GOOD PIECE  %c",
            {T(g.operation_time_unit, 6)});
    put_k("\n");

    // The first three rows are DOCK, STOCK and SCRAP, which every part has and no file holds.
    const OpAssignment* row = part.ops;
    for (int i = 0; i < 3 && row; ++i)
        row = row->next;
    for (; row; row = row->next) {
        put_name("%c%20s%c", T(row->name, 20));
        put_name("%c%20s%c", T(equipment_name(row->equipment), 20));
        put(" %8s ", {N(row->pct_assigned, 1, 8)});
        put("   %8s ", {N(row->equip_setup_time, 1, 8)});
        put("     %8s ", {N(row->equip_run_time, 1, 8)});
        put("     %8s ", {N(row->labor_setup_time, 1, 8)});
        put("     %8s ", {N(row->labor_run_time, 1, 8)});
        if (results_) {
            for (float v : {row->equip_setup_pct, row->equip_run_pct, row->labor_setup_pct,
                            row->labor_run_pct, row->wip_pieces, row->flow_time,
                            row->wait_equipment, row->wait_labor})
                put(" %8s ", {R(v, 1, 8)});
            put("  %8s ", {R(row->setup_time, 1, 8)});
            put(" %8s ", {R(row->run_time, 1, 8)});
            put(" %8s ", {R(row->wait_for_lot, 1, 8)});
            put("   %9s ", {R(row->runs_per_100, 2, 9)});
            put("   %9s ", {R(row->visits_per_piece, 2, 9)});
        }
        put("\n", {});
    }

    if (results_ && part.assembly_wait > 1e-6f) {
        put_k("%c* Wait for assembly %c");
        put_k("%c                    %c");
        put_k("%c       %c");
        put_k("%c         %c");
        put_k("%c           %c");
        for (int i = 0; i < 2; ++i)
            put_k("%c          %c");
        for (int i = 0; i < 5; ++i)
            put_k("%c         %c");
        put(" %10s\n", {R(part.assembly_wait * g.MTOT1, 1, 10)});
    }
    if (results_ && part.gather_time > 1e-6f) {
        put_k("%c* Gathering of Batch%c");
        put_k("%c                   %c");
        put_k("%c       %c");
        put_k("%c         %c");
        put_k("%c           %c");
        put_k("%c          %c");
        put_k("%c           %c");
        for (int i = 0; i < 5; ++i)
            put_k("%c         %c");
        put(" %10s\n", {R(part.gather_time, 1, 10)});
    }
    done();
}

void TextWriter::write_routing(const Part& part) {
    open_part_block("%cROUTING%c\n", part);
    put_k("%c* FROM      %c       %c TO          %c        %c            %c\n");
    put_k("%c* OPERATION %c       %c OPERATION   %c        %c PROPORTION %c\n");
    put_k("%c* NAME      %c       %c NAME        %c        %c  ASSIGNED  %c\n");
    for (const RoutingStep* step = part.routing; step; step = step->next) {
        put_name("%c%20s%c", T(row_name(step->from), 20));
        put_name("%c%20s%c", T(row_name(step->to), 20));
        put(" %8s\n", {N(step->pct_following, 1, 8)});
    }
    done();
}

void TextWriter::write_ibom() {
    put_k("%c* %c\n");
    put_k("%cIBOM     %c\n");
    for (const Part* p = Model.parts ? Model.parts->next : nullptr; p; p = p->next) {
        if (!p->components) continue;
        put_k("%c********************%c\n");
        put_k("%c*           %c%c  PART   %c\n");
        put_k("%c*           %c%c  NAME   %c\n");
        put("%cASSEMBLY%c       ", {s_, s_});
        put_name("%c%s%c \n", p->name);
        put_k("%c*%c%c%c                 %c           %c%c  PART   %c            %c UNITS PER "
              "%c%cSALVAGE  %c\n");
        put_k("%c*%c%c%c                 %c           %c%c  NAME   %c            %c ASSEMBLY  "
              "%c%cRATE (%%) %c\n");
        for (const Component* c = p->components; c; c = c->next) {
            put("%c%c%c%c                 %c COMPONENT %c    ", {k_, k_, k_, k_, s_, s_});
            put_name("%c%20s%c", T(part_name(c->part), 20));
            put(" %8s", {N(c->units_per_assembly, 1, 8)});
            put(" %8s\n", {N(c->salvage_pct, 1, 8)});
        }
        put_k("%c********************%c\n");
    }
    done();
}

// The what-if cases are written between the IBOM section and the model's last DONE, straight to
// the stream, so the lines buffered so far go first.
void TextWriter::write_whatif_section() {
    flush();
    write_whatif_section_text(k_, s_);
}

} // namespace

void write_model_text(char k, char s, int content) {
    TextWriter writer(Files.output_file, k, s, content);
    writer.write_model();
}

} // namespace zor
