// Formatting into the shared message buffer; a text longer than the buffer is cut.
#pragma once

#include <cstdarg>
#include <cstdio>

#include "shell/base/messages.h"

namespace zor {

[[gnu::format(printf, 1, 2)]] inline const char* format_message(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(message_buffer, kMessageBufferSize, format, args);
    va_end(args);
    return message_buffer;
}

// The same into any buffer.
[[gnu::format(printf, 3, 4)]] inline const char* format_text(char* out, std::size_t size,
                                                             const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(out, size, format, args);
    va_end(args);
    return out;
}

} // namespace zor
