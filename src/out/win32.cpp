// Win32 back end. A console is written in UTF-16 with WriteConsoleW, so that
// the text shows right whatever its code page; anything else (a file, a pipe)
// gets the UTF-8 bytes unchanged with WriteFile. Never the C run time's stdio:
// its text mode would put a carriage return before every line feed.
#include <windows.h>

#include "out/platform.h"
#include "out/scratch.h"
#include "text/utf8.h"

namespace out::platform {
namespace {

// Constant-initialised, so that nothing can reset them after init has run.
HANDLE output = nullptr;
bool console = false;

BOOL WINAPI on_control(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) ExitProcess(2);
    return FALSE;
}

written write_console(std::span<const char> line) {
    // No more UTF-16 units than UTF-8 bytes.
    const scratch<wchar_t, 256> room(line.size());
    wchar_t* const units = room.data();
    if (units == nullptr) return {0, true};
    const auto count = static_cast<DWORD>(utf8::to_utf16({line.data(), line.size()}, units));
    DWORD done = 0;  // a null count crashes older Windows
    const BOOL ok = WriteConsoleW(output, units, count, &done, nullptr);
    const bool whole = ok && done == count;
    return {whole ? line.size() : 0, !whole};
}

}  // namespace

void handle_interrupts() { SetConsoleCtrlHandler(on_control, TRUE); }

void init() {
    output = GetStdHandle(STD_OUTPUT_HANDLE);
    // No usable standard output: every write then fails without a call.
    if (output == INVALID_HANDLE_VALUE) output = nullptr;
    DWORD mode = 0;
    console = output != nullptr && GetConsoleMode(output, &mode);
}

written write_line(std::span<const char> line) {
    if (output == nullptr) return {0, true};
    if (console) return write_console(line);
    DWORD done = 0;
    const BOOL ok = WriteFile(output, line.data(), static_cast<DWORD>(line.size()), &done, nullptr);
    return {done, !ok || done != line.size()};
}

}  // namespace out::platform
