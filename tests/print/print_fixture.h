// A scratch directory for the print tests, with helpers for files and fake spooler scripts.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/print/job.h"

namespace zor::print::test {

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A polling source that never aborts, polled on every output call.
inline const JobSettings kPollAlways{std::size_t{4} << 20, std::chrono::milliseconds{0}};

class PrintDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zor_print_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string path(const std::string& name) const { return dir + "/" + name; }

    // An executable /bin/sh script in the scratch directory; its PATH is the usual one.
    std::string script(const std::string& name, const std::string& body) const {
        const std::string p = path(name);
        write_file(p, "#!/bin/sh\nPATH=/usr/bin:/bin\n" + body);
        chmod(p.c_str(), 0755);
        return p;
    }

    std::string dir;
};

} // namespace zor::print::test
