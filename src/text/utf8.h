// UTF-8 walk and encoder: pure functions over bytes, no state, no allocation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace utf8 {

// A Unicode scalar value, or U+FFFD where the input held none.
using code_point = std::int32_t;

inline constexpr code_point replacement = 0xFFFD;

struct decoded {
    code_point value;
    std::ptrdiff_t next;  // just past the bytes taken, always > the offset given
};

// Decodes the code point that starts at `offset` (which must lie before the
// end of `text`). Ill-formed input gives U+FFFD for each maximal subpart, as
// the Unicode standard recommends: overlong forms, surrogates, values above
// U+10FFFF, stray continuation bytes and truncated sequences.
constexpr decoded walk(std::string_view text, std::ptrdiff_t offset) {
    const auto at = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(text[static_cast<std::size_t>(i)]); };
    const auto end = static_cast<std::ptrdiff_t>(text.size());

    const unsigned lead = at(offset);
    if (lead < 0x80) return {static_cast<code_point>(lead), offset + 1};

    // The lead byte fixes the length and the range of the first continuation
    // byte; that range is what rules out overlongs, surrogates and > U+10FFFF.
    int follow;
    code_point value;
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        follow = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        follow = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        follow = 3;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {replacement, offset + 1};
    }

    std::ptrdiff_t i = offset + 1;
    for (; follow > 0; --follow, ++i) {
        if (i == end) return {replacement, i};
        const unsigned byte = at(i);
        if (byte < low || byte > high) return {replacement, i};
        value = (value << 6) | static_cast<code_point>(byte & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {value, i};
}

// The 1 to 4 bytes of one code point, lead byte first.
struct encoded {
    std::array<unsigned char, 4> data;
    std::size_t size;

    constexpr std::span<const unsigned char> bytes() const { return {data.data(), size}; }
};

// A value that is not a scalar value (negative, a surrogate, above U+10FFFF)
// is encoded as U+FFFD.
constexpr encoded encode(code_point value) {
    if (value < 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = replacement;
    const auto u = static_cast<std::uint32_t>(value);
    const auto byte = [](std::uint32_t b) { return static_cast<unsigned char>(b); };
    if (u < 0x80) return {{byte(u)}, 1};
    if (u < 0x800) return {{byte(0xC0 | u >> 6), byte(0x80 | (u & 0x3F))}, 2};
    if (u < 0x10000) return {{byte(0xE0 | u >> 12), byte(0x80 | (u >> 6 & 0x3F)), byte(0x80 | (u & 0x3F))}, 3};
    return {{byte(0xF0 | u >> 18), byte(0x80 | (u >> 12 & 0x3F)), byte(0x80 | (u >> 6 & 0x3F)), byte(0x80 | (u & 0x3F))},
            4};
}

// Converts UTF-8 to UTF-16, as a console wants it, and returns the number of
// units written. `out` needs room for text.size() units: no sequence gives
// more units than it has bytes. Ill-formed input gives U+FFFD as walk does.
template <class Unit>
std::size_t to_utf16(std::string_view text, Unit* out) {
    static_assert(sizeof(Unit) == 2);
    std::size_t n = 0;
    for (std::ptrdiff_t at = 0; at < static_cast<std::ptrdiff_t>(text.size());) {
        const decoded d = walk(text, at);
        at = d.next;
        if (d.value < 0x10000) {
            out[n++] = static_cast<Unit>(d.value);
        } else {
            out[n++] = static_cast<Unit>(0xD800 + ((d.value - 0x10000) >> 10));
            out[n++] = static_cast<Unit>(0xDC00 + (d.value & 0x3FF));
        }
    }
    return n;
}

}  // namespace utf8
