/*
 * Checks the formatter in two layers. First each conversion runs alone through run(), which lends
 * it a buffer with a guard byte and returns what it wrote, to be compared with tables of expected
 * texts. Then whole formats go through line(), which takes its room from size_bound and so
 * exercises the compile-time split, the bound and the writer together. The expected texts hold
 * non-ASCII literals, so the tests need them compiled as UTF-8.
 */
#include "text/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<unsigned char>;

// Runs one conversion into a buffer with a guard byte after its longest form.
std::string run(const std::function<char*(char*)>& convert, std::size_t room) {
    // A conversion is never told its room, so the extra '#' shows a write one byte past it. With a
    // room of 0, as for an empty byte sequence, the buffer is the guard alone.
    std::string buffer(room + 1, '#');
    const char* end = convert(buffer.data());
    EXPECT_LE(end - buffer.data(), static_cast<std::ptrdiff_t>(room));
    EXPECT_EQ(buffer.back(), '#');
    return buffer.substr(0, static_cast<std::size_t>(end - buffer.data()));
}

// One value and what %d, %U and %c make of it. The character is a std::string because the one for
// 0 is a single NUL byte, which a C string would show as empty.
struct integer_case {
    long long value;
    const char* decimal;
    const char* code_point;
    std::string character;
};

// The rows sit on the edges: 0xFFFF is the last value of three UTF-8 bytes and 0x10000 the first
// of four. 0x100000000 has 32 zero low bits, so cutting it to 32 bits before the range check would
// give U+0000 instead of U+FFFD. LLONG_MIN gives the longest decimal, 20 characters.
const integer_case integer_cases[] = {
    {0, "0", "U+0000", std::string(1, '\0')},
    {9, "9", "U+0009", "\t"},
    {37, "37", "U+0025", "%"},
    {0x7C, "124", "U+007C", "|"},
    {0x39F, "927", "U+039F", "Ο"},
    {0x3CC, "972", "U+03CC", "ό"},
    {0x2018, "8216", "U+2018", "‘"},
    {0xFFFF, "65535", "U+FFFF", "\xEF\xBF\xBF"},
    {0x10000, "65536", "U+10000", "\xF0\x90\x80\x80"},
    {0x10FFFF, "1114111", "U+10FFFF", "\xF4\x8F\xBF\xBF"},
    // Not code points: %c gives U+FFFD.
    {0xD800, "55296", "U+D800", "\xEF\xBF\xBD"},
    {0x110000, "1114112", "U+110000", "\xEF\xBF\xBD"},
    {-1, "-1", "U+-0001", "\xEF\xBF\xBD"},
    {0x100000000LL, "4294967296", "U+100000000", "\xEF\xBF\xBD"},
    {LLONG_MIN, "-9223372036854775808", "U+-8000000000000000", "\xEF\xBF\xBD"},
    {LLONG_MAX, "9223372036854775807", "U+7FFFFFFFFFFFFFFF", "\xEF\xBF\xBD"},
};

class integer_conversions : public testing::TestWithParam<integer_case> {};

TEST_P(integer_conversions, write_the_value) {
    const integer_case& c = GetParam();
    // size_bound allows this same room for each of the three verbs, so a conversion that outgrew
    // it would break the bound too.
    const std::size_t room = text::longest_integer_field;
    const std::string decimal = run([&](char* to) { return text::put_decimal(to, c.value); }, room);
    const std::string code_point = run([&](char* to) { return text::put_code_point(to, c.value); }, room);
    const std::string character = run([&](char* to) { return text::put_character(to, c.value); }, room);
    EXPECT_EQ(decimal, c.decimal);
    EXPECT_EQ(code_point, c.code_point);
    EXPECT_EQ(character, c.character);
}

// Named by index, since a test name may hold only letters, digits and underscores, and must be
// unique.
INSTANTIATE_TEST_SUITE_P(table, integer_conversions, testing::ValuesIn(integer_cases),
                         [](const auto& info) { return "case_" + std::to_string(info.index); });

struct hex_case {
    bytes value;
    const char* spaced;
    const char* plain;
};

const hex_case hex_cases[] = {
    {{}, "", ""},
    {{0x09}, "09", "09"},
    {{0xCE, 0x9F}, "CE 9F", "CE9F"},
    {{0x00, 0xFF, 0xAB}, "00 FF AB", "00FFAB"},
    {{0xF0, 0x90, 0x80, 0x80}, "F0 90 80 80", "F0908080"},
};

class hex_conversion : public testing::TestWithParam<hex_case> {};

TEST_P(hex_conversion, writes_two_upper_case_digits_a_byte) {
    const hex_case& c = GetParam();
    // The same allowance as size_bound makes for %X. The spaced form needs one byte less, having
    // no space after the last pair: three bytes take 8 of 9.
    const std::size_t room = 3 * c.value.size();
    const std::string spaced = run([&](char* to) { return text::put_hex(to, c.value, true); }, room);
    const std::string plain = run([&](char* to) { return text::put_hex(to, c.value, false); }, room);
    EXPECT_EQ(spaced, c.spaced);
    EXPECT_EQ(plain, c.plain);
}

INSTANTIATE_TEST_SUITE_P(table, hex_conversion, testing::ValuesIn(hex_cases),
                         [](const auto& info) { return "case_" + std::to_string(info.index); });

TEST(text_conversion, copies_the_bytes) {
    const std::string_view phrase = "Ο|μελανόκυς\tVI*αι.*π.*χ.";
    // The room is exactly the text's size, so the guard stands right behind its last byte.
    EXPECT_EQ(run([&](char* to) { return text::put_text(to, phrase); }, phrase.size()), phrase);
}

// `left` is the result with the text at the left and the spaces after it, `right` the one with the
// spaces in front.
struct pad_case {
    std::string field;
    std::size_t width;
    std::string left;
    std::string right;
};

// A field as wide as the width or wider stays whole. "μ" is one character in two bytes, so width 3
// adds two spaces where a count of bytes would add one.
const pad_case pad_cases[] = {
    {"0", 2, "0 ", " 0"},
    {"37", 2, "37", "37"},
    {"12345", 2, "12345", "12345"},
    {"", 3, "   ", "   "},
    {"μ", 3, "μ  ", "  μ"},  // characters, not bytes
    {"ός", 2, "ός", "ός"},
    {"ab", 0, "ab", "ab"},
};

class padding : public testing::TestWithParam<pad_case> {};

TEST_P(padding, fills_up_to_the_width_in_characters) {
    const pad_case& c = GetParam();
    for (const bool left : {true, false}) {
        // put_text writes the field and its return value becomes the end that pad starts from.
        // Padding adds at most `width` spaces, so the field's bytes plus the width are room
        // enough.
        const std::string out = run(
            [&](char* to) { return text::pad(to, text::put_text(to, c.field), text::chars_in(c.field), c.width, left); },
            c.field.size() + c.width);
        EXPECT_EQ(out, left ? c.left : c.right) << "left: " << left;
    }
}

INSTANTIATE_TEST_SUITE_P(table, padding, testing::ValuesIn(pad_cases),
                         [](const auto& info) { return "case_" + std::to_string(info.index); });

// Whole formats, as the program uses them: split and checked at compile time.
template <text::format F, class... T>
std::string line(const T&... operands) {
    // The bound is an upper limit, so the unused tail is cut off below. For the first row tested
    // with `row`, it is 91 bytes, of which 26 are written.
    std::string buffer(text::size_bound<F>(operands...), '#');
    const char* end = text::format_to<F>(buffer.data(), operands...);
    buffer.resize(static_cast<std::size_t>(end - buffer.data()));
    return buffer;
}

// The same text as the row format in src/str.cpp; a change there has to be repeated here.
constexpr text::format row = "%-2d\t%U\t\t‘%c’\t% X\n";
// The UTF-8 of U+039F. The code point and its bytes are separate operands, so a test must pass a
// matching pair itself.
const bytes greek_o = {0xCE, 0x9F};
const bytes tab = {0x09};

TEST(format_to, writes_the_rows) {
    EXPECT_EQ(line<row>(std::ptrdiff_t{0}, 0x39F, 0x39F, greek_o), "0 \tU+039F\t\t‘Ο’\tCE 9F\n");
    EXPECT_EQ(line<row>(std::ptrdiff_t{21}, 0x09, 0x09, tab), "21\tU+0009\t\t‘\t’\t09\n");
    // Five digits overrun the width of 2 and push the rest of the line along; nothing is cut.
    EXPECT_EQ(line<row>(std::ptrdiff_t{12345}, 0x10000, 0x10000, bytes{0xF0, 0x90, 0x80, 0x80}),
              "12345\tU+10000\t\t‘\xF0\x90\x80\x80’\tF0 90 80 80\n");
}

TEST(format_to, writes_the_sample_line_unchanged) {
    // The "%d" inside the operand must come out as it is, since only the template argument is
    // split into conversions.
    const std::string_view phrase = "a\t\"%d\"Ο";
    EXPECT_EQ(line<"string: \"%s\"\n">(phrase), "string: \"a\t\"%d\"Ο\"\n");
    EXPECT_EQ(line<"%s\n">(std::string_view("index\trune\t\tchar\tbytes")), "index\trune\t\tchar\tbytes\n");
    EXPECT_EQ(line<"no conversions">(), "no conversions");
    // An empty format has no pieces, so the bound is 0 and nothing is written.
    EXPECT_EQ(line<"">(), "");
}

TEST(format_to, pads_to_the_width_in_characters) {
    EXPECT_EQ(line<"%-2d|">(0), "0 |");
    EXPECT_EQ(line<"%-2d|">(37), "37|");
    EXPECT_EQ(line<"%-2d|">(100), "100|");
    // The sign counts towards the width: "-7" is two characters, which leaves one space.
    EXPECT_EQ(line<"%3d|">(-7), " -7|");
    EXPECT_EQ(line<"%-3c|">(0x3BC), "μ  |");
    // Two characters in four bytes: counting bytes would find the width of 4 already filled and
    // add no space.
    EXPECT_EQ(line<"%4s|%-4s|">(std::string_view("ός"), std::string_view("ός")), "  ός|ός  |");
    EXPECT_EQ(line<"%8U|">(0x39F), "  U+039F|");
    EXPECT_EQ(line<"%-6X|">(greek_o), "CE9F  |");
}

TEST(format_to, writes_long_operands_whole_within_the_bound) {
    const std::string long_text(5000, 'x');
    const bytes long_bytes(2000, 0xAB);
    // 999 is the largest width that a format may ask for.
    const std::string out = line<"%s|% X|%-999d|">(std::string_view(long_text), long_bytes, -1);
    // 5000 for the text, 5999 for the spaced bytes, 999 for the padded number and three bars make
    // 12001. The bound is 12026: one more for the bytes and 24 more for the number.
    EXPECT_EQ(out.size(), 5000 + 1 + (3 * 2000 - 1) + 1 + 999 + 1);
    // Starts two bytes before the first bar, to show both sides of the seam between text and
    // bytes.
    EXPECT_EQ(out.substr(4998, 8), "xx|AB AB");
    EXPECT_LE(out.size(), text::size_bound<"%s|% X|%-999d|">(std::string_view(long_text), long_bytes, -1));
}

}  // namespace
