"""str.exe under Wine, run as a user would run it on Windows: exact bytes,
exit status, and the Windows calls that carry each line.

usage: wine_test.py --setup PREFIX | --cleanup PREFIX
       wine_test.py PREFIX EXE [unittest arguments]
"""

import fcntl
import os
import pty
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import unittest

import harness
from expected import LINES, REPORT

PREFIX = None
BINARY = None
SKIPPED = 77
DEVNULL = subprocess.DEVNULL
I386_WRITE = 4  # what /proc shows of a 32-bit process inside write(2)

# Only the calls that carry the report, and only those made by str.exe itself:
# Wine's own msvcrt and console host make calls of their own.
RELAY_INCLUDE = "KERNEL32.GetStdHandle;KERNEL32.GetConsoleMode;KERNEL32.WriteFile;KERNEL32.WriteConsoleW;" \
                "KERNEL32.WriteConsoleA"
DEBUG_KEY = r"HKCU\Software\Wine\Debug"


def wine_env(**extra):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(WINEPREFIX=PREFIX, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=", LANG="C.UTF-8")
    env.update(extra)
    return env


def quiet(*args, check=True, timeout=300):
    return subprocess.run(args, env=wine_env(), stdin=DEVNULL, stdout=DEVNULL, stderr=DEVNULL, check=check,
                          timeout=timeout)


def setup():
    """A prefix of the tests' own and a server that stays up. Wine's own
    processes keep the standard error of whatever starts them, so they are
    started here, on /dev/null, not by the first test."""
    if not os.path.exists(os.path.join(PREFIX, "system.reg")):
        os.makedirs(PREFIX, exist_ok=True)
        quiet("wineboot", "-i")
        quiet("wineserver", "-w")
    quiet("wineserver", "-k", check=False)
    quiet("wineserver", "-w", check=False)
    quiet("wineserver", "-p")
    quiet("wine", "cmd", "/c", "exit")
    quiet("wine", "reg", "add", DEBUG_KEY, "/v", "RelayInclude", "/t", "REG_SZ", "/f", "/d", RELAY_INCLUDE)
    quiet("wine", "reg", "add", DEBUG_KEY, "/v", "RelayFromInclude", "/t", "REG_SZ", "/f", "/d", "str.exe")
    # While it stands, Wine disregards RelayFromInclude.
    quiet("wine", "reg", "delete", DEBUG_KEY, "/v", "RelayFromExclude", "/f", check=False)


def cleanup():
    quiet("wineserver", "-k", check=False)


def start(stdout, preexec=None, env=None, stderr=subprocess.PIPE):
    return harness.start(["wine", BINARY], stdout, preexec, stderr, env=env or wine_env())


def run(stdout, preexec=None):
    return harness.finish(start(stdout, preexec))


def entry_point(path):
    """Where the program's first thread starts, as the relay trace shows it."""
    with open(path, "rb") as f:
        image = f.read(4096)
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    optional = pe + 24
    entry, = struct.unpack_from("<I", image, optional + 16)
    base, = struct.unpack_from("<I", image, optional + 28)
    return f"{base + entry:08X}"


class Trace:
    """The relayed calls of str.exe's own process, its threads all counted."""

    def __init__(self, text):
        start = re.search(rf"^([0-9a-f]+):[0-9a-f]+:Starting thread proc {entry_point(BINARY)}", text, re.M)
        if not start:
            raise AssertionError("no thread of str.exe in the trace")
        self.calls = re.findall(rf"^{start.group(1)}:[0-9a-f]+:Call KERNEL32\.(\w+)\(([^)]*)\)", text, re.M)

    def lengths(self, function):
        """The length argument of each call of a write function, in order."""
        return [int(args.split(",")[2], 16) for name, args in self.calls if name == function]

    def count(self, function):
        return sum(1 for name, _ in self.calls if name == function)


def traced(run_with_stderr):
    with tempfile.TemporaryFile() as trace:
        run_with_stderr(trace)
        trace.seek(0)
        return Trace(trace.read().decode("utf-8", "replace"))


class Report(unittest.TestCase):
    def test_file_holds_exactly_the_report(self):
        with tempfile.TemporaryFile() as f:
            status = run(f)
            f.seek(0)
            self.assertEqual(f.read(), REPORT)
        self.assertEqual(status, (0, b""))

    def test_pipe_reads_the_report_whatever_the_arguments_and_input(self):
        for args in ([], ["/?", "--help", "x y"]):
            with self.subTest(args=args):
                child = subprocess.run(["wine", BINARY] + args, input=b"ignored\r\n" * 100, capture_output=True,
                                       env=wine_env(), preexec_fn=harness.default_signals, timeout=harness.TIMEOUT)
                self.assertEqual((child.returncode, child.stdout, child.stderr), (0, REPORT, b""))

    def test_one_write_file_call_per_line(self):
        def run_traced(trace):
            child = start(DEVNULL, env=wine_env(WINEDEBUG="+pid,+relay"), stderr=trace)
            self.assertEqual(harness.finish(child)[0], 0)

        trace = traced(run_traced)
        self.assertEqual(trace.lengths("WriteFile"), [len(line) for line in LINES])
        self.assertEqual([trace.count(f) for f in ("GetStdHandle", "GetConsoleMode", "WriteConsoleW")], [1, 1, 0])


class Failures(unittest.TestCase):
    def test_reader_gone_before_the_first_write(self):
        read_end, write_end = os.pipe()
        os.close(read_end)
        status = run(write_end)
        os.close(write_end)
        self.assertEqual(status, (0, b""))

    def test_no_usable_standard_output(self):
        with tempfile.NamedTemporaryFile() as f:
            cases = {
                "closed": dict(stdout=None, preexec=lambda: os.close(1)),
                "read-only": dict(stdout=os.open(f.name, os.O_RDONLY)),
                "full device": dict(stdout=os.open("/dev/full", os.O_WRONLY)),
            }
            for name, case in cases.items():
                with self.subTest(name):
                    self.assertEqual(run(**case), (0, b""))
            self.assertEqual(os.path.getsize(f.name), 0)


class Interrupts(unittest.TestCase):
    def test_ctrl_c_while_blocked_in_a_write_ends_the_run_with_2(self):
        # Wine hands SIGINT to the console control handler as CTRL_C_EVENT.
        # Ctrl+Break cannot be raised under Wine; it takes the same path.
        read_end, write_end, filler = harness.full_pipe()
        target = os.readlink(f"/proc/self/fd/{write_end}")
        child = start(write_end)
        os.close(write_end)
        harness.wait_until(lambda: harness.blocked_in_write(child.pid, I386_WRITE, target),
                           "str.exe is blocked in its first write")
        child.send_signal(signal.SIGINT)
        status = harness.finish(child)
        got = harness.drain(read_end)
        os.close(read_end)
        self.assertEqual(status, (2, b""))
        self.assertEqual(got, b"#" * filler, "no line may follow the interrupt")


ESCAPE = re.compile(r"\x1b\[[0-?]*[ -/]*[@-~]|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)|\x1b[ -/]*[0-~]")


def screen_lines(text):
    """The lines as a console shows them: Wine's console host redraws the
    text, turning tabs into spaces and rewriting blanks and line ends, so
    compare words only."""
    text = ESCAPE.sub("", text).replace("\r", "")
    lines = [" ".join(line.split()) for line in text.split("\n")]
    while lines and not lines[-1]:
        lines.pop()
    return lines


EXPECTED_SCREEN = screen_lines(REPORT.decode("utf-8"))
# Had the UTF-8 bytes gone to the console unconverted, it would show them in
# its code page: the comparison above must tell the two apart.
assert screen_lines(REPORT.decode("cp437")) != EXPECTED_SCREEN


class Console(unittest.TestCase):
    def run_on_console(self, argv, stderr=DEVNULL, env=None):
        master, slave = pty.openpty()
        # Wide enough that no line wraps.
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 250, 0, 0))
        child = subprocess.Popen(argv, stdin=slave, stdout=slave, stderr=stderr, env=env or wine_env(),
                                 preexec_fn=lambda: (harness.default_signals(), os.setsid()))
        os.close(slave)
        got = harness.read_to_end(master)
        os.close(master)
        return harness.finish(child)[0], got.decode("utf-8", "replace")

    def test_console_shows_the_report(self):
        status, screen = self.run_on_console(["wine", BINARY])
        self.assertEqual(status, 0)
        self.assertEqual(screen_lines(screen), EXPECTED_SCREEN)

    def test_console_code_page_is_not_utf8(self):
        # Under code page 65001 raw UTF-8 would show right too, and the test
        # above could not tell WriteConsoleW from WriteFile.
        _, screen = self.run_on_console(["wine", "cmd", "/c", "chcp"])
        page = re.search(r"(\d+)", " ".join(screen_lines(screen)))
        self.assertIsNotNone(page, screen)
        self.assertNotEqual(page.group(1), "65001")

    def test_console_gets_utf16_one_write_console_call_per_line(self):
        def run_traced(trace):
            status, _ = self.run_on_console(["wine", BINARY], stderr=trace, env=wine_env(WINEDEBUG="+pid,+relay"))
            self.assertEqual(status, 0)

        trace = traced(run_traced)
        units = [len(line.decode("utf-8").encode("utf-16-le")) // 2 for line in LINES]
        self.assertEqual(trace.lengths("WriteConsoleW"), units)
        self.assertEqual(sum(units), 532)
        self.assertEqual([trace.count(f) for f in ("GetStdHandle", "GetConsoleMode", "WriteFile", "WriteConsoleA")],
                         [1, 1, 0, 0])


def main():
    global PREFIX, BINARY
    if shutil.which("wine") is None:
        if os.environ.get("CI") == "true":
            print("Wine is missing, and CI needs the Windows tests run")
            return 1
        print("SKIPPED: no wine on this machine")
        return SKIPPED
    if sys.argv[1] in ("--setup", "--cleanup"):
        PREFIX = os.path.abspath(sys.argv[2])
        setup() if sys.argv[1] == "--setup" else cleanup()
        return 0
    PREFIX = os.path.abspath(sys.argv.pop(1))
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)


if __name__ == "__main__":
    sys.exit(main())
