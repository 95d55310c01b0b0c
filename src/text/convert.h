// The conversions of the formatter: each a small function over one typed
// operand that writes at `to`, into room enough, and returns the end of what
// it wrote. Inline, as a line is a handful of them and a call costs more than
// most of them do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "text/utf8.h"

namespace text {

// The most bytes that the conversion of an integer writes: "U+-" and 16 digits.
inline constexpr std::size_t longest_integer_field = 24;

inline constexpr char hex_digits[] = "0123456789ABCDEF";

constexpr unsigned long long magnitude(long long v) {
    return v < 0 ? 0 - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
}

// %s: the text, unchanged.
constexpr char* put_text(char* to, std::string_view s) {
    for (const char c : s) *to++ = c;
    return to;
}

// %d: decimal, with a sign only when negative.
constexpr char* put_decimal(char* to, long long v) {
    if (v < 0) *to++ = '-';
    unsigned long long m = magnitude(v);
    std::size_t digits = 1;
    for (unsigned long long rest = m / 10; rest != 0; rest /= 10) ++digits;
    char* const end = to + digits;
    for (char* at = end; at != to; m /= 10) *--at = static_cast<char>('0' + m % 10);
    return end;
}

// %U: "U+" and at least four upper-case hexadecimal digits.
constexpr char* put_code_point(char* to, long long v) {
    *to++ = 'U';
    *to++ = '+';
    if (v < 0) *to++ = '-';
    unsigned long long m = magnitude(v);
    std::size_t digits = 4;
    while (digits < 16 && m >> 4 * digits != 0) ++digits;
    char* const end = to + digits;
    for (char* at = end; at != to; m >>= 4) *--at = hex_digits[m & 0xF];
    return end;
}

// %c: the UTF-8 of the code point; U+FFFD for a value that is none.
constexpr char* put_character(char* to, long long v) {
    const bool fits = v >= INT32_MIN && v <= INT32_MAX;
    const utf8::encoded e = utf8::encode(fits ? static_cast<utf8::code_point>(v) : utf8::replacement);
    for (std::size_t i = 0; i < e.size; ++i) *to++ = static_cast<char>(e.data[i]);
    return to;
}

// %X: two upper-case hexadecimal digits a byte; "% X" puts a space between.
constexpr char* put_hex(char* to, std::span<const unsigned char> bytes, bool spaced) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (spaced && i > 0) *to++ = ' ';
        *to++ = hex_digits[bytes[i] >> 4];
        *to++ = hex_digits[bytes[i] & 0xF];
    }
    return to;
}

// The characters of a UTF-8 text, which is what a width counts.
constexpr std::size_t chars_in(std::string_view s) {
    std::size_t n = 0;
    for (const char b : s) n += (static_cast<unsigned char>(b) & 0xC0) != 0x80;
    return n;
}

// Pads the field of `used` characters written at [from, to) with spaces,
// after it or before it, to `width` characters; returns its new end. Room for
// the spaces lies at `to`.
constexpr char* pad(char* from, char* to, std::size_t used, std::size_t width, bool left) {
    if (used >= width) return to;
    const std::size_t spaces = width - used;
    if (!left) {
        for (char* at = to; at != from;) {
            --at;
            at[spaces] = *at;
        }
    }
    char* const blank = left ? to : from;
    for (std::size_t i = 0; i < spaces; ++i) blank[i] = ' ';
    return to + spaces;
}

}  // namespace text
