// Writer of the Korvanis II layout and of its output report. The lines are built from the
// layout's format strings as they stand: every %c place takes the delimiter of the line, the
// other places take the values given, in order.
#include "core/files/korvanis_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/eval/evaluate.h"
#include "core/eval/performance.h"
#include "core/files/model_file.h"
#include "core/files/record_names.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/model/run_state.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor {

namespace {

// One value for a %s, %f or %ld place.
struct Value {
    // The constructors are implicit so that a braced list can mix numbers and texts. A float
    // argument becomes a double, but an int would fit the double and the long constructor equally
    // well and not compile, hence the cast to long at the call that fills a %ld place. The text is
    // held by pointer, so it must outlive the call to put. A null text becomes an empty one.
    Value(double v) : number(v) {}
    Value(long v) : whole(v) {}
    Value(const char* s) : text(s ? s : "") {}
    double number = 0;
    long whole = 0;
    const char* text = nullptr;
};

// Formats fields and rows for one open file and, along the way, gathers the values that a reader
// would not get back. The stream is borrowed: the class neither opens nor closes it. The delimiter
// does two jobs, since a blank also marks the encoding that is read back and so turns the
// gathering of losses on.
class LayoutWriter {
  public:
    LayoutWriter(std::FILE* out, char delimiter) : out_(out), delimiter_(delimiter) {}

    // Writes one format string; every %c is the delimiter.
    void put(const char* format, std::initializer_list<Value> values = {}) {
        // Values are taken strictly in order by the places that are not %c, so the list must
        // follow the order of the %s, %f and %ld places. With a quote as delimiter, "%c%s%c" and
        // the value AB give "AB" between quotes and use up one value.
        const Value* next = values.begin();
        std::string line;
        for (const char* p = format; *p; ++p) {
            if (*p != '%') {
                line += *p;
                continue;
            }
            // This has to come before the conversion is parsed: there, "%%" would count as a place
            // and use up a value, or print nothing once the list is empty.
            if (p[1] == '%') {
                line += '%';
                ++p;
                continue;
            }
            // A conversion: flags and widths, an optional l, then its letter.
            std::string conversion = "%";
            const char* q = p + 1;
            // The test for the end of the string is needed because strchr also finds the
            // terminating zero of its own set, so the loop would otherwise run past the end of the
            // format.
            while (*q && std::strchr("-+ #0123456789.l", *q))
                conversion += *q++;
            // A format that ends inside a conversion loses that unfinished piece; the text before
            // it is still written.
            if (!*q) break;
            conversion += *q;
            // The outer loop's increment then steps past the conversion letter.
            p = q;
            if (*q == 'c') {
                line += delimiter_;
                continue;
            }
            // A place without a value prints nothing, and the rest of the format is still
            // processed.
            if (next == values.end()) continue;
            const Value& v = *next++;
            // The largest double takes 309 digits, a point and six decimals under %f, which fits
            // here. A longer text is cut at 511 characters.
            char piece[512];
            if (*q == 's')
                std::snprintf(piece, sizeof piece, conversion.c_str(), v.text ? v.text : "");
            else if (*q == 'f')
                std::snprintf(piece, sizeof piece, conversion.c_str(), v.number);
            else
                std::snprintf(piece, sizeof piece, conversion.c_str(), v.whole);
            line += piece;
        }
        // The finished line goes out through fputs, so a percent sign inside a name or title is
        // not taken for a conversion.
        std::fputs(line.c_str(), out_);
    }

    // This also changes the answer of read_back, and with it whether losses are recorded from here
    // on.
    void set_delimiter(char delimiter) { delimiter_ = delimiter; }

    // A name field. In the ASCII encoding, whose files are read back, a name that cannot stand
    // between blanks (a blank, comma or tab in it, a quote or '*' at its start) is written
    // between a quote pair it leaves free; `record` names it among the losses when none fits.
    void put_name(const char* name, const char* record = nullptr) {
        // The delimiter on both sides is the default, and also the fallback when no quote pair
        // fits the name. In that last case the name is still written, and the loss is noted if the
        // caller gave a record.
        NameEnclosure e{delimiter_, delimiter_};
        if (read_back()) {
            e = name_enclosure(name, delimiter_);
            if (!e.open) {
                if (record) note_loss(std::string(record) + ": NAME " + name);
                e = {delimiter_, delimiter_};
            }
        }
        std::fputc(e.open, out_);
        std::fputs(name, out_);
        std::fputc(e.close, out_);
    }

    // Only the ASCII encoding is read back.
    bool read_back() const { return delimiter_ == ' '; }

    // A value that the layout's reader would take back as another one: a text longer than the
    // 19 characters of a number field.
    void check_number(const std::string& record, const char* label, double value) {
        // With six decimals and the point, 19 characters leave room for 12 digits before the
        // point, or 11 after a minus sign. 999999999999 gives exactly 19 characters and passes;
        // 1000000000000 gives 20 and is noted.
        char text[512];
        std::snprintf(text, sizeof text, "%f", value);
        if (read_back() && std::strlen(text) > kNumberFieldLength) note_value(record, label, value);
    }

    // Builds lines such as "PART A1: LOT SIZE 1e+12". The %g form keeps six significant digits, so
    // the message may show a rounded value.
    void note_value(const std::string& record, const char* label, double value) {
        char text[64];
        std::snprintf(text, sizeof text, " %g", value);
        note_loss(record + ": " + label + text);
    }

    // Every loss passes through here, so this one test keeps the list empty for encodings that are
    // not read back. The newline goes between entries, never after the last one.
    void note_loss(const std::string& line) {
        if (!read_back()) return;
        if (!losses_.empty()) losses_ += '\n';
        losses_ += line;
    }

    const std::string& losses() const { return losses_; }

  private:
    // Characters of a number field that the tokenizer reads.
    static constexpr std::size_t kNumberFieldLength = 19;

    std::FILE* out_;
    char delimiter_;
    std::string losses_;
};

// Records in list order from the first real one.
EquipmentGroup* first_equipment_group() {
    // The head of the list is a placeholder and is not written. A missing list and a list with
    // nothing but the head both give null, so the loops over it do not run.
    return Model.equipment_groups ? Model.equipment_groups->next : nullptr;
}
Part* first_part() {
    // The part list is built the same way, with a placeholder at its head.
    return Model.parts ? Model.parts->next : nullptr;
}
// The rows after DOCK, STOCK and SCRAP.
OpAssignment* fourth_row(const Part* part) {
    // For the rows DOCK, STOCK, SCRAP, CUT this returns CUT. With fewer than four rows it returns
    // null and the operation section has no rows.
    OpAssignment* row = part->ops;
    for (int i = 0; i < 3 && row; ++i)
        row = row->next;
    return row;
}

// A row without equipment still gets a name field, holding a single blank, so that the columns
// after it keep their places.
const char* equipment_name(const OpAssignment* row) {
    return row->equipment ? row->equipment->name : " ";
}
// A routing step may lack a row at either end. The empty string stands in because strcmp and fputs
// cannot take a null pointer.
const char* row_name(const OpAssignment* row) {
    return row ? row->name : "";
}

// The pseudo-operations STOCK and SCRAP have four letters in this layout.
const char* short_operation_name(const char* name) {
    // The match is exact and case-sensitive; other names come back as the same pointer. Since
    // these short forms stand for the pseudo-operations in the file, a real operation called STOK
    // or SCRP is listed as a loss when its row is written.
    if (std::strcmp(name, "STOCK") == 0) return "STOK";
    if (std::strcmp(name, "SCRAP") == 0) return "SCRP";
    return name;
}

// The time factor f of the model is the speed multiplier 1/f of the layout. A factor of 0 (no
// time at all) has no multiplier; it is written as 0, which the reader takes as standard.
double multiplier_of_factor(float factor) {
    // A factor of 0.5 gives the multiplier 2, a factor of 4 gives 0.25.
    return factor != 0.0f ? 1.0 / factor : 0.0;
}

// Whether the reader takes the multiplier as written: it reads a multiplier of 1e-6 or less as
// standard speed.
bool multiplier_carried(double multiplier) {
    // The test is made on the printed text, because six decimals can push a value under the limit.
    // A factor of 800000 gives 0.00000125, printed as 0.000001, which fails; a factor of 500000
    // gives 0.000002 and passes. A factor of 0 prints as zero and fails too.
    char text[512];
    std::snprintf(text, sizeof text, "%f", multiplier);
    return std::strtof(text, nullptr) > 1e-6f;
}

// The cycle check and, when it was not cancelled, the production requirements that assemblies
// place on their components. True when the requirements were computed.
bool compute_requirements() {
    // The status is reset first so that a cancel left over from an earlier run is not mistaken for
    // one from this check.
    Program.run.run_status = kRunOk;
    check_ibom_cycles();
    if (Program.run.run_status == kRunCancel) {
        show_message("ERROR: #(55)\n Could not Solve for Total Production.\n Using End Use "
                     "Demand as Production Level ");
        // The callers go on writing after this and use the demand without the needs of assemblies.
        return false;
    }
    component_requirements();
    return true;
}

// Title, version, units and plant-wide limits, in the fixed order of the layout. The names of the
// three units go through put_name; the numbers are separated by plain blanks whatever the
// delimiter is.
void write_general(LayoutWriter& w) {
    const GeneralData& g = Model.general;
    w.put("%c* GENERAL %c\n");
    w.put("%c* %c\n");
    w.put("%c* TITLE LINE %c \n%c%s%c\n", {g.model_title});
    w.put("%c* %c\n");
    w.put("%c* VERSION LINE %c \n %c II/1.1 %c\n");
    w.put("%c* %c\n");
    w.put("%c*           %c%c            %c%c          %c%c   FOR ENTIRE%c%c PLANT      %c\n");
    w.put("%c* OPERATION %c%c FLOW TIME  %c%c  DEMAND  %c%c  %s WORKED  %c%c  %s WORKED %c\n",
          {g.operation_time_unit, g.flow_time_unit});
    w.put("%c* TIME UNIT %c%c   UNIT     %c%c  PERIOD  %c%c  PER  %s    %c%c  PER %s    %c\n",
          {g.flow_time_unit, g.demand_period_unit});
    w.put_name(g.operation_time_unit);
    w.put("          ");
    w.put_name(g.flow_time_unit);
    w.put("          ");
    w.put_name(g.demand_period_unit);
    // The units in the headings explain the two numbers. With MIN, DAY and YEAR, the first stands
    // under "MIN WORKED PER DAY" and the second under "DAY WORKED PER YEAR", so 480 and 250 would
    // mean 480 minutes a day and 250 days a year.
    w.put("    %f    %f   \n", {g.MTOT1, g.MTOT2});
    w.check_number("GENERAL DATA", "TIME UNITS", g.MTOT1);
    w.check_number("GENERAL DATA", "TIME UNITS", g.MTOT2);
    w.put("%c* %c\n");
    w.put("%c*            %c%c    PART    %c%c EQUIPMENT %c\n");
    w.put("%c* UTILIZATION%c%c   ARRIVAL  %c%c  SERVICE  %c\n");
    w.put("%c*   LIMIT    %c%c VARIABILITY%c%cVARIABILITY%c\n");
    w.put("  %f    %f    %f  \n",
          {g.utilization_limit, g.arrival_variability, g.equipment_variability});
}

// Each heading line is put together from several calls, with the newline last, so that the result
// columns can be appended to the same line. The seven result headings and the seven result values
// in each row depend on the same flag and must be changed together.
void write_equipment_section(LayoutWriter& w, bool results) {
    w.put("%c* EQUIPMENT SECTION %c\n");
    w.put("%c* %c\n");
    w.put("%c* %c\n");
    w.put("%c* EQUIPMENT %c");
    w.put("%c NO. OF   %c%c MEAN     %c%c MEAN    %c%c          %c%c   SETUP    %c%c    RUN     "
          "%c%c SERVICE     %c%cDETAIL%c");
    if (results) {
        w.put("%c      %% of CAPACITY REQUIRED         %c%c%c%c%c%c%c");
        w.put("%c  WORK IN PROCESS pieces%c %c%c%c%c");
    }
    w.put("\n");
    w.put("%c* GROUP     %c");
    w.put("%c PIECES   %c%c TIME TO  %c%c TIME TO %c%c OVERTIME %c%c   TIME     %c%c    TIME    "
          "%c%c VARIABILITY %c%c FLAG %c");
    if (results) {
        w.put("%c  FOR  %c%c  FOR  %c%c EQUIP %c%c       %c");
        w.put("%c   AT   %c  IN   %c        %c");
    }
    w.put("\n");
    w.put("%c* NAME      %c");
    w.put("%c IN GROUP %c%c FAILURE  %c%c REPAIR  %c%c RATE (%%) %c%c MULTIPLIER %c%c MULTIPLIER "
          "%c%c MULTIPLIER  %c%c      %c");
    if (results) {
        w.put("%c SETUP %c%c  RUN  %c%c DOWN  %c%c TOTAL %c");
        w.put("%c  EQUIP %c QUEUE %c  TOTAL %c");
    }
    w.put("\n");

    for (const EquipmentGroup* e = first_equipment_group(); e; e = e->next) {
        const std::string record = std::string("EQUIPMENT ") + e->name;
        // The model holds overtime as a percentage on top of normal time, the layout as a factor:
        // 20 becomes 1.2, and 0 becomes 1.
        const double overtime = e->pct_overtime / 100.0 + 1.0;
        const double setup = multiplier_of_factor(e->setup_factor);
        const double run = multiplier_of_factor(e->run_factor);
        w.put_name(e->name, record.c_str());
        // The literal 1 at the end fills the DETAIL FLAG column.
        w.put(" %ld         %f   %f   %f   %f   %f   %f   1  ",
              {static_cast<long>(e->number_in_group), e->mttf, e->mttr, overtime, setup, run,
               e->variability_factor});
        w.check_number(record, "MTTF", e->mttf);
        w.check_number(record, "MTTR", e->mttr);
        w.check_number(record, "OVERTIME FACTOR", overtime);
        w.check_number(record, "SETUP MULTIPLIER", setup);
        w.check_number(record, "RUN MULTIPLIER", run);
        // The reader takes a multiplier that reads as 1e-6 or less for standard speed.
        if (!multiplier_carried(setup)) w.note_value(record, "SETUP FACTOR", e->setup_factor);
        // The message shows the factor of the model, not the multiplier, since the factor is the
        // value the user knows.
        if (!multiplier_carried(run)) w.note_value(record, "RUN FACTOR", e->run_factor);
        if (results)
            w.put(" %3f  %3f  %3f  %3f  %3f  %3f  %3f ",
                  {e->util_setup, e->util_run, e->util_down, e->util_total, e->wip_in_process,
                   e->wip_waiting, e->wip_total});
        w.put("\n");
    }
    w.put("%cDONE%c\n");
}

// Needs compute_requirements to have run before it, because the assembly figures of the parts
// enter the demand. The requirements flag says whether they may be used.
void write_part_section(LayoutWriter& w, bool results, bool requirements) {
    w.put("%c* %c\n");
    w.put("%c* PART SECTION %c\n");
    w.put("%c* %c\n");
    w.put("%c* %c\n");
    w.put("%c* PART    %c");
    w.put("%c          %c%c           %c%c            %c%c SET UP %c%c  RUN  %c%c ARRIVAL     "
          "%c%cDETAIL%c");
    w.put("\n");
    w.put("%c* NAME    %c");
    w.put("%c          %c%c  PART     %c%c DEMAND     %c%c SPEED  %c%c SPEED  %c%c VARIABILITY "
          "%c%c FLAG %c");
    if (results)
        w.put("%c  TOTAL %c%c END USE %c%c W-I-P    %c%c W-I-P   %c%c  FLOW TIME %c%c  USED IN "
              "%c%c SCRAP IN %c");
    w.put("\n");
    w.put("%c* NUMBER  %c");
    w.put("%c  DEMAND  %c%c  LOTSIZE  %c%c MULTIPLIER %c%c FACTOR %c%c FACTOR %c%c MULTIPLIER  "
          "%c%c      %c");
    if (results)
        w.put("%c PRODCTN%c%c PRODCTN %c%c IN PIECES%c%c IN LOTS %c%c  IN %sS    %c%c ASSEMBLY "
              "%c%c ASSEMBLY %c",
              {Model.general.flow_time_unit});
    w.put("\n");

    for (const Part* p = first_part(); p; p = p->next) {
        // No bill of materials here: what the assemblies need of a part is part of its demand.
        // The demand factor is folded into the demand written, so the factor written is 1: the
        // reader would multiply again.
        double demand = static_cast<double>(p->demand) * p->demand_factor;
        // A demand of 100 with a factor of 1.5, 20 pieces used in assemblies and 5 scrapped there
        // is written as 150 + 20 + 5 = 175.
        if (requirements) demand = demand + p->used_in_assembly + p->scrap_in_assembly;
        const std::string record = std::string("PART ") + p->name;
        w.put_name(p->name, record.c_str());
        // The three columns of 1 are the demand multiplier and the setup and run speed factors;
        // the last literal 1 is the detail flag.
        w.put(" %f   %f   %f    1.0     1.0  %f    1 ",
              {demand, p->lot_size, 1.0, p->variability_factor});
        w.check_number(record, "DEMAND", demand);
        w.check_number(record, "LOT SIZE", p->lot_size);
        if (results)
            w.put(" %2f %2f %2f %2f %2f %2f %2f",
                  {p->production, p->end_use, p->wip_pieces, p->wip_lots, p->flow_time,
                   p->used_in_assembly, p->scrap_in_assembly});
        w.put("\n");
    }
    w.put("%cDONE%c\n");
}

// Writes one block per part, in the order of the part section: the operation rows up to a DONE,
// then the routing rows up to a second DONE. The reader takes the two lists one after the other
// and relies on both ends.
void write_part_blocks(LayoutWriter& w, bool results) {
    for (const Part* p = first_part(); p; p = p->next) {
        w.put("%c* %c\n");
        w.put("%c* OPERATION SECTION %c\n");
        w.put("%c* PART    %c\n");
        w.put("%c* NAME    %c\n");
        // No record is passed here, since the part section has already noted a name that does not
        // fit. The routing rows below leave it out as well, so that an operation name is not
        // listed again for each step.
        w.put_name(p->name);
        w.put(" \n");
        w.put("%c* OPERATION %c%c EQUIPMENT %c%c PROPORTION %c%c EQUIPMENT  %c%c EQUIPMENT  %c");
        if (results) w.put("%cUtil Setup%c%cUtil Run %c%c  WIP   %c%cFlow Time%c%c# Times Run%c");
        w.put("\n");
        w.put("%c* NAME      %c%c   NAME    %c%c  ASSIGNED  %c%c SETUP TIME %c%c RUN TIME   %c");
        if (results)
            w.put("%cEquipment %c%cEquipment%c%c pieces %c%cin %sS %c%c / 100 Good  %c",
                  {Model.general.operation_time_unit});
        w.put("\n");
        for (const OpAssignment* r = fourth_row(p); r; r = r->next) {
            const std::string record = std::string("PART ") + p->name + " OPERATION " + r->name;
            w.put_name(r->name, record.c_str());
            w.put("    ");
            w.put_name(equipment_name(r), record.c_str());
            // The share of the operation is a percentage in the model and a fraction in the file:
            // 50 is written as 0.5.
            w.put("  %f   %f   %f   ",
                  {r->pct_assigned / 100.0, r->equip_setup_time, r->equip_run_time});
            w.check_number(record, "SETUP TIME", r->equip_setup_time);
            w.check_number(record, "RUN TIME", r->equip_run_time);
            // The reader takes these for the pseudo-operations STOCK and SCRAP.
            if (std::strcmp(r->name, "STOK") == 0 || std::strcmp(r->name, "SCRP") == 0)
                w.note_loss(record + ": NAME " + r->name);
            if (results)
                w.put(" %f   %f   %f   %f   %f", {r->equip_setup_pct, r->equip_run_pct,
                                                  r->wip_pieces, r->flow_time, r->runs_per_100});
            w.put("\n");
        }
        w.put("%cDONE%c\n");

        w.put("%c* ROUTING%c\n");
        w.put("%c* FROM      %c%c TO        %c%c            %c\n");
        w.put("%c* OPERATION %c%c OPERATION %c%c PROPORTION %c\n");
        w.put("%c* NAME      %c%c NAME      %c%c  ASSIGNED  %c\n");
        for (const RoutingStep* s = p->routing; s; s = s->next) {
            w.put_name(row_name(s->from));
            w.put("     ");
            w.put_name(short_operation_name(row_name(s->to)));
            // A step followed by 25 percent of the pieces is written as 0.25.
            w.put("  %f\n", {s->pct_following / 100.0});
        }
        w.put("%cDONE%c\n");
    }
}

// The values the file does not carry, for the message after the save.
void copy_layout_losses(const std::string& losses) {
    // The list is cut to the size of the buffer and stays terminated, so the end of a very long
    // list is missing from the message.
    std::snprintf(Files.unsaved_values, sizeof Files.unsaved_values, "%s", losses.c_str());
}

} // namespace

// Writes to the file already open in Files.output_file and leaves it open. Results alone produce
// the report, both kinds produce the model file with result columns, and any other content
// produces the model file with inputs only.
void write_model_layout2(char a, char q, int content) {
    // Cleared before anything can return, so that a report or a missing output file does not leave
    // the losses of an earlier save behind.
    Files.unsaved_values[0] = '\0';
    const bool requirements = compute_requirements();
    if (content == kContentResults) {
        write_layout2_output_report(a, q);
        return;
    }
    std::FILE* out = Files.output_file;
    if (!out) return;
    LayoutWriter w(out, a);
    const bool results = content == kContentBoth;
    write_general(w);
    write_equipment_section(w, results);
    write_part_section(w, results, requirements);
    write_part_blocks(w, results);
    // This last DONE closes the whole file, after those that close the single sections.
    w.put("%cDONE%c\n");
    copy_layout_losses(w.losses());
}

// Computes the requirements itself, so it can be called without write_model_layout2. It keeps no
// list of losses, because the report is not a model file to be read back.
void write_layout2_output_report(char a, char q) {
    const bool requirements = compute_requirements();
    std::FILE* out = Files.output_file;
    if (!out) return;
    LayoutWriter w(out, a);
    const GeneralData& g = Model.general;

    w.put("\n\n%c KORVANIS OUTPUT REPORT %c \n%c%s%c\n", {g.model_title});
    w.put("\n\n%c version code %c \n %c II/1.1 %c\n");

    w.put("\n\n%c Opern.%c  %c Flow time%c %c Demand%c %c%s s wor%c%cked%c %c%ss worked%c\n",
          {g.operation_time_unit, g.flow_time_unit});
    w.put("%c  Unit %c  %c   Unit   %c %c Period%c %c  per %s%c %c%c%c  per %s%c\n",
          {g.flow_time_unit, g.demand_period_unit});
    w.put("%c  %s %c %c  %s%c  %c  %s%c %f %c%c %f   \n",
          {g.operation_time_unit, g.flow_time_unit, g.demand_period_unit, g.MTOT1, g.MTOT2});

    // Each pair of %c encloses one cell, which is why words are split in the middle: with a quote
    // as delimiter, "Utiliz" and "ation" become two neighbouring cells. Changes to a heading have
    // to keep the pairs complete.
    w.put("\n\n%c   Utiliz%c%cation %c  %c Variabil%c%city%%%c  %c Variabil%c%city %%\n");
    w.put("%c    limit%c%c%c        %c in Arriv%c%cals%c    %c in Equip%c%cment%c\n");
    w.put("  %f  %c%c %f  %c%c  %f  \n",
          {g.utilization_limit, g.arrival_variability, g.equipment_variability});

    w.put("%c    EQUIPMENT UTILIZATION SUMMARY %c\n");
    w.put("%c   %%of c%c %capacity r%c %cequired    %c  %c  TOTAL %c %c  WORK-IN%c %c-PROCESS %c "
          "%c(in lots)%c\n");
    w.put("%c    for %c  %c     for%c  %c    for  %c  %c  Utili-%c %c    at   %c %c    in     %c "
          "%c%c\n");
    w.put("%c   SETUP%c  %c     RUN%c  %c  REPAIR %c  %c  zation %c %c  EQUIP  %c %c  QUEUE  %c "
          "%c  TOTAL  %c\n");
    // The rows carry no equipment name; a row is matched to its group by its position in the list.
    // The width of 3 has no visible effect, as a number with six decimals is longer: 12.5 prints
    // as 12.500000.
    for (const EquipmentGroup* e = first_equipment_group(); e; e = e->next)
        w.put(" %3f  %3f  %3f  %3f  %3f  %3f  %3f \n",
              {e->util_setup, e->util_run, e->util_down, e->util_total, e->wip_in_process,
               e->wip_waiting, e->wip_total});

    // The flow-time unit in a column of exactly six characters.
    char unit[8];
    // The format both pads and cuts: DAY becomes DAY and three blanks, MINUTES becomes MINUTE.
    std::snprintf(unit, sizeof unit, "%-6.6s", g.flow_time_unit);
    w.put("%c Desired production may/may not be achieved%c\n");
    w.put("%c  Good   %c  %c  Scrap %c  %c WORK IN %c %cFLOW TIME%c\n");
    w.put("%c  Prodn  %c  %c  Prodn %c  %c PROCESS %c %cdock-stok%c\n");
    w.put("%c (pieces)%c  %c (pieces)%c %c (pieces)%c %c in %ss%c\n", {unit});
    double total_wip = 0;
    for (const Part* p = first_part(); p; p = p->next) {
        // Without computed requirements the production figure may be out of date, so the demand
        // takes its place.
        const double good = requirements ? p->production : p->demand;
        w.put(" %2f %2f %2f %2f \n", {good, p->scrap_in_assembly, p->wip_pieces, p->flow_time});
        // Summed while the rows are written, because the total line comes after them.
        total_wip += p->wip_pieces;
    }
    w.put("%c   TOTAL %c %cPIECES:  %c  %f \n", {total_wip});

    for (const Part* p = first_part(); p; p = p->next) {
        w.put("%c%s%c\n", {p->name});
        w.put("%c  PRODUCTION MAY/MAY NOT BE ACHIEVED %c\n");
        w.put("%c WORK IN %c %c  TIME   %c  %cFLOW TIME%c\n");
        w.put("%c PROCESS %c %c  spent  %c  %c per good%c\n");
        w.put("%c (pieces)%c %c  /visit %c  %c  piece  %c\n");
        for (const OpAssignment* r = fourth_row(p); r; r = r->next) {
            // The flow time of a row counts all visits of a good piece, so 3.0 at 1.5 visits gives
            // 2.0 per visit. A row that is practically never visited gets 0, which avoids a
            // division by zero.
            const double per_visit =
                r->visits_per_piece > 1e-6f ? r->flow_time / r->visits_per_piece : 0.0;
            w.put(" %f   %f   %f\n", {r->wip_pieces, per_visit, r->flow_time});
        }
        w.put("%c For each%c%c piece of%c%c GOOD    %c\n");
        w.put("%c producti%c%con: Numbe%c%cr of     %c\n");
        w.put("%c pieces t%c%chat are r%c%couted    %c\n");
        w.put("%c through %c%cthis bran%c%cch.      %c\n");
        for (const RoutingStep* s = p->routing; s; s = s->next) {
            // Pieces sent along a branch for each good piece: 1.2 visits at the starting row and
            // 25 percent give 0.3. A step without a starting row counts as 0.
            const float visits = s->from ? s->from->visits_per_piece : 0.0f;
            w.put(" %f\n", {visits * s->pct_following / 100.0});
        }
    }

    w.put("%c   DETAIL%c %cS FOR%c %c      EQUIPMENT GROUPS %c\n\n");
    for (const EquipmentGroup* e = first_equipment_group(); e; e = e->next) {
        w.put("%c EQUIPMEN%c%cT GROUP:%c  %c%s%c\n\n", {e->name});
        w.put("%c   Part  %c%c Opern. %c %c   Utiliz%c %cation in%c %c   WIP %c\n");
        w.put("%c Name/Num%c%c  Name  %c %c   SETUP%c  %c     RUN%c %c (pieces)%c\n\n");
        // The detail rows use the second delimiter around the part and operation names. The first
        // one is restored after the rows, since the headings of the next group need it.
        w.set_delimiter(q);
        // The rows hold a pointer to their group and the group has no list of its rows, so all
        // operations of all parts are searched for each group. Pointers are compared, not names; a
        // part appears once for each of its operations on the group.
        for (const Part* p = first_part(); p; p = p->next)
            for (const OpAssignment* r = fourth_row(p); r; r = r->next)
                if (r->equipment == e)
                    w.put("%c%s%c %c %s %c  %f %f %f \n",
                          {p->name, r->name, r->equip_setup_pct, r->equip_run_pct, r->wip_pieces});
        w.set_delimiter(a);
    }
}

// Meant to be called after the save, when the list has been filled. A failed save shows no
// warning.
void report_unsaved_values(bool saved) {
    if (saved && Files.unsaved_values[0]) {
        std::string text = "WRITING WARNING: #(181) \n The KORVANIS II file cannot carry what "
                           "follows; \n read back, it gives other values or names: \n";
        text += Files.unsaved_values;
        show_message(text.c_str());
    }
    // Cleared whether or not the message was shown, so that the same losses are not reported a
    // second time.
    Files.unsaved_values[0] = '\0';
}

} // namespace zor
