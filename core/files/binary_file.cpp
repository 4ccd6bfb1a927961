// Writer and reader of the binary model file. Every record is serialized field by field into its
// fixed little-endian image, never copied from memory: pointers and padding of the in-memory
// records differ from the 32-bit images, whose link slots carry no meaning and are written as 0.
#include "core/files/binary_file.h"

#include "core/files/text_reader.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/model/record_store.h"
#include "core/whatif/whatif_files.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zor {

namespace {

constexpr char kMarkerText[] = "DONE";
constexpr int kTitleSize = 80;
constexpr int kCountSize = 4;

// ---- Little-endian images

void put_u32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

std::uint32_t get_u32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

int get_i32(const unsigned char* p) {
    return static_cast<int>(get_u32(p));
}

// Appends the fields of an image to a byte buffer.
class ImageEncoder {
  public:
    explicit ImageEncoder(std::vector<unsigned char>& out) : out_(out) {}

    void i32(int v) { put_u32(out_, static_cast<std::uint32_t>(v)); }
    void f32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        put_u32(out_, bits);
    }
    template <std::size_t N> void floats(const float (&v)[N]) {
        for (float x : v)
            f32(x);
    }
    void bytes(const char* v, int n) { out_.insert(out_.end(), v, v + n); }
    void name(const char* field) { bytes(field, kNameSize); }
    void link() { put_u32(out_, 0); }
    // A text in a zero-filled field of n bytes.
    void text(const char* t, int n) {
        std::size_t len = std::strlen(t);
        out_.insert(out_.end(), t, t + len);
        out_.insert(out_.end(), static_cast<std::size_t>(n) - len, 0);
    }
    // The name field of a linked record; a missing link is written as the name " ".
    template <class Record> void link_name(const Record* r) {
        if (r) {
            name(r->name);
        } else {
            text(" ", kNameSize);
        }
    }
    void marker() { text(kMarkerText, kBinaryMarkerSize); }

  private:
    std::vector<unsigned char>& out_;
};

// Takes the fields of an image apart; the caller hands it a buffer of the image's full size.
class ImageDecoder {
  public:
    explicit ImageDecoder(const unsigned char* image) : p_(image) {}

    void i32(int& v) {
        v = get_i32(p_ + pos_);
        pos_ += 4;
    }
    void f32(float& v) {
        std::uint32_t bits = get_u32(p_ + pos_);
        std::memcpy(&v, &bits, sizeof v);
        pos_ += 4;
    }
    template <std::size_t N> void floats(float (&v)[N]) {
        for (float& x : v)
            f32(x);
    }
    void bytes(char* v, int n) {
        std::memcpy(v, p_ + pos_, static_cast<std::size_t>(n));
        pos_ += n;
    }
    // A name field keeps its bytes; a field without a terminating zero loses its last byte.
    void name(char* field) {
        bytes(field, kNameSize);
        field[kNameSize - 1] = '\0';
    }
    void link() { pos_ += 4; }

  private:
    const unsigned char* p_;
    int pos_ = 0;
};

// One visitor per record kind serves both directions, so that the writer and the reader cannot
// disagree on the order of the fields.

template <class Io, class G> void labor_image(Io& io, G& g) {
    io.name(g.name);
    io.i32(g.number_in_group);
    io.f32(g.pct_unavailable);
    io.f32(g.pct_overtime);
    io.f32(g.setup_factor);
    io.f32(g.run_factor);
    io.f32(g.variability_factor);
    io.f32(g.util_setup);
    io.f32(g.util_run);
    io.f32(g.util_total);
    io.f32(g.equip_attended);
    io.f32(g.equip_waiting);
    io.f32(g.equip_total);
    io.floats(g.base);
    io.i32(g.list_position);
    io.i32(g.mark);
    io.link(); // old_name
    io.link(); // next
    io.f32(g.effective_laborers);
    io.f32(g.labor_wait_factor);
    io.f32(g.service_cv);
    io.f32(g.mean_service_time);
    io.f32(g.service_rate);
    io.f32(g.service_moment);
    io.f32(g.machines_attended);
}

template <class Io, class G> void equipment_image(Io& io, G& g) {
    io.name(g.name);
    io.i32(g.number_in_group);
    io.f32(g.mttf);
    io.f32(g.mttr);
    io.f32(g.pct_overtime);
    io.link(); // labor
    io.f32(g.setup_factor);
    io.f32(g.run_factor);
    io.f32(g.variability_factor);
    io.f32(g.util_setup);
    io.f32(g.util_run);
    io.f32(g.util_labor_wait);
    io.f32(g.util_down);
    io.f32(g.util_total);
    io.f32(g.wip_in_process);
    io.f32(g.wip_waiting);
    io.f32(g.wip_total);
    io.f32(g.queue_wait);
    io.floats(g.base);
    io.i32(g.list_position);
    io.i32(g.mark);
    io.link(); // old_name
    io.link(); // next
    io.f32(g.failure_rate);
    io.f32(g.mean_process_time);
    io.f32(g.process_rate);
    io.f32(g.process_moment);
    io.f32(g.labor_attended_time);
    io.f32(g.labor_attended_load);
    io.f32(g.lot_visit_rate);
    io.f32(g.arrival_scv);
    io.f32(g.service_scv);
    io.floats(g.arrival_terms);
    io.f32(g.departure_scv);
}

template <class Io, class P> void part_image(Io& io, P& p) {
    io.name(p.name);
    io.f32(p.demand);
    io.f32(p.lot_size);
    io.f32(p.transfer_lot_size);
    io.f32(p.demand_factor);
    io.f32(p.variability_factor);
    io.f32(p.production);
    io.f32(p.end_use);
    io.f32(p.used_in_assembly);
    io.f32(p.scrap_in_assembly);
    io.f32(p.scrap_in_production);
    io.f32(p.flow_time);
    io.f32(p.wip_pieces);
    io.f32(p.wip_lots);
    io.f32(p.gather_time);
    io.f32(p.assembly_wait);
    io.f32(p.wait_labor);
    io.f32(p.wait_equipment);
    io.f32(p.setup_time);
    io.f32(p.run_time);
    io.f32(p.wait_for_lot);
    io.floats(p.base);
    io.bytes(p.reserved, sizeof p.reserved);
    io.i32(p.mark);
    io.link(); // old_name
    io.link(); // next
    io.link(); // ops
    io.link(); // routing
    io.link(); // components
    io.i32(p.ibom_on_path);
    io.i32(p.ibom_cycle);
    io.i32(p.needs_solve);
    io.f32(p.lot_rate);
    io.f32(p.scrap_ratio);
}

template <class Io, class R> void operation_image(Io& io, R& r) {
    io.name(r.name);
    io.link(); // equipment
    io.f32(r.pct_assigned);
    io.f32(r.equip_setup_time);
    io.f32(r.equip_run_time);
    io.f32(r.labor_setup_time);
    io.f32(r.labor_run_time);
    io.f32(r.visits_per_lot);
    io.f32(r.avg_lot_size);
    io.f32(r.runs_per_100);
    io.f32(r.visits_per_piece);
    io.f32(r.wip_pieces);
    io.f32(r.equip_setup_pct);
    io.f32(r.equip_run_pct);
    io.f32(r.labor_setup_pct);
    io.f32(r.labor_run_pct);
    io.f32(r.flow_time);
    io.f32(r.wait_labor);
    io.f32(r.wait_equipment);
    io.f32(r.setup_time);
    io.f32(r.run_time);
    io.f32(r.wait_for_lot);
    io.f32(r.setups);
    io.floats(r.base);
    io.i32(r.mark);
    io.link(); // old_name
    io.link(); // next
}

template <class Io, class S> void routing_image(Io& io, S& s) {
    io.link(); // from
    io.link(); // to
    io.f32(s.pct_following);
    io.i32(s.mark);
    io.link(); // next
}

template <class Io, class C> void component_image(Io& io, C& c) {
    io.link(); // part
    io.f32(c.units_per_assembly);
    io.f32(c.salvage_pct);
    io.i32(c.mark);
    io.link(); // next
}

// A 20-byte field read from the file, as text; it need not hold a terminating zero.
bool field_equals(const char* field, int size, const char* text) {
    std::size_t len = std::strlen(text);
    return strnlen(field, static_cast<std::size_t>(size)) == len &&
           std::memcmp(field, text, len) == 0;
}

bool is_marker(const char* field) {
    return field_equals(field, kBinaryMarkerSize, kMarkerText);
}

// ---- Writing

template <class Record> int count_all(const Record* head) {
    int n = 0;
    for (const Record* r = head; r; r = r->next)
        ++n;
    return n;
}

void binary_write_assignments(ImageEncoder& e, const Part& p) {
    e.i32(count_all(p.ops));
    for (const OpAssignment* r = p.ops; r; r = r->next) {
        operation_image(e, *r);
        e.link_name(r->equipment);
    }
    e.marker();
}

void binary_write_routings(ImageEncoder& e, const Part& p) {
    e.i32(count_all(p.routing));
    for (const RoutingStep* s = p.routing; s; s = s->next) {
        routing_image(e, *s);
        e.link_name(s->from);
        e.link_name(s->to);
    }
    e.marker();
}

void binary_write_ibom(ImageEncoder& e, const Part& p) {
    e.i32(count_all(p.components));
    e.name(p.name);
    for (const Component* c = p.components; c; c = c->next) {
        component_image(e, *c);
        e.link_name(c->part);
    }
    e.marker();
}

void write_header(ImageEncoder& e) {
    const GeneralData& g = Model.general;
    e.bytes(g.model_title, kTitleSize);
    e.bytes(Files.program_version, kVersionSize);
    e.name(g.operation_time_unit);
    e.name(g.flow_time_unit);
    e.name(g.demand_period_unit);
    e.f32(g.MTOT1);
    e.f32(g.MTOT2);
    e.f32(g.LTOT1);
    e.f32(g.LTOT2);
    e.f32(g.arrival_variability);
    e.f32(g.labor_variability);
    e.f32(g.equipment_variability);
    e.f32(g.utilization_limit);
}

void write_records(ImageEncoder& e) {
    write_header(e);

    e.i32(count_all(Model.labor_groups));
    int position = -1;
    for (LaborGroup* g = Model.labor_groups; g; g = g->next) {
        g->list_position = position++;
        labor_image(e, *g);
    }
    e.marker();

    e.i32(count_all(Model.equipment_groups));
    position = -1;
    for (EquipmentGroup* g = Model.equipment_groups; g; g = g->next) {
        g->list_position = position++;
        equipment_image(e, *g);
        e.link_name(g->labor);
    }
    e.marker();

    e.i32(count_all(Model.parts));
    for (const Part* p = Model.parts; p; p = p->next) {
        part_image(e, *p);
        binary_write_assignments(e, *p);
        binary_write_routings(e, *p);
    }
    e.marker();

    for (const Part* p = Model.parts; p; p = p->next)
        binary_write_ibom(e, *p);
}

void write_bytes(const std::vector<unsigned char>& bytes) {
    // A short write shows in the disk check that follows the model.
    std::fwrite(bytes.data(), 1, bytes.size(), Files.output_file);
}

// The what-if block: every case with its changes, read back from its case file.
void binary_write_whatif_block() {
    write_whatif_file();
}

// ---- Reading

// The open model file with the number of bytes still to come, so that no count is believed
// before the bytes it announces are known to be there.
class BinaryInput {
  public:
    explicit BinaryInput(std::FILE* f) : f_(f) {
        if (std::fseek(f_, 0, SEEK_END) == 0) size_ = std::ftell(f_);
        if (size_ < 0) size_ = 0;
        std::rewind(f_);
    }

    long long remaining() const { return size_ - pos_; }

    bool read(void* out, long long n) {
        if (n < 0 || n > remaining()) return false;
        std::size_t got = std::fread(out, 1, static_cast<std::size_t>(n), f_);
        pos_ += static_cast<long long>(got);
        return got == static_cast<std::size_t>(n);
    }

    bool read_int(int& v) {
        unsigned char b[kCountSize];
        if (!read(b, kCountSize)) return false;
        v = get_i32(b);
        return true;
    }

    bool read_name(char* field) {
        if (!read(field, kNameSize)) return false;
        field[kNameSize - 1] = '\0';
        return true;
    }

    bool read_marker() {
        char field[kBinaryMarkerSize];
        return read(field, kBinaryMarkerSize) && is_marker(field);
    }

    // A count of records of at least `each` bytes, followed by at least `after` more bytes.
    bool read_count(int& count, long long each, long long after) {
        if (!read_int(count)) return false;
        return count >= 0 && count * each + after <= remaining();
    }

    // After someone else read from the stream.
    void resync() {
        long pos = std::ftell(f_);
        if (pos >= 0) pos_ = pos;
    }

  private:
    std::FILE* f_;
    long long size_ = 0;
    long long pos_ = 0;
};

// Closes the model file however the reading ends.
class OpenModelFile {
  public:
    explicit OpenModelFile(std::FILE* f) : f_(f) { Files.input_file = f; }
    ~OpenModelFile() {
        std::fclose(f_);
        Files.input_file = nullptr;
    }
    OpenModelFile(const OpenModelFile&) = delete;
    OpenModelFile& operator=(const OpenModelFile&) = delete;

  private:
    std::FILE* f_;
};

// What a read needs beyond the lists: the sentinels as they were before it, so that a refused
// file leaves them untouched, and the parts in the order they were read.
struct ReadSession {
    explicit ReadSession(std::FILE* f) : in(f) {}

    BinaryInput in;
    int part_image_size = kPartImageSize;
    int operation_image_size = kOperationImageSize;
    LaborGroup saved_labor{};
    EquipmentGroup saved_equipment{};
    Part saved_part{};
    // The part sentinel's own rows and steps, set aside while the file's take their place.
    bool sentinel_rows_replaced = false;
    OpAssignment* sentinel_ops = nullptr;
    RoutingStep* sentinel_routing = nullptr;
    Component* sentinel_last_component = nullptr; // its last component row before the read
    std::vector<Part*> parts;
};

template <class Record> Record* last_of(Record* r) {
    while (r && r->next)
        r = r->next;
    return r;
}

// Links `r` after `tail`, or as the first record of a list that is empty.
template <class Record> void append_record(Record*& first, Record*& tail, Record* r) {
    if (tail) {
        tail->next = r;
    } else {
        first = r;
    }
    tail = r;
}

// Shows a reading error that names the file; the read then fails.
bool reading_error(const char* format) {
    show_formatted(format, Program.model_file_name);
    return false;
}

constexpr char kLaborError[] =
    "READING ERROR: #(152) \nError reading binary file %s\n End of LABOR section marker is wrong ";
constexpr char kEquipmentError[] = "READING ERROR: #(153) \nError reading binary file %s\n End of "
                                   "Equipment section marker is wrong. ";
constexpr char kPartsError[] = "READING ERROR: #(154) \nError reading binary file %s \n End of "
                               "PARTS section marker is wrong.";
constexpr char kAssignmentError[] =
    "READING ERROR: #(156) \nError reading binary file %s \n End of section marker is wrong";
constexpr char kRoutingError[] =
    "READING ERROR: #(157) \nError reading binary file %s\n End of section marker is wrong. ";
constexpr char kIbomNameError[] =
    "READING ERROR: #(158) \nError reading binary file %s\n End of IBOM section marker is wrong ";
constexpr char kIbomError[] = "READING ERROR: #(159) \nError reading binary file %s \n End of IBOM "
                              "section Marker is wrong";
constexpr char kLastMarkerError[] = "READING ERROR: #(155) \nError reading binary file %s \n Last "
                                    "end of section marker is wrong";

bool read_header(ReadSession& s) {
    unsigned char header[kBinaryHeaderSize];
    if (!s.in.read(header, kBinaryHeaderSize)) return reading_error(kLaborError);
    GeneralData& g = Model.general;
    const unsigned char* p = header;
    auto text = [&p](char* field, int size) {
        std::memcpy(field, p, static_cast<std::size_t>(size));
        field[size - 1] = '\0';
        p += size;
    };
    auto number = [&p](float& v) {
        std::uint32_t bits = get_u32(p);
        std::memcpy(&v, &bits, sizeof v);
        p += 4;
    };
    text(g.model_title, kTitleSize);
    text(Files.file_version, kVersionSize);
    text(g.operation_time_unit, kNameSize);
    text(g.flow_time_unit, kNameSize);
    text(g.demand_period_unit, kNameSize);
    number(g.MTOT1);
    number(g.MTOT2);
    number(g.LTOT1);
    number(g.LTOT2);
    number(g.arrival_variability);
    number(g.labor_variability);
    number(g.equipment_variability);
    number(g.utilization_limit);
    // One labor shift uses the plant's figures.
    g.LTOT1 = g.MTOT1;
    g.LTOT2 = g.MTOT2;
    return true;
}

bool read_labor_section(ReadSession& s) {
    int count = 0;
    if (!s.in.read_count(count, kLaborImageSize, kBinaryMarkerSize))
        return reading_error(kLaborError);
    LaborGroup* tail = last_of(Model.labor_groups);
    unsigned char image[kLaborImageSize];
    for (int i = 0; i < count; ++i) {
        if (!s.in.read(image, kLaborImageSize)) return reading_error(kLaborError);
        ImageDecoder d(image);
        if (i == 0) {
            LaborGroup& sentinel = *Model.labor_groups;
            labor_image(d, sentinel);
            store_name(sentinel.name, " ");
            sentinel.mark = kMarkBase;
            sentinel.number_in_group = -1;
            continue;
        }
        auto* g = new_record<LaborGroup>(
            "INSUFFICIENT MEMORY: #(20a) \nInsufficient Memory to add LABOR");
        if (!g) return false;
        labor_image(d, *g);
        g->mark = kMarkBase;
        append_record(Model.labor_groups, tail, g);
    }
    return s.in.read_marker() || reading_error(kLaborError);
}

bool read_equipment_section(ReadSession& s) {
    constexpr int each = kEquipmentImageSize + kNameSize;
    int count = 0;
    if (!s.in.read_count(count, each, kBinaryMarkerSize)) return reading_error(kEquipmentError);
    EquipmentGroup* tail = last_of(Model.equipment_groups);
    unsigned char image[kEquipmentImageSize];
    char labor_name[kNameSize];
    for (int i = 0; i < count; ++i) {
        if (!s.in.read(image, kEquipmentImageSize) || !s.in.read_name(labor_name))
            return reading_error(kEquipmentError);
        ImageDecoder d(image);
        if (i == 0) {
            EquipmentGroup& sentinel = *Model.equipment_groups;
            equipment_image(d, sentinel);
            store_name(sentinel.name, " ");
            sentinel.labor = Model.labor_groups;
            sentinel.number_in_group = -1;
            sentinel.mark = kMarkBase;
            continue;
        }
        auto* g = new_record<EquipmentGroup>(
            "INSUFFICIENT MEMORY: #(20b) \nInsufficient Memory to add EQUIPMENT");
        if (!g) return false;
        equipment_image(d, *g);
        g->mark = kMarkBase;
        append_record(Model.equipment_groups, tail, g);
        // A name that names no group cannot come from this program's files.
        g->labor = find_labor_group(labor_name);
        if (!g->labor) return reading_error(kEquipmentError);
    }
    return s.in.read_marker() || reading_error(kEquipmentError);
}

bool binary_read_assignments(ReadSession& s, Part& part) {
    const int size = s.operation_image_size;
    int count = 0;
    if (!s.in.read_count(count, size + kNameSize, kBinaryMarkerSize))
        return reading_error(kAssignmentError);
    OpAssignment* tail = last_of(part.ops);
    unsigned char image[kOperationImageSize];
    char equipment_name[kNameSize];
    for (int i = 0; i < count; ++i) {
        // A shorter image of an older file fills the front of a zeroed current one.
        std::memset(image, 0, sizeof image);
        if (!s.in.read(image, size) || !s.in.read_name(equipment_name))
            return reading_error(kAssignmentError);
        auto* row = new_record<OpAssignment>(
            "INSUFFICIENT MEMORY: #(20d) \n Insufficient Memory to add Operation Assignment");
        if (!row) return false;
        ImageDecoder d(image);
        operation_image(d, *row);
        row->mark = kMarkBase;
        append_record(part.ops, tail, row);
        row->equipment = find_equipment_group(equipment_name);
        if (!row->equipment) return reading_error(kAssignmentError);
    }
    char marker[kBinaryMarkerSize];
    if (!s.in.read(marker, kBinaryMarkerSize) || std::memcmp(marker, kMarkerText, 4) != 0)
        return reading_error(kAssignmentError);
    return true;
}

bool binary_read_routings(ReadSession& s, Part& part) {
    constexpr int each = kRoutingImageSize + 2 * kNameSize;
    int count = 0;
    if (!s.in.read_count(count, each, kBinaryMarkerSize)) return reading_error(kRoutingError);
    RoutingStep* tail = last_of(part.routing);
    unsigned char image[kRoutingImageSize];
    char from_name[kNameSize];
    char to_name[kNameSize];
    for (int i = 0; i < count; ++i) {
        if (!s.in.read(image, kRoutingImageSize) || !s.in.read_name(from_name) ||
            !s.in.read_name(to_name))
            return reading_error(kRoutingError);
        auto* step = new_record<RoutingStep>(
            "INSUFFICIENT MEMORY: #(20e) \n Insufficient Memory to add Operation Routing");
        if (!step) return false;
        ImageDecoder d(image);
        routing_image(d, *step);
        step->mark = kMarkBase;
        append_record(part.routing, tail, step);
        step->from = find_operation_row(from_name, &part);
        step->to = find_operation_row(to_name, &part);
        if (!step->from || !step->to) return reading_error(kRoutingError);
    }
    return s.in.read_marker() || reading_error(kRoutingError);
}

bool read_part_section(ReadSession& s) {
    // Besides its image, every part has at least its two empty subsections and its entry in the
    // bill-of-materials section.
    const long long each = s.part_image_size + 2 * (kCountSize + kBinaryMarkerSize) + kCountSize +
                           kNameSize + kBinaryMarkerSize;
    int count = 0;
    if (!s.in.read_count(count, each, kBinaryMarkerSize)) return reading_error(kPartsError);
    Part* tail = last_of(Model.parts);
    unsigned char image[kPartImageSize];
    for (int i = 0; i < count; ++i) {
        std::memset(image, 0, sizeof image);
        if (!s.in.read(image, s.part_image_size)) return reading_error(kPartsError);
        ImageDecoder d(image);
        Part* p = nullptr;
        if (i == 0) {
            p = Model.parts;
            // The file's rows and steps take the place of the sentinel's own.
            s.sentinel_rows_replaced = true;
            s.sentinel_ops = p->ops;
            s.sentinel_routing = p->routing;
            p->ops = nullptr;
            p->routing = nullptr;
            part_image(d, *p);
            store_name(p->name, " ");
        } else {
            p = new_record<Part>("INSUFFICIENT MEMORY: #(20c) \n Insufficient Memory to add PART");
            if (!p) return false;
            part_image(d, *p);
            append_record(Model.parts, tail, p);
        }
        p->mark = kMarkBase;
        p->needs_solve = 1;
        s.parts.push_back(p);
        if (!binary_read_assignments(s, *p) || !binary_read_routings(s, *p)) return false;
    }
    return s.in.read_marker() || reading_error(kPartsError);
}

bool binary_read_ibom(ReadSession& s, Part& part) {
    constexpr int each = kComponentImageSize + kNameSize;
    int count = 0;
    if (!s.in.read_count(count, each, kNameSize + kBinaryMarkerSize))
        return reading_error(kIbomError);
    // The name only proves that the file is in step; the rows belong to the part at this place.
    char name[kMessageTextSize] = {};
    if (!s.in.read_name(name)) return reading_error(kIbomError);
    if (!find_part(name)) return reading_error(kIbomNameError);
    Component* tail = last_of(part.components);
    unsigned char image[kComponentImageSize];
    for (int i = 0; i < count; ++i) {
        char component_name[kMessageTextSize] = {};
        if (!s.in.read(image, kComponentImageSize) || !s.in.read_name(component_name))
            return reading_error(kIbomError);
        auto* c = new_record<Component>(
            "INSUFFICIENT MEMORY: #(20f) \n Insufficient Memory to add IBOM COMPONENT");
        if (!c) return false;
        ImageDecoder d(image);
        component_image(d, *c);
        c->mark = kMarkBase;
        append_record(part.components, tail, c);
        c->part = find_part(component_name);
        if (!c->part) return reading_error(kIbomError);
    }
    return s.in.read_marker() || reading_error(kIbomError);
}

bool read_ibom_section(ReadSession& s) {
    for (Part* p : s.parts)
        if (!binary_read_ibom(s, *p)) return false;
    return true;
}

// The what-if block, which follows the bill of materials; each case read gets its case file.
int binary_read_whatif_block() {
    return read_whatif_file();
}

// Frees the component rows after `last` (all of them when `last` is none).
void free_components_after(Part& part, Component* last) {
    free_chain(last ? last->next : part.components, std::free);
}

// The sentinels as the read found them, then a cleared model.
void drop_what_was_read(ReadSession& s) {
    Part& part = *Model.parts;
    if (s.sentinel_rows_replaced) {
        free_routing_steps(&part);
        free_operation_rows(&part);
    }
    free_components_after(part, s.sentinel_last_component);
    Part* next_part = part.next;
    part = s.saved_part;
    part.next = next_part;

    EquipmentGroup* next_equipment = Model.equipment_groups->next;
    *Model.equipment_groups = s.saved_equipment;
    Model.equipment_groups->next = next_equipment;

    LaborGroup* next_labor = Model.labor_groups->next;
    *Model.labor_groups = s.saved_labor;
    Model.labor_groups->next = next_labor;

    clear_model();
}

// The part sentinel's own rows and steps are no longer needed once the file's are in place.
void keep_what_was_read(ReadSession& s) {
    if (!s.sentinel_rows_replaced) return;
    Part holder{};
    holder.ops = s.sentinel_ops;
    holder.routing = s.sentinel_routing;
    free_routing_steps(&holder);
    free_operation_rows(&holder);
}

bool read_model(ReadSession& s) {
    if (!read_header(s)) return false;
    if (!version_check(1)) return false;
    if (Files.record_generation == 11) {
        s.part_image_size = kPartImageSizeGen11;
        s.operation_image_size = kOperationImageSizeGen11;
    }
    if (!read_labor_section(s) || !read_equipment_section(s) || !read_part_section(s) ||
        !read_ibom_section(s))
        return false;
    if (!binary_read_whatif_block()) return false;
    s.in.resync();
    return s.in.read_marker() || reading_error(kLastMarkerError);
}

} // namespace

void binary_write_model() {
    if (!Files.output_file) return;
    std::vector<unsigned char> bytes;
    ImageEncoder e(bytes);
    write_records(e);
    write_bytes(bytes);
    binary_write_whatif_block();
    bytes.clear();
    e.marker();
    write_bytes(bytes);
}

int binary_read_model() {
    std::FILE* f = std::fopen(Program.model_file_name, "rb");
    if (!f) {
        show_message("Cannot Open file to Load Model. ");
        return 0;
    }
    if (!Model.labor_groups || !Model.equipment_groups || !Model.parts) {
        std::fclose(f);
        return 0;
    }
    ReadSession s(f);
    s.saved_labor = *Model.labor_groups;
    s.saved_equipment = *Model.equipment_groups;
    s.saved_part = *Model.parts;
    s.sentinel_last_component = last_of(Model.parts->components);
    bool read = false;
    {
        OpenModelFile file(f);
        read = read_model(s);
    }
    if (!read) {
        drop_what_was_read(s);
        return 0;
    }
    keep_what_was_read(s);
    rebuild_name_indexes();
    return 1;
}

} // namespace zor
