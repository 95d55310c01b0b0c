// Formatted output to standard output: each call formats one whole line and
// hands it over in one write.
#pragma once

#include <string_view>

#include "out/platform.h"
#include "out/scratch.h"
#include "text/format.h"

namespace out {

template <text::format F, class... T>
written print(const T&... operands) {
    // A line longer than the stack buffer still goes out whole, in one write.
    const scratch<char, 256> room(text::size_bound<F>(operands...));
    char* const line = room.data();
    if (line == nullptr) return {0, true};
    const char* const end = text::format_to<F>(line, operands...);
    return platform::write_line({line, static_cast<std::size_t>(end - line)});
}

// The text and one line feed, in one write.
inline written print_line(std::string_view line) { return print<"%s\n">(line); }

}  // namespace out
