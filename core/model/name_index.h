// Name index of the three named lists (labor groups, equipment groups, parts). It keeps, beside
// each list, every record of a name in list order, whatever its mark, and the list's last record,
// so that look-ups and end-of-list adds do not walk the list. The lists stay the truth: the index
// links records into them itself, picks up records appended behind its back and rebuilds itself
// when the list head changed or a hit's name no longer matches.
#pragma once

#include "core/model/model.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zor {

namespace name_words {

// The key is built in whole words: a key stored byte by byte and then read back as words (to
// hash and compare it) stalls the processor on every read.
inline void store(NameKey& key, std::uint64_t low, std::uint64_t high, std::uint64_t tail) {
    const auto tail32 = static_cast<std::uint32_t>(tail);
    std::memcpy(key.data(), &low, 8);
    std::memcpy(key.data() + 8, &high, 8);
    std::memcpy(key.data() + 16, &tail32, 4);
}

// The bytes of `x` (as memory holds them) before its first zero byte: the lowest flagged byte
// of the zero-byte test is always a true zero.
inline std::uint64_t before_first_zero(std::uint64_t x) {
    const std::uint64_t zeros = (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
    if (!zeros) return ~std::uint64_t{0};
    return (std::uint64_t{1} << (std::countr_zero(zeros) - 7)) - 1;
}

} // namespace name_words

// False when the text cannot be a record's name (longer than 19 characters).
inline bool make_name_key(const char* text, NameKey& key) {
    std::size_t n = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Each word gathered in a register, up to the text's zero.
        auto gather = [&](std::size_t end) {
            std::uint64_t word = 0;
            for (const std::size_t start = n; n < end && text[n]; ++n)
                word |= std::uint64_t{static_cast<unsigned char>(text[n])} << (8 * (n - start));
            return word;
        };
        if (!text) text = "";
        const std::uint64_t low = gather(8);
        const std::uint64_t high = n == 8 ? gather(16) : 0;
        const std::uint64_t tail = n == 16 ? gather(key.size()) : 0;
        name_words::store(key, low, high, tail);
    } else {
        key.fill(0);
        for (; text && n < key.size() && text[n]; ++n)
            key[n] = text[n];
    }
    return n < key.size();
}

// The key of a record's name field; a field without a terminating zero keeps all 20 bytes.
inline NameKey record_name_key(const char* field) {
    NameKey key{};
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t low, high;
        std::uint32_t tail32;
        std::memcpy(&low, field, 8);
        std::memcpy(&high, field + 8, 8);
        std::memcpy(&tail32, field + 16, 4);
        // The tail's four bytes tested as a word whose upper half holds no zero.
        std::uint64_t tail = tail32 | 0xFFFFFFFF00000000ull;
        const std::uint64_t keep_low = name_words::before_first_zero(low);
        if (keep_low != ~std::uint64_t{0}) {
            name_words::store(key, low & keep_low, 0, 0);
        } else {
            const std::uint64_t keep_high = name_words::before_first_zero(high);
            if (keep_high != ~std::uint64_t{0})
                name_words::store(key, low, high & keep_high, 0);
            else
                name_words::store(key, low, high, tail & name_words::before_first_zero(tail));
        }
    } else {
        for (std::size_t n = 0; n < key.size() && field[n]; ++n)
            key[n] = field[n];
    }
    return key;
}

// A text and its key, as make_name_key builds it.
inline KeyedName keyed_text(const char* text) {
    KeyedName name{text, {}};
    make_name_key(text, name.key);
    return name;
}

// The name a buffer of kNameSize bytes holds (a record's field, a reader's name field): its key
// is taken in whole words, with no scan of the text. A buffer with no zero byte keeps all 20,
// which marks a text longer than any name, as make_name_key does.
inline KeyedName field_name(const char* field) {
    return {field, record_name_key(field)};
}

inline bool names_no_record(const NameKey& key) {
    return key[kNameSize - 1] != 0;
}

// The key as two words and a half, for the hash and the comparisons. Tables keep keys in this
// form: a key copied as one 16-byte block right after it was stored as words stalls the
// processor the same way.
struct NameKeyWords {
    std::uint64_t low, high;
    std::uint32_t tail;
    explicit NameKeyWords(const NameKey& key) {
        std::memcpy(&low, key.data(), 8);
        std::memcpy(&high, key.data() + 8, 8);
        std::memcpy(&tail, key.data() + 16, 4);
    }
    bool operator==(const NameKeyWords& o) const {
        return ((low ^ o.low) | (high ^ o.high) | (tail ^ o.tail)) == 0;
    }
    std::size_t hash() const {
        std::uint64_t h = low * 0x9E3779B97F4A7C15ull;
        h ^= (h >> 29) ^ (high * 0xC2B2AE3D27D4EB4Full);
        h ^= (h >> 31) ^ (tail * 0x165667B19E3779F9ull);
        return static_cast<std::size_t>(h ^ (h >> 32));
    }
};

inline bool same_key(const NameKey& a, const NameKey& b) {
    return NameKeyWords(a) == NameKeyWords(b);
}

struct NameKeyHash {
    std::size_t operator()(const NameKey& key) const noexcept { return NameKeyWords(key).hash(); }
};

struct NameKeyEqual {
    bool operator()(const NameKey& a, const NameKey& b) const noexcept { return same_key(a, b); }
};

// The records of each name, in an open-addressing table of the names' entries: a look-up is one
// hash, a probe or two in a flat array and one key comparison, with no node to follow. Names
// are not taken out one by one: a name left with no record keeps an empty entry until clear().
template <class Record> class NameTable {
  public:
    using Records = std::vector<Record*>;

    void clear() {
        entries_.clear();
        slots_.assign(16, -1);
    }

    // The records of the name, or nullptr when the table never had it.
    Records* find(const NameKey& name) {
        if (slots_.empty()) return nullptr;
        const NameKeyWords key(name);
        for (std::size_t at = key.hash() & mask();; at = (at + 1) & mask()) {
            const std::int32_t e = slots_[at];
            if (e < 0) return nullptr;
            if (entries_[static_cast<std::size_t>(e)].key == key)
                return &entries_[static_cast<std::size_t>(e)].records;
        }
    }

    // The records of the name, an empty entry made for a new name.
    Records& operator[](const NameKey& name) {
        if (slots_.empty()) clear();
        const NameKeyWords key(name);
        std::size_t at = key.hash() & mask();
        for (;; at = (at + 1) & mask()) {
            const std::int32_t e = slots_[at];
            if (e < 0) break;
            if (entries_[static_cast<std::size_t>(e)].key == key)
                return entries_[static_cast<std::size_t>(e)].records;
        }
        slots_[at] = static_cast<std::int32_t>(entries_.size());
        entries_.push_back({key, {}});
        // At most half full, so that probes stay short.
        if (entries_.size() * 2 > slots_.size()) grow();
        return entries_.back().records;
    }

  private:
    struct Entry {
        NameKeyWords key;
        Records records;
    };

    std::size_t mask() const { return slots_.size() - 1; }

    void grow() {
        slots_.assign(slots_.size() * 2, -1);
        for (std::size_t e = 0; e < entries_.size(); ++e) {
            std::size_t at = entries_[e].key.hash() & mask();
            while (slots_[at] >= 0)
                at = (at + 1) & mask();
            slots_[at] = static_cast<std::int32_t>(e);
        }
    }

    std::vector<Entry> entries_;
    std::vector<std::int32_t> slots_; // entry numbers, -1 for a free slot; a power of two long
};

template <class Record> class NameIndex {
  public:
    explicit NameIndex(Record** head_slot) : head_slot_(head_slot) {}

    Record* head() const { return *head_slot_; }

    // First record of the name, sentinel included, whose mark is neither 2 nor 16.
    Record* find_live(const char* name) {
        NameKey key;
        make_name_key(name, key); // a text too long for a name gives a key that names no record
        return find_live(key);
    }
    Record* find_live(const NameKey& key) {
        if (!sync() || names_no_record(key)) return nullptr;
        if (Record* r = unique_hint(key)) return is_live_mark(r->mark) ? r : nullptr;
        for (int attempt = 0; attempt < 2; ++attempt) {
            const auto* records = by_name_.find(key);
            if (!records) return nullptr;
            bool stale = false;
            for (Record* r : *records) {
                if (!same_key(record_name_key(r->name), key)) {
                    stale = true;
                    break;
                }
                if (is_live_mark(r->mark)) return found_in_table(r);
            }
            if (!stale) return nullptr;
            rebuild(); // a name was written past the index
        }
        return nullptr;
    }

    // Last record of the list (the sentinel when the list is empty).
    Record* tail() {
        sync();
        return tail_;
    }

    // Links `r` right after `prev` (a record of this list) and indexes it.
    void insert_after(Record* prev, Record* r) {
        if (!sync()) return;
        r->next = prev->next;
        prev->next = r;
        if (prev == tail_) tail_ = r;
        place(r);
    }

    // Links `r` at the end of the list and indexes it.
    void append(Record* r) {
        if (!sync()) return;
        r->next = nullptr;
        tail_->next = r;
        tail_ = r;
        add(by_name_[record_name_key(r->name)], r);
    }

    // `r` got a new name; `old_key` is the name it was indexed under.
    void renamed(Record* r, const NameKey& old_key) {
        if (!sync()) return;
        if (auto* records = by_name_.find(old_key)) {
            auto& v = *records;
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (v[i] == r) {
                    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                    if (v.size() == 1) --duplicates_;
                    break;
                }
            }
        }
        place(r);
    }

    // Indexes the whole list again; run after records were unlinked or freed.
    void rebuild() {
        by_name_.clear();
        duplicates_ = 0;
        recent_ = nullptr;
        indexed_head_ = head();
        tail_ = indexed_head_;
        if (!tail_) return;
        add(by_name_[record_name_key(tail_->name)], tail_);
        absorb_appended();
    }

  private:
    // Brings the index up to the list; false while the list has no head.
    bool sync() {
        if (head() != indexed_head_ || !tail_) rebuild();
        if (!tail_) return false;
        if (tail_->next) absorb_appended();
        return true;
    }

    void absorb_appended() {
        while (tail_->next) {
            tail_ = tail_->next;
            add(by_name_[record_name_key(tail_->name)], tail_);
        }
    }

    // Enters a linked record under its name, keeping the records of a name in list order.
    void place(Record* r) {
        NameKey key = record_name_key(r->name);
        auto& v = by_name_[key];
        if (v.empty() || r->next == nullptr) {
            add(v, r);
            return;
        }
        // Another record has this name already: take their order from the list.
        if (v.size() >= 2) --duplicates_;
        v.clear();
        for (Record* x = head(); x; x = x->next) {
            if (same_key(record_name_key(x->name), key)) add(v, x);
        }
    }

    void add(std::vector<Record*>& records_of_name, Record* r) {
        records_of_name.push_back(r);
        if (records_of_name.size() == 2) ++duplicates_;
    }

    // While no two records share a name, a record that holds the name is the only one of it:
    // the record found last and the one after it are tried before the table, as the sections
    // of a file name the parts in list order. Look-ups in no order (the groups of a part's rows)
    // skip the hint until the table's answer is one the hint would have given.
    Record* unique_hint(const NameKey& key) {
        if (duplicates_ != 0 || !recent_ || !in_order_) return nullptr;
        if (same_key(record_name_key(recent_->name), key)) return recent_;
        Record* next = recent_->next;
        if (next && same_key(record_name_key(next->name), key)) return recent_ = next;
        return nullptr;
    }

    Record** head_slot_;
    Record* indexed_head_ = nullptr;
    Record* tail_ = nullptr;
    NameTable<Record> by_name_;
    std::size_t duplicates_ = 0; // names that more than one record has
    Record* recent_ = nullptr;   // the record found last
    bool in_order_ = true;       // the record found last came right after the one before

    Record* found_in_table(Record* r) {
        in_order_ = recent_ && (r == recent_ || r == recent_->next);
        recent_ = r;
        return r;
    }
};

struct ModelIndexes {
    NameIndex<LaborGroup> labor{&Model.labor_groups};
    NameIndex<EquipmentGroup> equipment{&Model.equipment_groups};
    NameIndex<Part> parts{&Model.parts};
};

extern ModelIndexes Indexes;

} // namespace zor
