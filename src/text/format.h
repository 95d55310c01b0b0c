// Formatting of one line from a format text and typed operands.
//
// A conversion is '%', optional flags ('-' pads on the right, ' ' spaces the
// bytes of "%X"), an optional width, and a verb:
//   %s  a text, unchanged            %d  a signed integer in decimal
//   %U  "U+" and at least 4 upper-case hexadecimal digits of a code point
//   %c  the UTF-8 of a code point    %X  each byte of a byte sequence as two
//                                        upper-case hexadecimal digits
//   %%  a percent sign
// The width counts characters, not bytes. Every other byte of the format is
// copied unchanged. A constant format is checked against its operands at
// compile time; one that is not constant shows its faults in the line as
// "%!" markers instead.
#pragma once

#include <concepts>
#include <cstddef>
#include <span>
#include <string_view>

namespace text {

enum class kind : unsigned char { text, integer, bytes };

struct operand {
    kind type;
    long long integer;
    const void* data;  // of a text or a byte sequence
    std::size_t size;
};

constexpr operand operand_of(std::string_view s) { return {kind::text, 0, s.data(), s.size()}; }
constexpr operand operand_of(std::span<const unsigned char> b) { return {kind::bytes, 0, b.data(), b.size()}; }
constexpr operand operand_of(std::signed_integral auto v) { return {kind::integer, v, nullptr, 0}; }

template <class T>
inline constexpr kind kind_of = std::signed_integral<T>                          ? kind::integer
                                : std::convertible_to<const T&, std::string_view> ? kind::text
                                                                                  : kind::bytes;

struct conversion {
    std::size_t length;  // of its text in the format, the '%' included
    char verb;           // 0 for a conversion this formatter does not know
    bool left;
    bool spaced;
    int width;
};

// Reads the conversion whose '%' stands at `at`.
constexpr conversion parse(std::string_view format, std::size_t at) {
    conversion c{0, 0, false, false, 0};
    std::size_t i = at + 1;
    for (; i < format.size() && (format[i] == '-' || format[i] == ' '); ++i) {
        if (format[i] == '-') c.left = true;
        else c.spaced = true;
    }
    bool too_wide = false;
    for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
        c.width = c.width * 10 + (format[i] - '0');
        if (c.width > 999) {
            too_wide = true;
            c.width = 999;
        }
    }
    if (i == format.size()) {
        c.length = i - at;
        return c;
    }
    c.length = i + 1 - at;
    const char verb = format[i];
    const bool plain = !c.left && !c.spaced && c.width == 0;
    const bool known = verb == 's' || verb == 'd' || verb == 'U' || verb == 'c' || verb == 'X' || verb == '%';
    if (known && !too_wide && (!c.spaced || verb == 'X') && (plain || verb != '%')) c.verb = verb;
    return c;
}

constexpr bool takes(char verb, kind type) {
    switch (verb) {
        case 's': return type == kind::text;
        case 'd':
        case 'U':
        case 'c': return type == kind::integer;
        case 'X': return type == kind::bytes;
        default: return false;
    }
}

// Not constexpr: reaching it in a constant format stops the build with its name.
inline void format_error_unknown_conversion() {}
inline void format_error_missing_operand() {}
inline void format_error_wrong_operand_type() {}
inline void format_error_extra_operand() {}

// A format text checked at compile time against the operand types T.
template <class... T>
struct format_string {
    std::string_view text;

    template <class S>
        requires std::convertible_to<const S&, std::string_view>
    consteval format_string(const S& s) : text(s) {
        constexpr kind kinds[] = {kind_of<T>..., kind::text};
        std::size_t next = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '%') continue;
            const conversion c = parse(text, i);
            if (c.verb == 0) format_error_unknown_conversion();
            if (c.verb != '%') {
                if (next == sizeof...(T)) format_error_missing_operand();
                if (!takes(c.verb, kinds[next++])) format_error_wrong_operand_type();
            }
            i += c.length - 1;
        }
        if (next != sizeof...(T)) format_error_extra_operand();
    }
};

// Formats as much of the line as fits into `out` and returns the length of
// the whole line, so that a caller can retry with room enough.
std::size_t format_to(std::span<char> out, std::string_view format, std::span<const operand> operands);

}  // namespace text
