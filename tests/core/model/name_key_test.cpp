#include "core/model/name_index.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace zor {
namespace {

// The keys as the plain definition gives them, byte by byte.
bool plain_name_key(const char* text, NameKey& key) {
    key.fill(0);
    if (!text) return true;
    const std::size_t n = strnlen(text, kNameSize);
    if (n >= static_cast<std::size_t>(kNameSize)) return false;
    std::memcpy(key.data(), text, n);
    return true;
}

NameKey plain_record_key(const char* field) {
    NameKey key{};
    std::memcpy(key.data(), field, strnlen(field, kNameSize));
    return key;
}

void expect_keys_agree(const char (&field)[kNameSize], const std::string& what) {
    EXPECT_EQ(record_name_key(field), plain_record_key(field)) << what;
    // The field read as a text: up to its zero, or past its end when it has none.
    char text[kNameSize + 8] = {};
    std::memcpy(text, field, kNameSize);
    std::memset(text + kNameSize, 'x', 7);
    NameKey fast{}, plain{};
    const bool fast_ok = make_name_key(text, fast);
    EXPECT_EQ(fast_ok, plain_name_key(text, plain)) << what;
    if (fast_ok) {
        EXPECT_EQ(fast, plain) << what;
        EXPECT_TRUE(same_key(fast, record_name_key(field))) << what;
    }
}

// Fields of every length, with zero bytes, high bytes and leftovers behind the terminator.
TEST(NameKey, WordBuiltKeysEqualThePlainOnes) {
    const char* const texts[] = {"",
                                 "A",
                                 "OP003",
                                 "DOCK",
                                 "1234567",
                                 "12345678",
                                 "123456789",
                                 "123456789012345",
                                 "1234567890123456",
                                 "12345678901234567",
                                 "1234567890123456789",
                                 "\x80\xff\x01",
                                 "\x01\x01\x01\x01"};
    for (const char* t : texts) {
        char field[kNameSize];
        std::memset(field, '#', sizeof field); // bytes behind the zero are not the name
        std::memcpy(field, t, std::strlen(t) + 1);
        expect_keys_agree(field, t);
    }
    char full[kNameSize];
    std::memset(full, 'Z', sizeof full); // no terminator: all 20 bytes
    expect_keys_agree(full, "twenty bytes");
    NameKey key{};
    EXPECT_TRUE(make_name_key(nullptr, key));
    EXPECT_EQ(key, NameKey{});

    std::mt19937 random(2026);
    for (int i = 0; i < 200000; ++i) {
        char field[kNameSize];
        for (char& c : field) {
            // Zero and 0x01/0x80 bytes often: the borrow of the zero-byte test runs through them.
            const unsigned pick = random() % 8;
            c = static_cast<char>(pick == 0 ? 0 : pick == 1 ? 1 : pick == 2 ? 0x80 : random());
        }
        expect_keys_agree(field, "seeded field " + std::to_string(i));
        if (HasFailure()) break;
    }
}

// A text of each length in a block of just its size: the key reads no byte past the terminator
// (the sanitizer build sees any), and the text's own bytes all count.
TEST(NameKey, TextKeysReadOnlyTheText) {
    for (std::size_t length = 0; length <= kNameSize + 1; ++length) {
        for (char fill : {'A', '\x01', '\x80', '\xff'}) {
            auto text = std::make_unique<char[]>(length + 1);
            for (std::size_t i = 0; i < length; ++i)
                text[i] = static_cast<char>(fill + static_cast<char>(i));
            text[length] = '\0';
            NameKey fast{}, plain{};
            const bool fast_ok = make_name_key(text.get(), fast);
            EXPECT_EQ(fast_ok, plain_name_key(text.get(), plain)) << length;
            if (fast_ok) {
                EXPECT_EQ(fast, plain) << length;
            }
        }
    }
}

// Equal keys hash alike and compare equal; a difference in any byte is seen.
TEST(NameKey, SameKeySeesEveryByte) {
    NameKey a{};
    make_name_key("P000123", a);
    NameKey b = a;
    EXPECT_TRUE(same_key(a, b));
    EXPECT_EQ(NameKeyHash{}(a), NameKeyHash{}(b));
    for (std::size_t i = 0; i < a.size(); ++i) {
        NameKey c = a;
        c[i] = static_cast<char>(c[i] ^ 0x40);
        EXPECT_FALSE(same_key(a, c)) << i;
    }
}

} // namespace
} // namespace zor
