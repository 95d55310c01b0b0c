// Formatting of one line from a constant format and typed operands.
//
// A conversion is '%', optional flags ('-' pads on the right, ' ' spaces the
// bytes of "%X"), an optional width, and a verb:
//   %s  a text, unchanged            %d  a signed integer in decimal
//   %U  "U+" and at least 4 upper-case hexadecimal digits of a code point
//   %c  the UTF-8 of a code point    %X  each byte of a byte sequence as two
//                                        upper-case hexadecimal digits
// The width counts characters, not bytes. Every other byte of the format is
// copied unchanged.
//
// The format is a template argument: it is split into pieces and checked
// against the operand types at compile time, so that an unknown conversion,
// a missing or extra operand, or an operand of the wrong type stops the build,
// and each format compiles to straight-line code.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>

#include "text/convert.h"

namespace text {

// A format text, usable as a template argument.
template <std::size_t N>
struct format {
    char text[N];

    consteval format(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

// A run of a format: literal bytes or one conversion.
struct piece {
    bool literal;
    char verb;
    bool left;
    bool spaced;
    unsigned short width;
    std::size_t from;     // where its text starts in the format
    std::size_t size;     // and how many bytes it has
    std::size_t operand;  // which operand a conversion takes
};

// What an operand's type offers to the conversions; nothing else is taken.
enum class kind : unsigned char { text, integer, bytes, none };

template <class T>
inline constexpr kind kind_of = std::signed_integral<T>                                          ? kind::integer
                                : std::convertible_to<const T&, std::string_view>                 ? kind::text
                                : std::convertible_to<const T&, std::span<const unsigned char>> ? kind::bytes
                                                                                                  : kind::none;

// Not constexpr: reaching one while splitting a format stops the build, and
// the compiler names it.
inline void format_error_unknown_conversion() {}
inline void format_error_missing_operand() {}
inline void format_error_wrong_operand_type() {}
inline void format_error_extra_operand() {}

namespace detail {

// Reads the piece that starts at `at`, which lies before the end of `f`.
consteval piece next_piece(std::string_view f, std::size_t at) {
    piece p{true, 0, false, false, 0, at, 0, 0};
    std::size_t i = at;
    if (f[i] != '%') {
        while (i < f.size() && f[i] != '%') ++i;
        p.size = i - at;
        return p;
    }
    p.literal = false;
    for (++i; i < f.size() && (f[i] == '-' || f[i] == ' '); ++i) {
        if (f[i] == '-') p.left = true;
        else p.spaced = true;
    }
    for (; i < f.size() && f[i] >= '0' && f[i] <= '9'; ++i) {
        p.width = static_cast<unsigned short>(p.width * 10 + (f[i] - '0'));
        if (p.width > 999) format_error_unknown_conversion();
    }
    if (i == f.size()) format_error_unknown_conversion();
    p.verb = f[i];
    p.size = i + 1 - at;
    const bool known = p.verb == 's' || p.verb == 'd' || p.verb == 'U' || p.verb == 'c' || p.verb == 'X';
    if (!known || (p.spaced && p.verb != 'X')) format_error_unknown_conversion();
    return p;
}

consteval bool takes(char verb, kind type) {
    switch (verb) {
        case 's': return type == kind::text;
        case 'X': return type == kind::bytes;
        default: return type == kind::integer;
    }
}

template <format F>
consteval std::size_t count_pieces() {
    std::size_t n = 0;
    for (std::size_t at = 0; at < F.view().size(); ++n) at += next_piece(F.view(), at).size;
    return n;
}

template <format F, class... T>
consteval auto split() {
    constexpr kind kinds[] = {kind_of<T>..., kind::text};
    std::array<piece, count_pieces<F>()> pieces{};
    std::size_t at = 0, next = 0;
    for (piece& p : pieces) {
        p = next_piece(F.view(), at);
        at += p.size;
        if (p.literal) continue;
        if (next == sizeof...(T)) format_error_missing_operand();
        if (!takes(p.verb, kinds[next])) format_error_wrong_operand_type();
        p.operand = next++;
    }
    if (next != sizeof...(T)) format_error_extra_operand();
    return pieces;
}

template <piece P, class... T>
std::size_t bound_of(const std::tuple<const T&...>& operands) {
    if constexpr (P.literal) {
        return P.size;
    } else {
        const auto& v = std::get<P.operand>(operands);
        if constexpr (P.verb == 's') return P.width + std::string_view(v).size();
        else if constexpr (P.verb == 'X') return P.width + 3 * std::span<const unsigned char>(v).size();
        else return P.width + longest_integer_field;
    }
}

template <piece P, class T>
char* put_value(char* to, const T& v) {
    if constexpr (P.verb == 's') return put_text(to, v);
    else if constexpr (P.verb == 'd') return put_decimal(to, v);
    else if constexpr (P.verb == 'U') return put_code_point(to, v);
    else if constexpr (P.verb == 'c') return put_character(to, v);
    else return put_hex(to, v, P.spaced);
}

template <format F, piece P, class... T>
char* put_piece(char* to, const std::tuple<const T&...>& operands) {
    if constexpr (P.literal) {
        for (std::size_t i = 0; i < P.size; ++i) to[i] = F.text[P.from + i];
        return to + P.size;
    } else {
        const auto& v = std::get<P.operand>(operands);
        if constexpr (P.width == 0) {
            return put_value<P>(to, v);
        } else {
            char* const end = put_value<P>(to, v);
            // Only a text or a character can be other than ASCII.
            std::size_t used = static_cast<std::size_t>(end - to);
            if constexpr (P.verb == 's') used = chars_in({to, used});
            if constexpr (P.verb == 'c') used = 1;
            return pad(to, end, used, P.width, P.left);
        }
    }
}

}  // namespace detail

// The most bytes that the line can take, so that room enough is given before
// it is written.
template <format F, class... T>
std::size_t size_bound(const T&... operands) {
    static constexpr auto pieces = detail::split<F, T...>();
    const std::tuple<const T&...> list(operands...);
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return (std::size_t{0} + ... + detail::bound_of<pieces[I]>(list));
    }(std::make_index_sequence<pieces.size()>{});
}

// Writes the line at `out`, which has room for size_bound<F>(operands...)
// bytes, and returns its end.
template <format F, class... T>
char* format_to(char* out, const T&... operands) {
    static constexpr auto pieces = detail::split<F, T...>();
    const std::tuple<const T&...> list(operands...);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((out = detail::put_piece<F, pieces[I]>(out, list)), ...);
    }(std::make_index_sequence<pieces.size()>{});
    return out;
}

}  // namespace text
