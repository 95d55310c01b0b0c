// Formatted output to standard output: each call formats one whole line and
// hands it over in one write.
#pragma once

#include <cstdlib>
#include <string_view>

#include "out/platform.h"
#include "text/format.h"

namespace out {

template <text::format F, class... T>
written print(const T&... operands) {
    char small[256];
    const std::size_t bound = text::size_bound<F>(operands...);
    // A line longer than the stack buffer still goes out whole, in one write.
    char* const line = bound <= sizeof small ? small : static_cast<char*>(std::malloc(bound));
    if (line == nullptr) return {0, true};
    const char* const end = text::format_to<F>(line, operands...);
    const written result = platform::write_line({line, static_cast<std::size_t>(end - line)});
    if (line != small) std::free(line);
    return result;
}

// The text and one line feed, in one write.
inline written print_line(std::string_view line) { return print<"%s\n">(line); }

}  // namespace out
