// Writer of the program's own text model layout. Every line is built from the layout's format
// strings as they stand; K fills the keyword places and S the name places, as the encoding chose.
#include <algorithm>
#include <array>
#include <cassert>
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

// Texts are copied in steps of this many bytes, which may run past their end: every source
// copied that way has the room behind it, and so has the line buffer.
constexpr std::size_t kCopyStep = 16;

void copy_in_steps(char* to, const char* from, std::size_t n) {
    for (std::size_t i = 0; i < n; i += kCopyStep)
        std::memcpy(to + i, from + i, kCopyStep);
}

struct Column {
    char text[48];
    std::size_t length;
};

// A text whose length is known already, so that the line pieces need not measure it again;
// `roomy` when its storage holds its length rounded up to kCopyStep.
struct SizedText {
    const char* text;
    std::size_t length;
    bool roomy = false;
};

// One value for a %c or a %s place of a format string.
struct Arg {
    Arg(char c) : ch(c) {}
    Arg(const char* s) : text(s ? s : ""), length(std::strlen(text)) {}
    Arg(const Column& c) : text(c.text), length(c.length), roomy(true) {}
    Arg(SizedText t) : text(t.text), length(t.length), roomy(t.roomy) {}
    char ch = ' ';
    const char* text = nullptr;
    std::size_t length = 0;
    bool roomy = false;
};

// A format string of the layout, split when the program is compiled into runs of its text, each
// followed by a place (%c, %s or %<width>s) or by nothing: a save then copies the runs whole
// instead of looking at every character. The layout's strings use nothing else but %%, which
// ends a run with its first %.
struct FormatPiece {
    const char* text;
    std::uint16_t length;
    char place; // 'c', 's' or 0
    std::uint8_t width;
};

class Format {
  public:
    constexpr Format(const FormatPiece* pieces, std::size_t count, std::size_t args)
        : pieces_(pieces), count_(count), args_(args) {}
    const FormatPiece* begin() const { return pieces_; }
    const FormatPiece* end() const { return pieces_ + count_; }
    // The %c and %s places, each of which takes one value unless %c is K.
    std::size_t places() const { return args_; }

  private:
    const FormatPiece* pieces_;
    std::size_t count_;
    std::size_t args_;
};

// The format string's characters with kCopyStep bytes of room behind them.
template <std::size_t N> struct FormatText {
    consteval FormatText(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = s[i];
    }
    char text[N + kCopyStep] = {};
};

// Splits the text into its pieces; with no room given, only counts them. A string that is not
// one of the layout's stops the compilation.
constexpr std::size_t split_format(const char* t, FormatPiece* pieces, std::size_t room) {
    std::size_t count = 0;
    auto add = [&](std::size_t start, std::size_t end, char place, std::size_t width) {
        if (width > 255) throw "a place too wide";
        if (count < room)
            pieces[count] = {t + start, static_cast<std::uint16_t>(end - start), place,
                             static_cast<std::uint8_t>(width)};
        ++count;
    };
    std::size_t i = 0;
    while (t[i]) {
        const std::size_t start = i;
        while (t[i] && t[i] != '%')
            ++i;
        if (!t[i]) {
            add(start, i, 0, 0);
            break;
        }
        if (t[i + 1] == '%') {
            add(start, i + 1, 0, 0);
            i += 2;
            continue;
        }
        const std::size_t end = i++;
        std::size_t width = 0;
        while (t[i] >= '0' && t[i] <= '9')
            width = width * 10 + static_cast<std::size_t>(t[i++] - '0');
        if (t[i] != 'c' && t[i] != 's') throw "a place the writer does not fill";
        add(start, end, t[i], width);
        ++i;
    }
    return count;
}

constexpr std::size_t count_places(const char* t) {
    std::size_t places = 0;
    for (std::size_t i = 0; t[i]; ++i) {
        if (t[i] != '%') continue;
        if (t[i + 1] == '%') {
            ++i;
            continue;
        }
        ++places;
    }
    return places;
}

template <FormatText F> struct CompiledFormat {
    static constexpr std::size_t count = split_format(F.text, nullptr, 0);
    static constexpr std::array<FormatPiece, count> pieces = [] {
        std::array<FormatPiece, count> a{};
        split_format(F.text, a.data(), count);
        return a;
    }();
};

template <FormatText F> constexpr Format operator""_fmt() {
    return Format(CompiledFormat<F>::pieces.data(), CompiledFormat<F>::count, count_places(F.text));
}

// Number columns are formatted many thousand times per save, and models repeat the same values
// (zeros, 100 %, factors of 1.0) over and over; the last text made for each value is kept. The
// table is kept small enough to stay in the processor's nearer caches: results repeat less, and
// a large table would cost a memory access for each of them.
// A returned text stays valid until the next call, so a line piece takes one number at most.
class ColumnCache {
  public:
    // The widest column it keeps: format_real_column needs room for width + 8 characters.
    static constexpr int kWidest = 14;

    SizedText real(float value, int decimals, int width, int rounding) {
        assert(width > 0 && width <= kWidest);
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        // never 0, since a column has a width: 0 marks a free entry
        const std::uint32_t key_shape =
            static_cast<std::uint32_t>(decimals | width << 4 | rounding << 12);
        const std::uint32_t slot = (bits * 2654435761u ^ key_shape * 40503u) >> (32 - kSlotBits);
        Entry& e = entries_[slot];
        if (e.bits != bits || e.shape != key_shape) {
            format_real_column(value, decimals, width, rounding, e.text);
            e.length = static_cast<std::uint8_t>(std::strlen(e.text));
            e.bits = bits;
            e.shape = key_shape;
        }
        return {e.text, e.length, true};
    }

  private:
    static constexpr int kSlotBits = 12;
    struct Entry {
        std::uint32_t bits = 0;
        std::uint32_t shape = 0;
        std::uint8_t length = 0;
        char text[kWidest + 9] = {};
    };
    static_assert(sizeof(Entry) == 32 && sizeof(Entry::text) >= kCopyStep);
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
    // Large writes: the kernel takes a large piece for little more than a small one. The
    // last-chance save writes with this buffer out of the memory reserve, which must hold it.
    static constexpr std::size_t kFlushSize = 1 << 18;
    // The longest piece one put writes: a heading of some 330 characters, or a line piece with a
    // few texts of at most 80 characters.
    static constexpr std::size_t kPieceRoom = 8192;

    // Appends a format string with its places filled in order: %c from `args` (or K for every
    // %c when `every_c_is_k`), %s and %<width>s from `args`, right-justified like printf.
    [[gnu::always_inline]] void emit(Format format, const Arg* args, bool every_c_is_k) {
        char* o = buffer_.get() + used_;
        for (const FormatPiece& piece : format) {
            copy_in_steps(o, piece.text, piece.length);
            o += piece.length;
            if (piece.place == 'c') {
                *o++ = every_c_is_k ? k_ : args->ch;
                if (!every_c_is_k) ++args;
            } else if (piece.place == 's') {
                const Arg& arg = *args++;
                if (piece.width > arg.length) {
                    std::memset(o, ' ', piece.width - arg.length);
                    o += piece.width - arg.length;
                }
                if (arg.roomy)
                    copy_in_steps(o, arg.text, arg.length);
                else
                    std::memcpy(o, arg.text, arg.length);
                o += arg.length;
            }
        }
        used_ = static_cast<std::size_t>(o - buffer_.get());
        if (used_ >= kFlushSize) flush();
    }

    [[gnu::always_inline]] void put(Format format, std::initializer_list<Arg> args) {
        assert(args.size() == format.places());
        emit(format, args.begin(), false);
    }
    // Every %c is K; %s places take `texts` in order.
    void put_k(Format format, std::initializer_list<Arg> texts = {}) {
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

    void done() { put_k("%cDONE%c\n"_fmt); }

    // A text of a name place, between S; where S cannot carry it (a double quote in the name,
    // or a blank, comma or leading quote where S is a blank), between a quote pair that it
    // leaves free. Only the encodings that are read back need it; the trailing blanks of a
    // padded text only separate.
    void put_name(Format format, const Arg& text) {
        const NameEnclosure e = k_ == ' ' ? enclosure_for(text) : NameEnclosure{s_, s_};
        put(format, {e.open, text, e.close});
    }

    NameEnclosure enclosure_for(const Arg& text) const {
        std::size_t n = std::min(text.length, kLongText - 1);
        while (n > 0 && text.text[n - 1] == ' ')
            --n;
        // What name_enclosure answers for a name without S, found without a copy.
        if (s_ != ' ' && !std::memchr(text.text, s_, n)) return {s_, s_};
        char name[kLongText];
        std::memcpy(name, text.text, n);
        name[n] = '\0';
        const NameEnclosure fitting = name_enclosure(name, s_);
        return fitting.open ? fitting : NameEnclosure{s_, s_};
    }

    // A section's keyword line between comment lines.
    void open_section(Format keyword_line) {
        put_k("%c* %c\n"_fmt);
        put_k(keyword_line);
        put_k("%c* %c\n"_fmt);
        put_k("%c* %c\n"_fmt);
    }

    // The start of a part's OPERATION or ROUTING block: its keyword line and the part's name.
    void open_part_block(Format keyword_line, const Part& part) {
        put_k("%c* %c\n"_fmt);
        put_k(keyword_line);
        put_k("%c* PART    %c\n"_fmt);
        put_k("%c* NAME    %c\n"_fmt);
        put_name("%c%s%c \n"_fmt, part.name);
    }

    // A heading line of a group section: its start, the inputs' columns and the results' two
    // pieces, as the content asks.
    struct Heading {
        Format first;
        Format inputs;
        Format results;
        Format results2;
    };
    void put_headings(const Heading (&headings)[3]) {
        for (const Heading& h : headings) {
            put_k(h.first);
            if (inputs_) put_k(h.inputs);
            if (results_) {
                put_k(h.results);
                put_k(h.results2);
            }
            put_k("\n"_fmt);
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
    put_k("%cGENERAL %c\n"_fmt);
    put_k("%c* %c\n"_fmt);
    // A title of blanks would make an empty line, which readers pass over: the version line would
    // then be taken for the title. It is written as an empty quoted text, which reads back as a
    // blank.
    const bool blank_title = g.model_title[std::strspn(g.model_title, " ")] == '\0';
    put("%c* TITLE LINE %c \n%c%s%c\n"_fmt, {k_, k_, k_, blank_title ? "\"\"" : g.model_title, k_});
    put_k("%c* %c\n"_fmt);
    put_k("%c* VERSION LINE %c \n"_fmt);
    put_name(" %c%s %c\n"_fmt, Files.file_version);
    put_k("%c* %c\n"_fmt);
    put_k("%c*           %c%c            %c%c          %c%c   FOR ENTIRE%c%c PLANT      %c%cFor 1 "
          "LABOR%c%c SHIFT     %c\n"_fmt);

    put_k("%c* OPERATION %c%c FLOW TIME  %c%c  DEMAND  %c"_fmt);
    put_k("%c %4s WORKED %c"_fmt, {T(g.operation_time_unit, 4)});
    put_k("%c%4s WORKED %c"_fmt, {T(g.flow_time_unit, 4)});
    put_k("%c%4s WORKED %c"_fmt, {T(g.operation_time_unit, 4)});
    put_k("%c%4s WORKED %c\n"_fmt, {T(g.flow_time_unit, 4)});

    put_k("%c* TIME UNIT %c%c   UNIT     %c%c  PERIOD  %c"_fmt);
    put_k("%c PER %6s %c"_fmt, {T(g.flow_time_unit, 6)});
    put_k("%c PER %6s %c"_fmt, {T(g.demand_period_unit, 6)});
    put_k("%c PER %6s %c"_fmt, {T(g.flow_time_unit, 6)});
    put_k("%c PER %6s %c\n"_fmt, {T(g.demand_period_unit, 6)});

    put_name(" %c%8s%c"_fmt, T(g.operation_time_unit, 8));
    put_name("    %c%8s%c"_fmt, T(g.flow_time_unit, 8));
    put_name("    %c%8s%c"_fmt, T(g.demand_period_unit, 8));
    put("   %9s"_fmt, {N(g.MTOT1, 1, 9)});
    put("     %9s"_fmt, {N(g.MTOT2, 1, 9)});
    put("     %9s"_fmt, {N(g.LTOT1, 1, 9)});
    put("     %9s\n"_fmt, {N(g.LTOT2, 1, 9)});

    put_k("%c* %c\n"_fmt);
    put_k("%c*            %c%c    PART    %c%c   LABOR   %c%c EQUIPMENT %c\n"_fmt);
    put_k("%c* UTILIZATION%c%c   ARRIVAL  %c%c  SERVICE  %c%c  SERVICE  %c\n"_fmt);
    put_k("%c*   LIMIT    %c%c VARIABILITY%c%cVARIABILITY%c%cVARIABILITY%c\n"_fmt);
    put(" %9s"_fmt, {N(g.utilization_limit, 1, 9)});
    put("      %9s"_fmt, {N(g.arrival_variability, 1, 9)});
    put("    %9s"_fmt, {N(g.labor_variability, 1, 9)});
    put("    %9s\n"_fmt, {N(g.equipment_variability, 1, 9)});

    put_k("%c* %c\n"_fmt);
    put_k("%c*            %c%c            %c%c            %c\n"_fmt);
    put_k("%c* DATE MODEL %c%c DATE MODEL %c%c DATE MODEL %c\n"_fmt);
    put_k("%c*  CREATED   %c%c    RUN     %c%c  MODIFIED  %c\n"_fmt);
    // Dates are padded to 10, not cut.
    auto padded_date = [](const char* date) {
        Column c;
        std::snprintf(c.text, sizeof c.text, "%-10.*s", kNameSize - 1, date);
        c.length = std::strlen(c.text);
        return c;
    };
    put_name("%c %10s %c"_fmt, padded_date(g.date_created));
    put_name("%c %10s %c"_fmt, padded_date(g.date_run));
    put_name("%c %10s %c\n"_fmt, padded_date(g.date_modified));
    done();
}

void TextWriter::write_labor() {
    open_section("%cLABOR   %c\n"_fmt);

    static constexpr Heading headings[] = {
        {"%c* LABOR   %c         "_fmt,
         "%c NO. OF   %c%c          %c%c          %c%c   SETUP    %c%c    RUN     %c%c SERVICE     "
         "%c"_fmt,
         "%c    %% OF CAPACITY REQUIRED   %c %c%c %c%c %c%c"_fmt,
         "%c      AVERAGE # OF EQUIPMENT    %c %c%c %c%c"_fmt},
        {"%c* GROUP   %c         "_fmt,
         "%c PEOPLE   %c%c ABSENTEE %c%c OVERTIME %c%c   TIME     %c%c    TIME    %c%c VARIABILITY "
         "%c"_fmt,
         "%c  FOR   %c%c  FOR  %c%c  DUE TO  %c%c          "_fmt,
         "%c BEING   %c%c WAITING  %c%c  TOTAL # IN   %c"_fmt},
        {"%c* NAME    %c         "_fmt,
         "%c IN GROUP %c%c RATE (%%) %c%c RATE (%%) %c%c MULTIPLIER %c%c MULTIPLIER %c%c "
         "MULTIPLIER  %c"_fmt,
         "%c  SETUP %c%c  RUN  %c%c ABSENTEE %c%c TOTAL %c "_fmt,
         "%c ATTENDED%c%c FOR LABOR%c%c  LABOR STATUS %c"_fmt},
    };
    put_headings(headings);

    for (const LaborGroup* l = Model.labor_groups ? Model.labor_groups->next : nullptr; l;
         l = l->next) {
        put_name("%c%s%c"_fmt, T(l->name, 19));
        if (inputs_) {
            put(" %8s "_fmt, {I(l->number_in_group, 8)});
            put("     %8s "_fmt, {N(l->pct_unavailable, 1, 8)});
            put("   %8s "_fmt, {N(l->pct_overtime, 1, 8)});
            put("   %8s "_fmt, {N(l->setup_factor, 1, 8)});
            put("   %8s "_fmt, {N(l->run_factor, 1, 8)});
            put("     %8s "_fmt, {N(l->variability_factor, 1, 8)});
        }
        if (results_) {
            put("     %8s "_fmt, {R(l->util_setup, 1, 8)});
            put(" %8s "_fmt, {R(l->util_run, 1, 8)});
            put(" %8s "_fmt, {R(l->pct_unavailable, 1, 8)});
            put(" %8s "_fmt, {R(l->util_total, 1, 8)});
            put("    %8s "_fmt, {R(l->equip_attended, 2, 8)});
            put("    %8s "_fmt, {R(l->equip_waiting, 2, 8)});
            put("    %8s "_fmt, {R(l->equip_total, 2, 8)});
        }
        put("\n"_fmt, {});
    }
    done();
}

void TextWriter::write_equipment() {
    open_section("%cEQUIP   %c\n"_fmt);

    static constexpr Heading headings[] = {
        {"%c* EQUIPMENT       %c "_fmt,
         "%c NO. OF %c%c ASSOCIATED %c          %c  MEAN %c  %c MEAN %c%c            %c%c SETUP "
         "%c       %c RUN %c     %c SERVICE %c   "_fmt,
         "%c %% of CAPACITY REQUIRED %c%c%c%c%c%c%c%c%c"_fmt,
         "      %c  WORK IN PROCESS pieces%c %c%c%c%c"_fmt},
        {"%c* GROUP %c           "_fmt,
         "%c PIECES %c%c LABOR %c              %c TIME TO %c%c TIME TO %c%c OVERTIME %c%c TIME "
         "%c        %c TIME %c    %c VARIABILITY %c"_fmt,
         "%c FOR %c%c  FOR %c%cWAIT FOR%c%cEQUIP %c%c     %c"_fmt,
         "%c   AT   %c%c    IN   %c%c        %c"_fmt},
        {"%c* NAME %c          "_fmt,
         "%c IN GROUP %c%c GROUP %c              %c FAILURE %c%c REPAIR %c %c RATE (%%) %c%c "
         "MULTIPLIER %c%c MULTIPLIER %c%c MULTIPLIER %c"_fmt,
         "%c SETUP %c%c RUN %c%c LABOR %c%c DOWN %c%c TOTAL %c"_fmt,
         "%c  EQUIP %c%c   QUEUE %c%c   TOTAL %c"_fmt},
    };
    put_headings(headings);

    for (const EquipmentGroup* e = Model.equipment_groups ? Model.equipment_groups->next : nullptr;
         e; e = e->next) {
        put_name("%c%s%c"_fmt, T(e->name, 19));
        if (inputs_) {
            put(" %8s "_fmt, {I(e->number_in_group, 8)});
            put_name("%c%20s%c"_fmt, T(labor_name(e->labor), 20));
            put(" %8s "_fmt, {N(e->mttf, 1, 8)});
            put("   %8s "_fmt, {N(e->mttr, 1, 8)});
            put("   %8s "_fmt, {N(e->pct_overtime, 1, 8)});
            put(" %8s "_fmt, {N(e->setup_factor, 1, 8)});
            put("     %8s "_fmt, {N(e->run_factor, 1, 8)});
            put("     %8s "_fmt, {N(e->variability_factor, 1, 8)});
        }
        if (results_) {
            put("   %8s"_fmt, {R(e->util_setup, 1, 8)});
            put(" %8s"_fmt, {R(e->util_run, 1, 8)});
            put(" %8s"_fmt, {R(e->util_labor_wait, 1, 8)});
            put(" %7s"_fmt, {R(e->util_down, 1, 7)});
            put(" %8s"_fmt, {R(e->util_total, 1, 8)});
            put(" %8s "_fmt, {R(e->wip_in_process, 1, 8)});
            put(" %8s "_fmt, {R(e->wip_waiting, 1, 8)});
            put(" %9s "_fmt, {R(e->wip_total, 1, 9)});
        }
        put("\n"_fmt, {});
    }
    done();
}

void TextWriter::write_parts() {
    const GeneralData& g = Model.general;
    open_section("%cPART    %c\n"_fmt);

    put_k("%c* PART    %c        "_fmt);
    if (inputs_)
        put_k("%c          %c%c           %c%c TRANSFER  %c%c            %c%c ARRIVAL     %c"_fmt);
    put_k("\n"_fmt);

    put_k("%c* NAME    %c        "_fmt);
    if (inputs_)
        put_k("%c EXTERNAL %c%c  PART     %c%c  LOT      %c%c DEMAND     %c%c VARIABILITY %c"_fmt);
    if (results_)
        put_k("%c TOTAL  %c%c END USE%c%c USED IN%c%c LOST IN%c%c  SCRAP %c%c W-I-P  %c%c W-I-P  "
              "%c%cFLOW TIME%c%c--- FLOW %c%cTIME SPENT%c%c WAITING %c%cFOR EACH%c%c CATEGORY  "
              "%c%c ------  %c%c W-I-P WAITING%c"_fmt);
    put_k("\n"_fmt);

    put_k("%c* NUMBER  %c        "_fmt);
    if (inputs_)
        put_k("%c  DEMAND  %c%c  LOTSIZE  %c%c  SIZE     %c%c MULTIPLIER %c%c MULTIPLIER  %c"_fmt);
    if (results_)
        put_k("%c PRODCTN%c%c PRODCTN%c%c ASSMBLY%c%c ASSMBLY%c%c PRODCTN%c%c PIECES %c%c IN "
              "LOTS%c%c %6s %c%c EQUIPMT%c%c  LABOR %c%c  SETUP  %c%c  RUN   %c%c  LOT   %c%c "
              "ASSMBLY%c%c         AT ASSEMBLY   %c"_fmt,
              {T(g.flow_time_unit, 6)});
    put_k("\n"_fmt);

    for (const Part* p = Model.parts ? Model.parts->next : nullptr; p; p = p->next) {
        put_name("%c%s%c"_fmt, T(p->name, 19));
        if (inputs_) {
            put(" %8s "_fmt, {N(p->demand, 1, 8)});
            put("   %8s "_fmt, {N(p->lot_size, 1, 8)});
            put("  %8s "_fmt, {N(p->transfer_lot_size, 1, 8)});
            put("   %8s "_fmt, {N(p->demand_factor, 1, 8)});
            put("    %8s "_fmt, {N(p->variability_factor, 1, 8)});
        }
        if (results_) {
            put("       %8s "_fmt, {R(p->production, 1, 8)});
            for (float v :
                 {p->end_use, p->used_in_assembly, p->scrap_in_assembly, p->scrap_in_production,
                  p->wip_pieces, p->wip_lots, p->flow_time, p->wait_equipment, p->wait_labor,
                  p->setup_time, p->run_time, p->wait_for_lot, p->assembly_wait})
                put(" %8s "_fmt, {R(v, 1, 8)});
            put("              "_fmt, {});
            float waiting_wip =
                p->assembly_wait * g.MTOT1 * p->lot_rate * p->lot_size * (1.0f - p->scrap_ratio);
            put(" %8s "_fmt, {R(waiting_wip, 1, 8)});
        }
        put("\n"_fmt, {});
    }
    done();
}

void TextWriter::write_operations(const Part& part) {
    const GeneralData& g = Model.general;
    open_part_block("%cOPERATION%c\n"_fmt, part);

    put_k("%c* OPERATION %c       %c EQUIPMENT %c        %c PROPORTION %c%c EQUIPMENT  %c%c "
          "EQUIPMENT  %c%c   LABOR    %c%c  LABOR   %c"_fmt);
    if (results_)
        put_k("%cEQUIPMNT%c%cUTILIZTN %c%c LABOR%c%cUTILIZTN   %c%c WIP    %c%cFLOW TIME %c%c-- "
              "FLOW%c%cTIME SPENT%c%cWAITING%c%c FOR ---%c%c----    %c%c# TIMES RUN%c%c VISITS "
              "BY A %c"_fmt);
    put_k("\n"_fmt);
    put_k("%c* NAME      %c       %c   NAME    %c        %c  ASSIGNED  %c%c SETUP TIME %c%c RUN "
          "TIME   %c%c SETUP TIME %c%c RUN TIME %c"_fmt);
    if (results_)
        put_k(
            "%c  SETUP %c%c   RUN  %c%c  SETUP %c%c   RUN  %c%c PIECES   %c%c %6s %c%cEQUIPMNT%c%c "
            "LABOR  %c%c  SETUP %c%c  RUN   %c%c  LOT   %c%c  / 100 GOOD %c%c GOOD PIECE  %c"_fmt,
            {T(g.operation_time_unit, 6)});
    put_k("\n"_fmt);

    // The first three rows are DOCK, STOCK and SCRAP, which every part has and no file holds.
    const OpAssignment* row = part.ops;
    for (int i = 0; i < 3 && row; ++i)
        row = row->next;
    for (; row; row = row->next) {
        put_name("%c%20s%c"_fmt, T(row->name, 20));
        put_name("%c%20s%c"_fmt, T(equipment_name(row->equipment), 20));
        put(" %8s "_fmt, {N(row->pct_assigned, 1, 8)});
        put("   %8s "_fmt, {N(row->equip_setup_time, 1, 8)});
        put("     %8s "_fmt, {N(row->equip_run_time, 1, 8)});
        put("     %8s "_fmt, {N(row->labor_setup_time, 1, 8)});
        put("     %8s "_fmt, {N(row->labor_run_time, 1, 8)});
        if (results_) {
            for (float v : {row->equip_setup_pct, row->equip_run_pct, row->labor_setup_pct,
                            row->labor_run_pct, row->wip_pieces, row->flow_time,
                            row->wait_equipment, row->wait_labor})
                put(" %8s "_fmt, {R(v, 1, 8)});
            put("  %8s "_fmt, {R(row->setup_time, 1, 8)});
            put(" %8s "_fmt, {R(row->run_time, 1, 8)});
            put(" %8s "_fmt, {R(row->wait_for_lot, 1, 8)});
            put("   %9s "_fmt, {R(row->runs_per_100, 2, 9)});
            put("   %9s "_fmt, {R(row->visits_per_piece, 2, 9)});
        }
        put("\n"_fmt, {});
    }

    if (results_ && part.assembly_wait > 1e-6f) {
        put_k("%c* Wait for assembly %c"_fmt);
        put_k("%c                    %c"_fmt);
        put_k("%c       %c"_fmt);
        put_k("%c         %c"_fmt);
        put_k("%c           %c"_fmt);
        for (int i = 0; i < 2; ++i)
            put_k("%c          %c"_fmt);
        for (int i = 0; i < 5; ++i)
            put_k("%c         %c"_fmt);
        put(" %10s\n"_fmt, {R(part.assembly_wait * g.MTOT1, 1, 10)});
    }
    if (results_ && part.gather_time > 1e-6f) {
        put_k("%c* Gathering of Batch%c"_fmt);
        put_k("%c                   %c"_fmt);
        put_k("%c       %c"_fmt);
        put_k("%c         %c"_fmt);
        put_k("%c           %c"_fmt);
        put_k("%c          %c"_fmt);
        put_k("%c           %c"_fmt);
        for (int i = 0; i < 5; ++i)
            put_k("%c         %c"_fmt);
        put(" %10s\n"_fmt, {R(part.gather_time, 1, 10)});
    }
    done();
}

void TextWriter::write_routing(const Part& part) {
    open_part_block("%cROUTING%c\n"_fmt, part);
    put_k("%c* FROM      %c       %c TO          %c        %c            %c\n"_fmt);
    put_k("%c* OPERATION %c       %c OPERATION   %c        %c PROPORTION %c\n"_fmt);
    put_k("%c* NAME      %c       %c NAME        %c        %c  ASSIGNED  %c\n"_fmt);
    for (const RoutingStep* step = part.routing; step; step = step->next) {
        // The rows a step names lie anywhere in memory: the next step's are fetched meanwhile.
        if (const RoutingStep* next = step->next) {
            __builtin_prefetch(next->from);
            __builtin_prefetch(next->to);
        }
        put_name("%c%20s%c"_fmt, T(row_name(step->from), 20));
        put_name("%c%20s%c"_fmt, T(row_name(step->to), 20));
        put(" %8s\n"_fmt, {N(step->pct_following, 1, 8)});
    }
    done();
}

void TextWriter::write_ibom() {
    put_k("%c* %c\n"_fmt);
    put_k("%cIBOM     %c\n"_fmt);
    for (const Part* p = Model.parts ? Model.parts->next : nullptr; p; p = p->next) {
        if (!p->components) continue;
        put_k("%c********************%c\n"_fmt);
        put_k("%c*           %c%c  PART   %c\n"_fmt);
        put_k("%c*           %c%c  NAME   %c\n"_fmt);
        put("%cASSEMBLY%c       "_fmt, {s_, s_});
        put_name("%c%s%c \n"_fmt, p->name);
        put_k("%c*%c%c%c                 %c           %c%c  PART   %c            %c UNITS PER "
              "%c%cSALVAGE  %c\n"_fmt);
        put_k("%c*%c%c%c                 %c           %c%c  NAME   %c            %c ASSEMBLY  "
              "%c%cRATE (%%) %c\n"_fmt);
        for (const Component* c = p->components; c; c = c->next) {
            put("%c%c%c%c                 %c COMPONENT %c    "_fmt, {k_, k_, k_, k_, s_, s_});
            put_name("%c%20s%c"_fmt, T(part_name(c->part), 20));
            put(" %8s"_fmt, {N(c->units_per_assembly, 1, 8)});
            put(" %8s\n"_fmt, {N(c->salvage_pct, 1, 8)});
        }
        put_k("%c********************%c\n"_fmt);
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
