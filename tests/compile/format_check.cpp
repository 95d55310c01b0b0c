// Each CHECK is one format fault that must stop the build; CHECK 0 is the
// control that must build, so that the others fail for their own reason.
#include <cstddef>
#include <span>
#include <string_view>

#include "text/format.h"

char* use(char* out) {
    [[maybe_unused]] const std::span<const unsigned char> bytes;
    [[maybe_unused]] const std::string_view text;
#if CHECK == 0
    return text::format_to<"%-2d\t%U\t\t‘%c’\t% X\n%s">(out, std::ptrdiff_t{1}, 2, 3, bytes, text);
#elif CHECK == 1
    return text::format_to<"%q">(out, 1);
#elif CHECK == 2
    return text::format_to<"% d">(out, 1);
#elif CHECK == 3
    return text::format_to<"50%">(out);
#elif CHECK == 4
    return text::format_to<"%d %d">(out, 1);
#elif CHECK == 5
    return text::format_to<"%d">(out, 1, 2);
#elif CHECK == 6
    return text::format_to<"%d">(out, text);
#elif CHECK == 7
    return text::format_to<"% X">(out, 1);
#elif CHECK == 8
    return text::format_to<"%s">(out, bytes);
#elif CHECK == 9
    return text::format_to<"%d">(out, 1u);
#elif CHECK == 10
    return text::format_to<"%X">(out, 1.5);
#endif
}
