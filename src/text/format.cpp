#include "text/format.h"

#include <cstdint>

#include "text/utf8.h"

namespace text {
namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";

// Counts what it is given, and keeps what fits.
class sink {
public:
    sink(char* out, std::size_t room) : out_(out), room_(room) {}

    void put(char c) {
        if (size_ < room_) out_[size_] = c;
        ++size_;
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars_;
    }
    void put(std::string_view s) {
        for (const char c : s) put(c);
    }
    std::size_t size() const { return size_; }
    std::size_t chars() const { return chars_; }

private:
    char* out_;
    std::size_t room_;
    std::size_t size_ = 0;
    std::size_t chars_ = 0;
};

std::string_view text_of(const operand& o) { return {static_cast<const char*>(o.data), o.size}; }

void put_magnitude(sink& s, unsigned long long v, unsigned base, int min_digits) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = hex_digits[v % base];
        v /= base;
    } while (v != 0);
    while (n < min_digits) digits[n++] = '0';
    while (n > 0) s.put(digits[--n]);
}

void put_signed(sink& s, long long v, unsigned base, int min_digits) {
    unsigned long long magnitude = static_cast<unsigned long long>(v);
    if (v < 0) {
        s.put('-');
        magnitude = 0 - magnitude;
    }
    put_magnitude(s, magnitude, base, min_digits);
}

void put_decimal(sink& s, long long v) { put_signed(s, v, 10, 1); }

void put_code_point(sink& s, long long v) {
    s.put("U+");
    put_signed(s, v, 16, 4);
}

void put_character(sink& s, long long v) {
    const bool fits = v >= INT32_MIN && v <= INT32_MAX;
    const utf8::encoded e = utf8::encode(fits ? static_cast<utf8::code_point>(v) : utf8::replacement);
    for (const unsigned char b : e.bytes()) s.put(static_cast<char>(b));
}

void put_hex(sink& s, const operand& o, bool spaced) {
    const auto* bytes = static_cast<const unsigned char*>(o.data);
    for (std::size_t i = 0; i < o.size; ++i) {
        if (spaced && i > 0) s.put(' ');
        s.put(hex_digits[bytes[i] >> 4]);
        s.put(hex_digits[bytes[i] & 0xF]);
    }
}

void put_value(sink& s, char verb, bool spaced, const operand& o) {
    switch (verb) {
        case 's': s.put(text_of(o)); break;
        case 'd': put_decimal(s, o.integer); break;
        case 'U': put_code_point(s, o.integer); break;
        case 'c': put_character(s, o.integer); break;
        case 'X': put_hex(s, o, spaced); break;
        default: break;
    }
}

void pad(sink& s, std::size_t width, std::size_t used) {
    for (; used < width; ++used) s.put(' ');
}

void put_field(sink& s, const conversion& c, const operand& o) {
    const auto width = static_cast<std::size_t>(c.width);
    if (c.left) {
        const std::size_t before = s.chars();
        put_value(s, c.verb, c.spaced, o);
        pad(s, width, s.chars() - before);
        return;
    }
    if (width > 0) {
        sink measure(nullptr, 0);
        put_value(measure, c.verb, c.spaced, o);
        pad(s, width, measure.chars());
    }
    put_value(s, c.verb, c.spaced, o);
}

}  // namespace

std::size_t format_to(std::span<char> out, std::string_view format, std::span<const operand> operands) {
    sink s(out.data(), out.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            s.put(format[i]);
            continue;
        }
        const conversion c = parse(format, i);
        i += c.length - 1;
        if (c.verb == '%') {
            s.put('%');
        } else if (c.verb == 0) {
            s.put("%!");
            s.put(format.substr(i + 2 - c.length, c.length - 1));
        } else if (next == operands.size()) {
            s.put("%!");
            s.put(c.verb);
            s.put("(missing)");
        } else if (const operand& o = operands[next++]; !takes(c.verb, o.type)) {
            s.put("%!");
            s.put(c.verb);
            s.put("(wrong type)");
        } else {
            put_field(s, c, o);
        }
    }
    if (next < operands.size()) s.put("%!(extra)");
    return s.size();
}

}  // namespace text
