/*
 * Writes single operands as text, digits or padding at a caller's pointer and returns the new end,
 * so that calls can be chained. No function here is told how much room there is, so the caller
 * must provide it. The digit counters serve both the writers and the chars_of functions, which
 * keeps a predicted width equal to what is written.
 */
#include "text/format.h"

#include "text/utf8.h"

namespace text {
namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";

unsigned long long magnitude(long long v) {
    // Negating after the cast keeps LLONG_MIN defined: it wraps to 2^63.
    return v < 0 ? 0 - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
}

std::size_t decimal_digits(unsigned long long v) {
    std::size_t n = 1;
    for (; v >= 10; v /= 10) ++n;
    return n;
}

// At least four, as code points are written.
std::size_t code_point_digits(unsigned long long v) {
    std::size_t n = 4;
    // The first 16 bits are the four digits already counted: 0x10FFFF leaves 0x10, two more, so 6.
    for (v >>= 16; v != 0; v >>= 4) ++n;
    return n;
}

}  // namespace

char* put_text(char* to, std::string_view s) {
    for (const char c : s) *to++ = c;
    return to;
}

char* put_decimal(char* to, long long v) {
    if (v < 0) *to++ = '-';
    unsigned long long m = magnitude(v);
    char* const end = to + decimal_digits(m);
    // Fills backwards from the known end, as division yields the last digit first.
    for (char* at = end; at != to; m /= 10) *--at = static_cast<char>('0' + m % 10);
    return end;
}

char* put_code_point(char* to, long long v) {
    *to++ = 'U';
    *to++ = '+';
    if (v < 0) *to++ = '-';
    const unsigned long long m = magnitude(v);
    for (auto shift = static_cast<int>(4 * code_point_digits(m)); shift > 0;) {
        shift -= 4;
        *to++ = hex_digits[m >> shift & 0xF];
    }
    return to;
}

char* put_character(char* to, long long v) {
    // Tested before narrowing, or 0x100000000 could turn into a valid 0.
    const bool fits = v >= INT32_MIN && v <= INT32_MAX;
    const utf8::encoded e = utf8::encode(fits ? static_cast<utf8::code_point>(v) : utf8::replacement);
    for (const unsigned char b : e.bytes()) *to++ = static_cast<char>(b);
    return to;
}

char* put_hex(char* to, std::span<const unsigned char> bytes, bool spaced) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (spaced && i > 0) *to++ = ' ';
        *to++ = hex_digits[bytes[i] >> 4];
        *to++ = hex_digits[bytes[i] & 0xF];
    }
    return to;
}

std::size_t chars_of_text(std::string_view s) {
    std::size_t n = 0;
    for (const char b : s) n += (static_cast<unsigned char>(b) & 0xC0) != 0x80;
    return n;
}

std::size_t chars_of_decimal(long long v) { return (v < 0 ? 1 : 0) + decimal_digits(magnitude(v)); }

std::size_t chars_of_code_point(long long v) { return 2 + (v < 0 ? 1 : 0) + code_point_digits(magnitude(v)); }

std::size_t chars_of_hex(std::span<const unsigned char> bytes, bool spaced) {
    // Without this, size() - 1 would wrap for an empty spaced sequence.
    if (bytes.empty()) return 0;
    return 2 * bytes.size() + (spaced ? bytes.size() - 1 : 0);
}

char* pad(char* to, std::size_t used, std::size_t width) {
    for (; used < width; ++used) *to++ = ' ';
    return to;
}

}  // namespace text
