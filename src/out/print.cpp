#include "out/print.h"

#include <cstdlib>

namespace out {
namespace {

// The run time's start-up readies the output before main, and only once.
[[maybe_unused]] const bool started = (platform::handle_interrupts(), platform::init(), true);

}  // namespace

written vprint(std::string_view format, std::span<const text::operand> operands) {
    char line[512];
    const std::size_t size = text::format_to(line, format, operands);
    if (size <= sizeof line) return platform::write_line({line, size});

    // A line longer than the stack buffer still goes out whole, in one write.
    char* long_line = static_cast<char*>(std::malloc(size));
    if (long_line == nullptr) return {0, true};
    text::format_to({long_line, size}, format, operands);
    const written result = platform::write_line({long_line, size});
    std::free(long_line);
    return result;
}

written print_line(std::string_view line) { return print("%s\n", line); }

}  // namespace out
