/*
 * Table-driven GoogleTest checks of a UTF-8 decoder, an encoder and a UTF-8 to UTF-16 converter,
 * covering both ends of each encoded length and many kinds of malformed input. Decoding is checked
 * by walking a whole text, feeding each returned offset into the next call and comparing values
 * and start offsets with the table. Encoding is compared byte by byte, then encoder and decoder
 * are run against each other over the full scalar range. The conversion tests also check how much
 * of the output buffer gets written.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct walk_case {
    const char* name;
    std::string text;
    std::vector<utf8::code_point> values;  // one per step, to the end
    std::vector<std::ptrdiff_t> offsets;   // where each step starts
};

// Appending one byte at a time keeps a zero byte in the string, whereas building it from a plain
// literal would stop at the first zero.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (const int b : list) s.push_back(static_cast<char>(b));
    return s;
}

constexpr utf8::code_point bad = utf8::replacement;

// Offsets show how malformed input is split, which the values alone can't. E0 80 AF gives three
// replacements at 0, 1 and 2: E0 needs A0 to BF next, so it fails alone, and 80 and AF are then
// stray. E2 82 41 gives one replacement for two bytes, so 41 starts at 2. The literals typed as
// Greek letters rely on the compiler storing them as UTF-8.
const walk_case walk_cases[] = {
    {"ascii", "A|\t", {0x41, 0x7C, 0x09}, {0, 1, 2}},
    {"nul", bytes({0x00}), {0}, {0}},
    {"edges_of_each_length",
     bytes({0x7F, 0xC2, 0x80, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF, 0xF0, 0x90, 0x80, 0x80, 0xF4, 0x8F,
            0xBF, 0xBF}),
     {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF},
     {0, 1, 3, 5, 8, 11, 15}},
    {"greek", "Οό", {0x39F, 0x3CC}, {0, 2}},
    {"last_before_surrogates_and_first_after", bytes({0xED, 0x9F, 0xBF, 0xEE, 0x80, 0x80}), {0xD7FF, 0xE000}, {0, 3}},
    {"stray_continuation_bytes", bytes({0x80, 0xBF, 0x41}), {bad, bad, 0x41}, {0, 1, 2}},
    {"overlong_two_byte_leads", bytes({0xC0, 0xAF, 0xC1, 0xBF}), {bad, bad, bad, bad}, {0, 1, 2, 3}},
    {"overlong_three_byte", bytes({0xE0, 0x80, 0xAF}), {bad, bad, bad}, {0, 1, 2}},
    {"overlong_four_byte", bytes({0xF0, 0x8F, 0xBF, 0xBF}), {bad, bad, bad, bad}, {0, 1, 2, 3}},
    {"surrogate", bytes({0xED, 0xA0, 0x80}), {bad, bad, bad}, {0, 1, 2}},
    {"above_10FFFF", bytes({0xF4, 0x90, 0x80, 0x80}), {bad, bad, bad, bad}, {0, 1, 2, 3}},
    {"never_valid_leads", bytes({0xF5, 0xFE, 0xFF}), {bad, bad, bad}, {0, 1, 2}},
    // A valid prefix cut short is one maximal subpart: one U+FFFD for it.
    {"truncated_at_end", bytes({0x41, 0xF0, 0x9F, 0x98}), {0x41, bad}, {0, 1}},
    {"truncated_before_ascii", bytes({0xE2, 0x82, 0x41}), {bad, 0x41}, {0, 2}},
    {"truncated_before_lead", bytes({0xCE, 0xCE, 0x9F}), {bad, 0x39F}, {0, 1}},
    {"lone_lead_at_end", bytes({0xC2}), {bad}, {0}},
};

class walk_table : public testing::TestWithParam<walk_case> {};

TEST_P(walk_table, steps_through_the_whole_text) {
    const walk_case& c = GetParam();
    std::vector<utf8::code_point> values;
    std::vector<std::ptrdiff_t> offsets;
    std::ptrdiff_t at = 0;
    while (at < static_cast<std::ptrdiff_t>(c.text.size())) {
        const utf8::decoded d = utf8::walk(c.text, at);
        // Stops the test if a step makes no progress, as the loop would otherwise never end.
        ASSERT_GT(d.next, at);
        values.push_back(d.value);
        offsets.push_back(at);
        at = d.next;
    }
    // Fails if the last step ran past the end, for example by trusting the length a cut-off lead
    // byte promises.
    EXPECT_EQ(at, static_cast<std::ptrdiff_t>(c.text.size()));
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(offsets, c.offsets);
}

INSTANTIATE_TEST_SUITE_P(cases, walk_table, testing::ValuesIn(walk_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first letter takes bytes 0 and 1, the bar byte 2, and the last letter bytes 3 and 4, so the
// final step ends at 5.
TEST(walk, starts_mid_text_at_the_offset_given) {
    const std::string text = "Ο|μ";
    EXPECT_EQ(utf8::walk(text, 2).value, 0x7C);
    EXPECT_EQ(utf8::walk(text, 3).value, 0x3BC);
    EXPECT_EQ(utf8::walk(text, 3).next, 5);
}

struct encode_case {
    utf8::code_point value;
    std::vector<int> bytes;
};

const encode_case encode_cases[] = {
    {0x00, {0x00}},
    {0x09, {0x09}},
    {0x7F, {0x7F}},
    {0x80, {0xC2, 0x80}},
    {0x39F, {0xCE, 0x9F}},
    {0x7FF, {0xDF, 0xBF}},
    {0x800, {0xE0, 0xA0, 0x80}},
    {0x2018, {0xE2, 0x80, 0x98}},
    {0xD7FF, {0xED, 0x9F, 0xBF}},
    {0xE000, {0xEE, 0x80, 0x80}},
    {0xFFFF, {0xEF, 0xBF, 0xBF}},
    {0x10000, {0xF0, 0x90, 0x80, 0x80}},
    {0x10FFFF, {0xF4, 0x8F, 0xBF, 0xBF}},
    // Not scalar values: U+FFFD instead.
    {0xD800, {0xEF, 0xBF, 0xBD}},
    {0xDFFF, {0xEF, 0xBF, 0xBD}},
    {0x110000, {0xEF, 0xBF, 0xBD}},
    {-1, {0xEF, 0xBF, 0xBD}},
    {INT32_MIN, {0xEF, 0xBF, 0xBD}},
};

// GoogleTest finds PrintTo by argument-dependent lookup, so each overload must stay in the
// namespace of the type it prints.
void PrintTo(const encode_case& c, std::ostream* os) { *os << c.value; }
void PrintTo(const walk_case& c, std::ostream* os) { *os << c.name; }

class encode_table : public testing::TestWithParam<encode_case> {};

TEST_P(encode_table, gives_the_utf8_bytes) {
    const utf8::encoded e = utf8::encode(GetParam().value);
    // The two iterators come from separate bytes() calls, so both calls must refer to the same
    // storage.
    EXPECT_EQ(std::vector<int>(e.bytes().begin(), e.bytes().end()), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(cases, encode_table, testing::ValuesIn(encode_cases));

TEST(encode, round_trips_every_scalar_value) {
    for (utf8::code_point v = 0; v <= 0x10FFFF; ++v) {
        // Jumps over the surrogates before encoding, so 0xE000 itself is still tested. A surrogate
        // would encode as U+FFFD and fail the comparison.
        if (v == 0xD800) v = 0xE000;
        const utf8::encoded e = utf8::encode(v);
        // The explicit size keeps the single zero byte produced for v = 0.
        const std::string s(reinterpret_cast<const char*>(e.data.data()), e.size);
        const utf8::decoded d = utf8::walk(s, 0);
        ASSERT_EQ(d.value, v);
        ASSERT_EQ(d.next, static_cast<std::ptrdiff_t>(e.size));
    }
}

}  // namespace

namespace {

struct utf16_case {
    std::string text;
    std::u16string units;
};

void PrintTo(const utf16_case& c, std::ostream* os) { *os << testing::PrintToString(c.text); }

// No case needs more units than bytes: the four-byte emoji becomes two units, and the last text's
// five bytes become four, with C0 and AF replaced separately but E2 82 together.
const utf16_case utf16_cases[] = {
    {"", u""},
    {"a\t\n", u"a\t\n"},
    {"‘Ο’", u"\u2018\u039F\u2019"},
    {"\xF0\x9F\x98\x80", u"\U0001F600"},  // a surrogate pair
    {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    {"\xC0\xAFx\xE2\x82", u"\uFFFD\uFFFDx\uFFFD"},
};

class utf16_table : public testing::TestWithParam<utf16_case> {};

TEST_P(utf16_table, converts_within_one_unit_per_byte) {
    const utf16_case& c = GetParam();
    // The extra unit past the permitted maximum is a guard: if it no longer holds '#', the
    // converter wrote too far, even if the count it returned looks right.
    std::u16string out(c.text.size() + 1, u'#');
    const std::size_t n = utf8::to_utf16(c.text, out.data());
    EXPECT_LE(n, c.text.size());
    EXPECT_EQ(out.back(), u'#');
    EXPECT_EQ(out.substr(0, n), c.units);
}

// Cases are named by index because test names may hold only letters, digits and underscores, which
// these texts don't keep to.
INSTANTIATE_TEST_SUITE_P(cases, utf16_table, testing::ValuesIn(utf16_cases),
                         [](const auto& info) { return "case_" + std::to_string(info.index); });

}  // namespace
