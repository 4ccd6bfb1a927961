// The free-memory check. Allocating and freeing trial blocks tells nothing on a system that
// overcommits, so the check measures a budget instead: what the system reports as available,
// counted in whole blocks of 65535 bytes as the indicator always has.
#include "shell/base/memory.h"

#include "shell/base/messages.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace zor {

MemoryGuard memory_guard;

void reset_memory_guard() {
    std::free(memory_guard.reserve);
    std::set_new_handler(nullptr);
    memory_guard = MemoryGuard{};
}

void note_memory_exhausted() {
    std::free(memory_guard.reserve);
    memory_guard.reserve = nullptr;
    memory_guard.out_of_memory = 1;
}

namespace {

// operator new calls this when it finds no memory: the first time the reserve is given back and
// the allocation retried; after that the failure is thrown.
void on_allocation_failure() {
    if (!memory_guard.reserve) throw std::bad_alloc();
    note_memory_exhausted();
}

} // namespace

void install_memory_reserve(std::size_t bytes) {
    std::free(memory_guard.reserve);
    memory_guard.reserve = std::malloc(bytes);
    std::set_new_handler(on_allocation_failure);
}

namespace {

constexpr long long kPlenty = std::numeric_limits<long long>::max();

// A "Name:   123 kB" line of a /proc file, in bytes; -1 when the file or the line is missing.
long long read_proc_kb(const char* path, const char* name) {
    std::FILE* file = std::fopen(path, "r");
    if (!file) return -1;
    char line[256];
    long long result = -1;
    const size_t name_len = std::strlen(name);
    while (std::fgets(line, sizeof line, file)) {
        if (std::strncmp(line, name, name_len) == 0 && line[name_len] == ':') {
            long long kb = 0;
            if (std::sscanf(line + name_len + 1, "%lld", &kb) == 1) result = kb * 1024;
            break;
        }
    }
    std::fclose(file);
    return result;
}

// The coarse clock: the check runs before every record a reader adds, and the coarse clock
// costs a fifth of the precise one; its few milliseconds of resolution are plenty for the
// interval.
long long now_ms() {
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0) {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

long long measured_bytes() {
    if (memory_guard.probe) return memory_guard.probe();
    const long long now = now_ms();
    if (memory_guard.system_probe_time_ms < 0 ||
        now - memory_guard.system_probe_time_ms >= memory_guard.system_probe_interval_ms) {
        memory_guard.system_bytes = available_memory_bytes();
        memory_guard.system_probe_time_ms = now;
    }
    return memory_guard.system_bytes;
}

// Exhausted means the budget has fallen into the 36 KB reserve. The figure counts whole blocks,
// so a budget below one block already shows 0 while the program still goes on; only when even
// the reserve is no longer there is the user warned and the model saved.
bool memory_exhausted(long long bytes) {
    return bytes < kMemoryReserveBytes;
}

int units_of(long long bytes) {
    const long long blocks = std::clamp(bytes / kMemoryBlockBytes, 0LL, 1LL * kMemoryMaxBlocks);
    return static_cast<int>(blocks) * kMemoryUnitsPerBlock;
}

} // namespace

long long available_memory_bytes() {
    long long bytes = read_proc_kb("/proc/meminfo", "MemAvailable");
    if (bytes < 0) bytes = kPlenty;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const long long used = read_proc_kb("/proc/self/status", "VmSize");
        if (used >= 0) {
            const long long room = static_cast<long long>(limit.rlim_cur) - used;
            bytes = std::min(bytes, std::max(room, 0LL));
        }
    }
    return bytes;
}

int probe_free_memory() {
    return units_of(measured_bytes());
}

int check_memory(long size, const char* message) {
    (void)size;
    (void)message;
    if (memory_guard.memory_state == kMemorySaved) return 0;
    if (memory_guard.memory_state == kMemoryExhausted) return 1;

    const long long bytes = measured_bytes();
    const int count = units_of(bytes);
    memory_guard.free_memory_kb =
        count < kMemoryReserveUnits ? 0 : (count - kMemoryReserveUnits) * 4;
    if (memory_guard.repaint_indicator && memory_guard.painted_kb != memory_guard.free_memory_kb) {
        memory_guard.painted_kb = memory_guard.free_memory_kb;
        memory_guard.repaint_indicator();
    }

    if (memory_guard.out_of_memory || memory_exhausted(bytes)) {
        // The reserve is what the warning, the dialog and the save live on.
        note_memory_exhausted();
        memory_guard.memory_state = kMemoryExhausted;
        show_message("WARNING: AVAILABLE MEMORY IS EXHAUSTED.\n\n ZOR WILL TRY TO SAVE THE CURRENT "
                     "MODEL \n IT WILL THEN EXIT !!! \n\n Please see the manual for suggestions on "
                     "saving memory space.");
        if (memory_guard.last_chance_save) memory_guard.last_chance_save();
    }
    return 1;
}

int memory_ok() {
    return check_memory(2048, "");
}

int memory_ok_for(long size) {
    return check_memory(size, "");
}

int memory_ok_msg(const char* message) {
    return check_memory(2048, message);
}

} // namespace zor
