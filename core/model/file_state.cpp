/*
 * Keeps the single shared file state, lends its output slot to a stream for a scope, and resets
 * it.
 */
#include "core/model/file_state.h"

#include <cstring>

namespace zor {

FileState Files;

OutputFileScope::OutputFileScope(std::FILE* stream) : outer_(Files.output_file) {
    Files.output_file = stream;
}

OutputFileScope::~OutputFileScope() {
    Files.output_file = outer_;
}

void reset_file_state() {
    if (Files.input_file) std::fclose(Files.input_file);
    if (Files.output_file) std::fclose(Files.output_file);
    // Comes after the closing, since it forgets both stream pointers.
    Files = FileState{};
    std::strcpy(Files.program_version, kProgramVersion);
    std::strcpy(Files.file_version, kProgramVersion);
}

} // namespace zor
