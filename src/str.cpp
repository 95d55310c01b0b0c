// str: the code point report of a built-in UTF-8 sample text.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "out/print.h"
#include "text/utf8.h"

namespace {

constexpr std::string_view phrase = "Ο|μελανόκυς\tVI*αι.*π.*χ.";
constexpr text::format sample_line = "string: \"%s\"\n";
constexpr std::string_view column_header = "index\trune\t\tchar\tbytes";
constexpr text::format row = "%-2d\t%U\t\t‘%c’\t% X\n";

}  // namespace

int main() {
    // Each line goes out the moment it is formatted; no result is examined.
    out::print<sample_line>(phrase);
    out::print_line(column_header);

    std::ptrdiff_t offset = 0;
    while (offset < std::ssize(phrase)) {
        const utf8::decoded step = utf8::walk(phrase, offset);
        const utf8::code_point code_point = step.value;
        const utf8::encoded bytes = utf8::encode(code_point);
        out::print<row>(offset, code_point, code_point, bytes.bytes());
        offset = step.next;
    }
}
