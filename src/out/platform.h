// The one seam between the program and its operating system. The build picks
// one back end: posix.cpp or win32.cpp.
#pragma once

#include <cstddef>
#include <span>

namespace out {

// What one write achieved. The report never looks, by design.
struct written {
    std::size_t count;
    bool failed;
};

namespace platform {

// From then on a console interrupt (Ctrl+C, Ctrl+Break; on POSIX SIGINT,
// SIGQUIT) ends the process at once with status 2.
void handle_interrupts();

// Fetches and tests standard output, once for the whole run.
void init();

// Offers the whole line to standard output in one write: no retry, no
// conversion but the one a console needs.
written write_line(std::span<const char> line);

}  // namespace platform
}  // namespace out
