// Runs page printers on a job into memory, and compares the bytes with golden printed files
// (code page 437, tests/golden/print; ZOR_UPDATE_GOLDEN=1 writes them anew).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/print/job.h"
#include "platform/print/target.h"
#include "results/print/page_frame.h"

namespace zor::test {

// Page printers write to the job in PrintOut.job, so the body must run inside the callback that
// sets it. The pointer is cleared afterwards, as the job belongs to that run. A failed job is
// reported, yet the bytes collected so far are still returned.
inline std::string printed(const std::function<void()>& body) {
    print::MemoryTarget target(print::Encoding::Cp437);
    print::JobResult r = print::run_print_job(
        target, [] { return 0; },
        [&](print::PrintJob& job) {
            PrintOut.job = &job;
            body();
        });
    PrintOut.job = nullptr;
    EXPECT_TRUE(r.printed()) << r.message;
    return target.bytes;
}

inline std::string printed_golden_path(const std::string& name) {
    // The environment variable goes before the path built in at compile time.
    const char* root = std::getenv("ZOR_TEST_DATA");
    return std::string(root ? root : ZOR_TEST_DATA) + "/golden/print/" + name;
}

inline void expect_printed_golden(const std::string& name, const std::string& bytes) {
    const std::string path = printed_golden_path(name);
    const char* update = std::getenv("ZOR_UPDATE_GOLDEN");
    // Writes the file and returns without a comparison, so such a run cannot fail on different
    // pages.
    if (update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << bytes;
        return;
    }
    // Opened as binary, like the writing side, to keep line ends and code page 437 bytes
    // unchanged.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << path << " (ZOR_UPDATE_GOLDEN=1 makes it)";
    std::stringstream want;
    want << in.rdbuf();
    EXPECT_EQ(bytes, want.str()) << name;
}

} // namespace zor::test
