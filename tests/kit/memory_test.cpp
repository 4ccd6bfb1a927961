/*
 * Drives the memory guard through its states with a faked amount of free memory. The fixture makes
 * the guard's probe return budget and records how the guard responds: warnings, repaints and
 * last-chance saves. A check measures in the normal state, moves to the exhausted state when the
 * budget is below the reserve, and refuses while the state is kMemorySaved. The last test uses no
 * fixture and measures the real system.
 */
#include "shell/base/memory.h"

#include "shell/base/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zor {
namespace {

class MemoryGuardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_memory_guard();
        message_hooks = MessageHooks{};
        message_hooks.on_message = [this](std::string_view text) { messages.emplace_back(text); };
        // The message box is answered at once, without a window.
        message_hooks.answer = [](std::string_view, int start_code) { return start_code; };
        // The probe reads budget at the time of the call, so a test can change the memory on hand
        // after SetUp.
        memory_guard.probe = [this] { return budget; };
        memory_guard.repaint_indicator = [this] { ++repaints; };
        memory_guard.last_chance_save = [this] { ++saves; };
    }
    void TearDown() override {
        // The hooks hold a pointer to this fixture, which is destroyed after the test, so they
        // must not outlive it.
        reset_memory_guard();
        message_hooks = MessageHooks{};
    }

    long long budget = 100LL * 1024 * 1024;
    int repaints = 0;
    int saves = 0;
    std::vector<std::string> messages;
};

TEST_F(MemoryGuardTest, FigureFollowsTheBlocksObtainable) {
    struct Case {
        long long budget;
        int units;
        int figure;
    };
    // A block counts as 15 units, and the figure is (units - 9) x 4, or 0 without units: 39 blocks
    // give 585 units and 576 x 4 = 2304. The order matters to the repaint count below, since cases
    // with equal figures stand next to each other.
    const Case cases[] = {
        {100LL * 1024 * 1024, 600, 2364}, // 40 blocks or more: (600 - 9) x 4
        {40 * kMemoryBlockBytes, 600, 2364},
        {40 * kMemoryBlockBytes - 1, 585, 2304},
        {kMemoryBlockBytes, 15, 24},
        {kMemoryBlockBytes - 1, 0, 0}, // no whole block: 0, and the caller goes on
        {kMemoryReserveBytes, 0, 0},
    };
    for (const Case& c : cases) {
        budget = c.budget;
        EXPECT_EQ(probe_free_memory(), c.units) << c.budget;
        EXPECT_EQ(memory_ok(), 1) << c.budget;
        EXPECT_EQ(memory_guard.free_memory_kb, c.figure) << c.budget;
        EXPECT_EQ(memory_guard.memory_state, kMemoryNormal) << c.budget;
    }
    // The indicator is repainted when its figure changes: 2364, 2304, 24, 0.
    EXPECT_EQ(repaints, 4);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(saves, 0);
}

TEST_F(MemoryGuardTest, ExhaustionWarnsOnceRunsTheSaveAndStopsMeasuring) {
    // One byte under the reserve is exhaustion, while exactly the reserve is still the normal
    // state with a figure of 0.
    budget = kMemoryReserveBytes - 1;
    EXPECT_EQ(memory_ok_msg("adding a part"), 1);
    EXPECT_EQ(memory_guard.memory_state, kMemoryExhausted);
    EXPECT_EQ(memory_guard.free_memory_kb, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("WARNING: AVAILABLE MEMORY IS EXHAUSTED.\n\n ZOR WILL TRY", 0), 0u);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(repaints, 1);

    // In state 1 every check lets its caller go on without measuring or warning again.
    budget = 100LL * 1024 * 1024;
    EXPECT_EQ(memory_ok(), 1);
    EXPECT_EQ(memory_ok_for(15000), 1);
    EXPECT_EQ(memory_guard.free_memory_kb, 0);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(saves, 1);
}

TEST_F(MemoryGuardTest, AfterTheLastChanceSaveEveryCheckRefuses) {
    // The budget stays at 100 MB, so the refusals come from the state alone.
    memory_guard.memory_state = kMemorySaved;
    EXPECT_EQ(memory_ok(), 0);
    EXPECT_EQ(memory_ok_for(15000), 0);
    EXPECT_EQ(memory_ok_msg("x"), 0);
    EXPECT_EQ(check_memory(4000, "quit"), 0);
    EXPECT_EQ(repaints, 0);

    // Clearing the model brings the checks back.
    memory_guard.memory_state = kMemoryNormal;
    EXPECT_EQ(memory_ok(), 1);
}

TEST_F(MemoryGuardTest, WithoutHooksExhaustionOnlyWarnsAndGoesOn) {
    memory_guard.repaint_indicator = nullptr;
    memory_guard.last_chance_save = nullptr;
    budget = 0;
    EXPECT_EQ(memory_ok(), 1);
    EXPECT_EQ(memory_guard.memory_state, kMemoryExhausted);
    EXPECT_EQ(messages.size(), 1u);
}

TEST(MemoryGuard, SystemProbeCountsAtMostFortyBlocks) {
    reset_memory_guard();
    EXPECT_GT(available_memory_bytes(), 0);
    const int units = probe_free_memory();
    // Any whole number of blocks from 0 to 40 passes, whatever the machine has free.
    EXPECT_GE(units, 0);
    EXPECT_LE(units, 600);
    EXPECT_EQ(units % 15, 0);
    EXPECT_EQ(memory_guard.memory_state, kMemoryNormal);
}

} // namespace
} // namespace zor
