// Formatted output to standard output: each call formats one whole line and
// hands it over in one write.
#pragma once

#include <span>
#include <string_view>
#include <type_traits>

#include "out/platform.h"
#include "text/format.h"

namespace out {

written vprint(std::string_view format, std::span<const text::operand> operands);

template <class... T>
written print(text::format_string<std::type_identity_t<T>...> format, const T&... operands) {
    const text::operand list[] = {text::operand_of(operands)..., text::operand{}};
    return vprint(format.text, std::span(list, sizeof...(T)));
}

// The text and one line feed, in one write.
written print_line(std::string_view line);

}  // namespace out
