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
decoded walk(std::string_view text, std::ptrdiff_t offset);

// The 1 to 4 bytes of one code point, lead byte first.
struct encoded {
    std::array<unsigned char, 4> data;
    std::size_t size;

    constexpr std::span<const unsigned char> bytes() const { return {data.data(), size}; }
};

// A value that is not a scalar value (negative, a surrogate, above U+10FFFF)
// is encoded as U+FFFD.
encoded encode(code_point value);

}  // namespace utf8
