"""The programs the benchmarks measure, each run in an 80x25 pseudo-terminal
of its own with TERM=xterm-256color, as today's terminal emulators set it."""

import fcntl
import os
import re
import select
import shutil
import signal
import struct
import termios
import time

from game_facts import SCREEN_COLUMNS, SCREEN_ROWS
from processes import cpu_ticks

QUIET = 0.15  # seconds without output after which a program has finished drawing
INSTRUMENTED_QUIET = 0.5  # the same under valgrind, whose programs run slowly


class Session:
    """One program in a pseudo-terminal of its own."""

    def __init__(self, argv, env):
        self.master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", SCREEN_ROWS, SCREEN_COLUMNS, 0, 0))
        terminal = os.ttyname(slave)
        os.close(slave)
        # posix_spawn, not fork: a copy of this interpreter would add its own
        # cost to the program's start-up. The new session leader opens the
        # terminal, which makes it the program's controlling terminal.
        self.started = time.perf_counter()
        self.pid = os.posix_spawn(
            argv[0] if os.path.isabs(argv[0]) else shutil.which(argv[0], path=env["PATH"]),
            argv,
            env,
            setsid=True,
            file_actions=[
                (os.POSIX_SPAWN_OPEN, 0, terminal, os.O_RDWR, 0),
                (os.POSIX_SPAWN_DUP2, 0, 1),
                (os.POSIX_SPAWN_DUP2, 0, 2),
            ],
        )
        self.exited = None  # (status, rusage) once reaped
        self.last_output = None

    def read(self, timeout):
        """The bytes that arrive within the timeout, or b"" at none."""
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return b""
        try:
            data = os.read(self.master, 65536)
        except OSError:  # the program has gone and closed the terminal
            data = b""
        if data:
            self.last_output = time.perf_counter()
        else:
            time.sleep(timeout)
        return data

    def drain(self, quiet=QUIET, limit=10.0):
        """Everything written until the program has been quiet for a while."""
        received = bytearray()
        deadline = time.perf_counter() + limit
        while time.perf_counter() < deadline:
            data = self.read(quiet)
            if not data:
                break
            received += data
        return bytes(received)

    def type(self, keys):
        os.write(self.master, keys)

    def type_and_count(self, keys):
        """Types the keys one at a time, as a player does, and counts the bytes
        each one makes the program write."""
        counts = []
        for key in keys:
            self.type(bytes([key]))
            counts.append(len(self.drain()))
        return counts

    def proc(self, name):
        with open(f"/proc/{self.pid}/{name}") as file:
            return file.read()

    def cpu_ticks(self):
        return cpu_ticks(self.pid)

    def wakeups(self):
        status = self.proc("status")
        return sum(int(n) for n in re.findall(r"(?:non)?voluntary_ctxt_switches:\s+(\d+)", status))

    def proportional_memory(self):
        """The program's share of the memory it uses (PSS), in KiB: its own
        pages, and an equal part of each page it shares with others."""
        return int(re.search(r"^Pss:\s+(\d+) kB", self.proc("smaps_rollup"), re.M).group(1))

    def running(self):
        if self.exited is None:
            pid, status, usage = os.wait4(self.pid, os.WNOHANG)
            if pid:
                self.exited = (status, usage)
        return self.exited is None

    def wait(self, limit=10.0):
        """Waits for the program to end by itself; kills it after the limit."""
        deadline = time.perf_counter() + limit
        while self.exited is None and time.perf_counter() < deadline:
            self.drain(quiet=0.05, limit=0.2)
            self.running()
        if self.exited is None:
            self.kill()
        return self.exited

    def end(self, limit=60.0):
        """Asks the program to end (SIGTERM to its process group, which also
        reaches a program that an instrument started) and waits for it."""
        os.killpg(self.pid, signal.SIGTERM)
        return self.wait(limit)

    def kill(self):
        if self.exited is None:
            os.kill(self.pid, signal.SIGKILL)
            _, status, usage = os.wait4(self.pid, 0)
            self.exited = (status, usage)
        os.close(self.master)
        return self.exited


class Program:
    """A program measured: how it is started, the keys that take it from
    start-up to its prompt, and the keys of each kind of turn it has."""

    def __init__(self, name, argv, env, opening=b"", keys=None, launcher=(), greets=True, echoes=True):
        self.name, self.argv, self.env = name, list(argv), env
        self.opening = opening
        self.keys = keys or {}
        # What runs it: as another user, in the terminal's raw mode. An
        # instrument (valgrind, strace) goes between the launcher and the program.
        self.launcher = list(launcher)
        self.greets = greets  # whether it draws something as it starts
        self.echoes = echoes  # whether a key typed at its prompt comes back

    def start(self, instrument=()):
        return Session(self.launcher + list(instrument) + self.argv, self.env)

    def start_at_prompt(self, instrument=()):
        """The program waiting at its prompt. Each key of the opening is typed
        once the program has answered the one before, however slowly an
        instrument makes it start, so that every run starts alike."""
        session = self.start(instrument)
        quiet = INSTRUMENTED_QUIET if instrument else QUIET
        if self.greets:
            session.read(60)
        session.drain(quiet=quiet, limit=60)
        for key in self.opening:
            session.type(bytes([key]))
            session.read(60)
            session.drain(quiet=quiet, limit=60)
        return session


def settle(sessions, quiet=0.3, limit=120.0):
    """Reads whatever the sessions write until none of them has written for
    `quiet` seconds: many programs drawing at once."""
    poller = select.epoll()
    for session in sessions:
        poller.register(session.master, select.EPOLLIN)
    deadline = time.perf_counter() + limit
    try:
        while time.perf_counter() < deadline:
            events = poller.poll(quiet)
            if not events:
                return
            for descriptor, _ in events:
                try:
                    os.read(descriptor, 65536)
                except OSError:  # that program has gone
                    poller.unregister(descriptor)
    finally:
        poller.close()


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]
