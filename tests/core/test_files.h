// Whole files for the tests of the readers and writers.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zor::test {

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

} // namespace zor::test
