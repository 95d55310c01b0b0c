#include "text/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using text::operand;
using text::operand_of;

const unsigned char greek_o[] = {0xCE, 0x9F};
const unsigned char tab[] = {0x09};
const unsigned char four[] = {0xF0, 0x90, 0x80, 0x80};

std::string format(std::string_view fmt, const std::vector<operand>& operands) {
    char line[256];
    const std::size_t size = text::format_to(line, fmt, operands);
    EXPECT_LE(size, sizeof line);
    return {line, size};
}

struct format_case {
    const char* fmt;
    std::vector<operand> operands;
    std::string expected;
};

void PrintTo(const format_case& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.fmt)); }

class format_table : public testing::TestWithParam<format_case> {};

TEST_P(format_table, writes_the_line) {
    EXPECT_EQ(format(GetParam().fmt, GetParam().operands), GetParam().expected);
}

const format_case conversions[] = {
    // %s: unchanged, tabs and multi-byte letters included; only '%' is special.
    {"string: \"%s\"\n", {operand_of("a\tΟ\"")}, "string: \"a\tΟ\"\"\n"},
    {"%s", {operand_of("")}, ""},
    {"100%% ‘x’", {}, "100% ‘x’"},
    // %d and %-2d.
    {"%d", {operand_of(0)}, "0"},
    {"%-2d|", {operand_of(0)}, "0 |"},
    {"%-2d|", {operand_of(9)}, "9 |"},
    {"%-2d|", {operand_of(37)}, "37|"},
    {"%-2d|", {operand_of(12345)}, "12345|"},
    {"%-2d|", {operand_of(-3)}, "-3|"},
    {"%3d|", {operand_of(7)}, "  7|"},
    {"%d", {operand_of(LLONG_MIN)}, "-9223372036854775808"},
    {"%d", {operand_of(static_cast<std::ptrdiff_t>(38))}, "38"},
    // %U: at least four upper-case digits, more when needed.
    {"%U", {operand_of(0x9)}, "U+0009"},
    {"%U", {operand_of(0x39F)}, "U+039F"},
    {"%U", {operand_of(0xFFFF)}, "U+FFFF"},
    {"%U", {operand_of(0x10000)}, "U+10000"},
    {"%U", {operand_of(0x10FFFF)}, "U+10FFFF"},
    // %c: the character's UTF-8, never escaped.
    {"‘%c’", {operand_of(0x9)}, "‘\t’"},
    {"‘%c’", {operand_of(0x39F)}, "‘Ο’"},
    {"%c", {operand_of(0x1F600)}, "\xF0\x9F\x98\x80"},
    {"%c", {operand_of(0xD800)}, "\xEF\xBF\xBD"},
    {"%c", {operand_of(0x100000000LL)}, "\xEF\xBF\xBD"},
    {"%-3c|", {operand_of(0x3BC)}, "μ  |"},
    // %X and % X.
    {"% X", {operand_of(greek_o)}, "CE 9F"},
    {"%X", {operand_of(greek_o)}, "CE9F"},
    {"% X", {operand_of(tab)}, "09"},
    {"% X", {operand_of(four)}, "F0 90 80 80"},
    {"[% X]", {operand_of(std::span<const unsigned char>())}, "[]"},
    // The row format, whole.
    {"%-2d\t%U\t\t‘%c’\t% X\n",
     {operand_of(0), operand_of(0x39F), operand_of(0x39F), operand_of(greek_o)},
     "0 \tU+039F\t\t‘Ο’\tCE 9F\n"},
};
INSTANTIATE_TEST_SUITE_P(conversions, format_table, testing::ValuesIn(conversions));

// A format that is not a constant shows its faults in the line.
const format_case faults[] = {
    {"a%qb", {operand_of(1)}, "a%!qb%!(extra)"},
    {"% d", {operand_of(1)}, "%! d%!(extra)"},
    {"%-%", {}, "%!-%"},
    {"x%", {}, "x%!"},
    {"%d", {}, "%!d(missing)"},
    {"%d", {operand_of("1")}, "%!d(wrong type)"},
    {"%s", {operand_of(1)}, "%!s(wrong type)"},
    {"% X", {operand_of(1)}, "%!X(wrong type)"},
    {"%U", {operand_of(greek_o)}, "%!U(wrong type)"},
    {"%s", {operand_of("a"), operand_of(2)}, "a%!(extra)"},
    {"%1000d", {operand_of(1)}, "%!1000d%!(extra)"},
};
INSTANTIATE_TEST_SUITE_P(faults, format_table, testing::ValuesIn(faults));

TEST(format_to, keeps_what_fits_and_tells_the_whole_length) {
    char line[4] = {'#', '#', '#', '#'};
    const std::vector<operand> operands = {operand_of("Ο|μελ")};
    EXPECT_EQ(text::format_to({line, 3}, "[%s]", operands), 11u);
    EXPECT_EQ(std::string(line, 4), "[\xCE\x9F#");
    EXPECT_EQ(text::format_to({}, "[%s]", operands), 11u);
}

// Compile-time checking: the typed front accepts exactly the matching operands.
static_assert(text::format_string<std::ptrdiff_t, std::int32_t, std::int32_t, std::span<const unsigned char>>(
                  "%-2d\t%U\t\t‘%c’\t% X\n")
                  .text.size() == 22);
static_assert(text::format_string<std::string_view>("string: \"%s\"\n").text.size() == 13);

}  // namespace
