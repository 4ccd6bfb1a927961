// The free-memory check asked before every window, dialog and record allocation, and the K MEM
// LEFT figure it keeps up to date.
#pragma once

#include <csignal>
#include <cstddef>
#include <functional>

namespace zor {

// MemoryState: what the check does next.
constexpr int kMemoryNormal = 0;    // every check measures
constexpr int kMemoryExhausted = 1; // warned once; every check lets its caller go on unmeasured
constexpr int kMemorySaved = 2;     // the last-chance save has run; every check refuses

// Free memory is counted in units of 4 KB: each block of 65535 bytes counts 15 units, at most 40
// blocks are counted, and 9 units (36 KB) are held back as a reserve.
constexpr long long kMemoryBlockBytes = 65535;
constexpr int kMemoryMaxBlocks = 40;
constexpr int kMemoryUnitsPerBlock = 15;
constexpr int kMemoryReserveUnits = 9;
constexpr long long kMemoryReserveBytes = kMemoryReserveUnits * 4096LL;

struct MemoryGuard {
    int memory_state = kMemoryNormal;
    int free_memory_kb = 0; // the K MEM LEFT figure

    // Bytes the program may still obtain. Empty: what the system reports (available_memory_bytes).
    std::function<long long()> probe;
    // Repaints the K MEM LEFT indicator when its figure changed (and on the first measurement).
    std::function<void()> repaint_indicator;
    int painted_kb = -1; // the figure the indicator shows; -1 before the first repaint
    // Runs after the exhaustion warning: the shell's last-chance save, which ends the program.
    // Empty: nothing happens and the check returns.
    std::function<void()> last_chance_save;

    // The system's figure is read again only after this many milliseconds: the check runs before
    // every record a reader adds, and reading the system's figure costs far more than a record.
    int system_probe_interval_ms = 50;
    long long system_bytes = 0;
    long long system_probe_time_ms = -1;

    // Held from start-up and given back when an allocation fails, so that the last-chance save
    // has the room it needs.
    void* reserve = nullptr;
    // 1 once an allocation has failed: the next check runs the last-chance save.
    volatile std::sig_atomic_t out_of_memory = 0;
    // The file a LOAD is reading; kept when memory ran out during the read, so that the
    // last-chance save tells the model is only part of it and never writes over it.
    char model_being_read[256] = {};
};

extern MemoryGuard memory_guard;

// Back to the start-up state, hooks included (the reserve is given back).
void reset_memory_guard();

// The reserve. Under an address-space limit the last-chance save (its messages, its dialog, the
// ASCII writer and the safe write) failed with a reserve of 64 KB and worked with 128 KB; the
// reserve is eight times that.
constexpr std::size_t kLastChanceReserveBytes = 1024 * 1024;
// Takes the reserve and makes a failing operator new give it back (note_memory_exhausted)
// before it retries; once the reserve is gone, operator new throws std::bad_alloc.
void install_memory_reserve(std::size_t bytes = kLastChanceReserveBytes);
// An allocation failed: the reserve is given back and the next check runs the last-chance save.
void note_memory_exhausted();

// 1 go on, 0 refuse (only after the last-chance save). Neither argument changes the result.
int check_memory(long size, const char* message);
int memory_ok();                        // before windows, dialogs, reports and graphs
int memory_ok_for(long size);           // the DOS shell asks with 15000
int memory_ok_msg(const char* message); // before model records, copies and what-if items

// Units of 4 KB that can be obtained, 0 to 600, in steps of 15 (whole blocks of 65535 bytes).
int probe_free_memory();

// The system's figure: MemAvailable of /proc/meminfo, or less when an address-space limit leaves
// the process less room. A figure that cannot be read counts as plenty.
long long available_memory_bytes();

} // namespace zor
