// POSIX back end: standard output is file descriptor 1, whatever it is; a
// terminal takes the UTF-8 as it stands.
#include <signal.h>
#include <unistd.h>

#include "out/platform.h"

namespace out::platform {
namespace {

void interrupted(int) { _exit(2); }

void set_disposition(int signal, void (*handler)(int)) {
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void on_interrupt(int signal) {
    struct sigaction old{};
    sigaction(signal, nullptr, &old);
    // Left ignored by whoever started us (a background job, say): keep it so.
    if (old.sa_handler != SIG_IGN) set_disposition(signal, interrupted);
}

}  // namespace

void handle_interrupts() {
    on_interrupt(SIGINT);
    on_interrupt(SIGQUIT);
}

void init() {
    // A reader that has gone, or a file at its size limit, is one more failed
    // write, not the end of the run.
    set_disposition(SIGPIPE, SIG_IGN);
    set_disposition(SIGXFSZ, SIG_IGN);
}

written write_line(std::span<const char> line) {
    const ssize_t n = write(STDOUT_FILENO, line.data(), line.size());
    if (n < 0) return {0, true};
    return {static_cast<std::size_t>(n), static_cast<std::size_t>(n) != line.size()};
}

}  // namespace out::platform
