"""str run as a user would on a POSIX system: exact bytes and exit status."""

import fcntl
import os
import pty
import resource
import signal
import socket
import subprocess
import sys
import tempfile
import termios
import tty
import unittest

import harness
from expected import LINES, REPORT

BINARY = None


def start(stdout, preexec=None):
    return harness.start([BINARY], stdout, preexec)


def run(stdout, preexec=None):
    """Runs str to its end; returns its exit status and standard error."""
    return harness.finish(start(stdout, preexec))


class Report(unittest.TestCase):
    def test_file_holds_exactly_the_report(self):
        with tempfile.TemporaryFile() as f:
            status, err = run(f)
            f.seek(0)
            self.assertEqual(f.read(), REPORT)
        self.assertEqual((status, err), (0, b""))

    def test_pipe_reads_the_report(self):
        child = subprocess.run([BINARY], stdin=subprocess.DEVNULL, capture_output=True, preexec_fn=harness.default_signals,
                               timeout=harness.TIMEOUT)
        self.assertEqual((child.returncode, child.stdout, child.stderr), (0, REPORT, b""))

    def test_arguments_environment_and_input_change_nothing(self):
        cases = [
            dict(args=[BINARY, "--help", "-v", "x y"], env={}),
            dict(args=[BINARY, "%s%d%n"], env={"LANG": "C", "LC_ALL": "POSIX", "TERM": "dumb"}),
            dict(args=[BINARY], env={"LC_ALL": "el_GR.ISO-8859-7", "GLIBC_TUNABLES": "", "COLUMNS": "3"}),
        ]
        for case in cases:
            with self.subTest(case=case):
                child = subprocess.run(case["args"], env=case["env"], input=b"ignored\n" * 1000, capture_output=True,
                                       preexec_fn=harness.default_signals, timeout=harness.TIMEOUT)
                self.assertEqual((child.returncode, child.stdout, child.stderr), (0, REPORT, b""))

    def test_one_write_per_line(self):
        # A sequenced-packet socket keeps the bounds of every write as one record.
        ours, theirs = socket.socketpair(socket.AF_UNIX, socket.SOCK_SEQPACKET)
        with ours, theirs:
            status, err = run(theirs)
            theirs.close()
            records = []
            while record := ours.recv(65536):
                records.append(record)
        self.assertEqual((status, err), (0, b""))
        self.assertEqual(records, LINES)

    def test_each_line_is_out_before_the_next_is_made(self):
        # With room for the first line only, str must already have handed it
        # over while it waits to write the second.
        read_end, write_end, filler = harness.pipe_with_room(len(LINES[0]))
        child = start(write_end)
        os.close(write_end)
        harness.wait_until(lambda: harness.blocked_in_write(child.pid), "str waits to write line 2")
        self.assertEqual(harness.unread(read_end), filler + len(LINES[0]))
        got = harness.read_to_end(read_end)
        os.close(read_end)
        self.assertEqual(harness.finish(child), (0, b""))
        self.assertEqual(got, b"#" * filler + REPORT)


class Failures(unittest.TestCase):
    def test_reader_gone_before_the_first_write(self):
        read_end, write_end = os.pipe()
        os.close(read_end)
        status, err = run(write_end)
        os.close(write_end)
        self.assertEqual((status, err), (0, b""))

    def test_reader_gone_after_the_first_line(self):
        read_end, write_end, filler = harness.pipe_with_room(len(LINES[0]))
        child = start(write_end)
        os.close(write_end)
        harness.wait_until(lambda: harness.blocked_in_write(child.pid), "str waits to write line 2")
        # Stopped, it cannot write on while the pipe empties; its write is
        # restarted, and fails, once the reader has gone.
        child.send_signal(signal.SIGSTOP)
        harness.wait_until(lambda: stopped(child.pid), "str has stopped")
        got = harness.drain(read_end)
        os.close(read_end)
        child.send_signal(signal.SIGCONT)
        self.assertEqual(harness.finish(child), (0, b""))
        self.assertEqual(got, b"#" * filler + LINES[0])

    def test_no_usable_standard_output(self):
        with tempfile.NamedTemporaryFile() as f:
            read_only = os.open(f.name, os.O_RDONLY)
            cases = {
                "closed": dict(stdout=None, preexec=lambda: os.close(1)),
                "read-only": dict(stdout=read_only),
                "full device": dict(stdout=os.open("/dev/full", os.O_WRONLY)),
            }
            for name, case in cases.items():
                with self.subTest(name):
                    self.assertEqual(run(**case), (0, b""))
            self.assertEqual(os.path.getsize(f.name), 0)

    def test_file_size_limit(self):
        limit = 100

        def small_files():
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

        with tempfile.TemporaryFile() as f:
            status, err = run(f, small_files)
            f.seek(0)
            self.assertEqual(f.read(), REPORT[:limit])
        self.assertEqual((status, err), (0, b""))


def stopped(pid):
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rsplit(")", 1)[1].split()[0] == "T"


class Interrupts(unittest.TestCase):
    def interrupt_blocked_write(self, sig, preexec=None):
        read_end, write_end, filler = harness.full_pipe()
        child = start(write_end, preexec)
        os.close(write_end)
        harness.wait_until(lambda: harness.blocked_in_write(child.pid), "str is blocked in its first write")
        child.send_signal(sig)
        return child, read_end, filler

    def test_ctrl_c_and_ctrl_backslash_end_the_run_with_2(self):
        for sig in (signal.SIGINT, signal.SIGQUIT):
            with self.subTest(signal=sig.name):
                child, read_end, filler = self.interrupt_blocked_write(sig)
                status = harness.finish(child)
                got = harness.drain(read_end)
                os.close(read_end)
                self.assertEqual(status, (2, b""))
                self.assertEqual(got, b"#" * filler, "no line may follow the interrupt")

    def test_an_interrupt_ignored_by_the_parent_stays_ignored(self):
        def ignore():
            signal.signal(signal.SIGINT, signal.SIG_IGN)
            signal.signal(signal.SIGQUIT, signal.SIG_IGN)

        for sig in (signal.SIGINT, signal.SIGQUIT):
            with self.subTest(signal=sig.name):
                child, read_end, filler = self.interrupt_blocked_write(sig, ignore)
                got = harness.read_to_end(read_end)
                os.close(read_end)
                self.assertEqual(harness.finish(child), (0, b""))
                self.assertEqual(got, b"#" * filler + REPORT)


class Terminal(unittest.TestCase):
    @staticmethod
    def start_on_terminal(slave):
        def controlling_terminal():
            harness.default_signals()
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        return subprocess.Popen([BINARY], stdin=slave, stdout=slave, stderr=slave, preexec_fn=controlling_terminal)

    def test_terminal_takes_the_utf8_unchanged(self):
        master, slave = pty.openpty()
        tty.setraw(slave)  # no line-ending translation by the terminal itself
        child = self.start_on_terminal(slave)
        os.close(slave)
        status, _ = harness.finish(child)
        got = harness.read_to_end(master)
        os.close(master)
        self.assertEqual((status, got), (0, REPORT))

    def test_ctrl_c_at_a_stopped_terminal(self):
        for key, name in ((b"\x03", "Ctrl+C"), (b"\x1c", "Ctrl+\\")):
            with self.subTest(key=name):
                master, slave = pty.openpty()
                # Output held back, as a user at a terminal may do: str blocks
                # in its first write.
                termios.tcflow(slave, termios.TCOOFF)
                child = self.start_on_terminal(slave)
                harness.wait_until(lambda: harness.blocked_in_write(child.pid), "str is blocked at the terminal")
                os.write(master, key)
                status, _ = harness.finish(child)
                termios.tcflow(slave, termios.TCOON)
                os.close(slave)
                got = harness.read_to_end(master)
                os.close(master)
                self.assertEqual(status, 2)
                self.assertNotIn(b"string:", got)
                self.assertNotIn(b"U+", got)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
