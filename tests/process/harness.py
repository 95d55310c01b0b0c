"""Running str as a user would, and waiting for it without races."""

import errno
import fcntl
import os
import signal
import struct
import subprocess
import termios
import time

TIMEOUT = 20.0
WRITE_SYSCALL = {"x86_64": 1, "aarch64": 64}[os.uname().machine]


def default_signals():
    """For a child: SIGPIPE, SIGINT and SIGQUIT at their defaults, unblocked,
    whatever the test runner set for itself."""
    for sig in (signal.SIGPIPE, signal.SIGINT, signal.SIGQUIT, signal.SIGXFSZ):
        signal.signal(sig, signal.SIG_DFL)
    signal.pthread_sigmask(signal.SIG_UNBLOCK, {signal.SIGPIPE, signal.SIGINT, signal.SIGQUIT})


def start(argv, stdout, preexec=None, stderr=subprocess.PIPE, **kwargs):
    """Starts a child with no input and default signals; `preexec` runs in it
    before the program does."""
    def prepare():
        default_signals()
        if preexec:
            preexec()

    return subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=stdout, stderr=stderr, preexec_fn=prepare,
                            **kwargs)


def finish(child):
    """Waits for a child to end; one that hangs is killed, and the test fails."""
    try:
        _, err = child.communicate(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        child.kill()
        child.communicate()
        raise AssertionError("str did not end")
    return child.returncode, err


def wait_until(predicate, what):
    deadline = time.monotonic() + TIMEOUT
    while not predicate():
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting until " + what)
        time.sleep(0.005)


def threads_of(pid):
    try:
        return os.listdir(f"/proc/{pid}/task")
    except FileNotFoundError:
        return []


def blocked_in_write(pid, syscall=WRITE_SYSCALL, target=None):
    """True when some thread of pid sleeps inside write(2); with a target
    (what /proc shows for an open file, as "pipe:[...]"), a write to it."""
    for tid in threads_of(pid):
        try:
            with open(f"/proc/{pid}/task/{tid}/syscall") as f:
                fields = f.read().split()
            with open(f"/proc/{pid}/task/{tid}/stat") as f:
                state = f.read().rsplit(")", 1)[1].split()[0]
            if not fields or fields[0] != str(syscall) or state not in ("S", "D"):
                continue
            if target is None or os.readlink(f"/proc/{pid}/fd/{int(fields[1], 16)}") == target:
                return True
        except (FileNotFoundError, ProcessLookupError, ValueError, IndexError):
            continue
    return False


def full_pipe():
    """A pipe whose buffer is full, so that the next write to it blocks."""
    read_end, write_end = os.pipe()
    os.set_blocking(write_end, False)
    filler = 0
    try:
        while True:
            filler += os.write(write_end, b"#" * 65536)
    except BlockingIOError:
        pass
    os.set_blocking(write_end, True)
    return read_end, write_end, filler


def pipe_with_room(room):
    """A pipe that takes `room` more bytes in one write, then blocks."""
    read_end, write_end = os.pipe()
    size = fcntl.fcntl(write_end, fcntl.F_GETPIPE_SZ)
    os.write(write_end, b"#" * (size - room))
    return read_end, write_end, size - room


def unread(fd):
    """How many bytes wait in a pipe."""
    return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0]


def read_to_end(fd):
    """All there is to read: to the end of a pipe, until a pseudo-terminal has
    no writer left (EIO), or, on a non-blocking descriptor, until none waits."""
    chunks = []
    while True:
        try:
            chunk = os.read(fd, 65536)
        except BlockingIOError:
            break
        except OSError as error:
            if error.errno != errno.EIO:
                raise
            break
        if not chunk:
            break
        chunks.append(chunk)
    return b"".join(chunks)


def drain(fd):
    """What waits in a pipe now, without waiting for more."""
    os.set_blocking(fd, False)
    try:
        return read_to_end(fd)
    finally:
        os.set_blocking(fd, True)
