#!/usr/bin/env python3
"""The game on a pseudo-terminal whose other end the test holds, so that
every byte the game writes is the test's to read, or to leave unread.

StalledOutput: a terminal that has stopped reading, as a stalled SSH client
or a paused terminal emulator leaves it, once the game has filled all it
can hold. Left blocking or non-blocking by whoever started the game, the
game then waits without using the processor, and a signal that ends it ends
it at once, by that signal, with the terminal's modes put back.

EchoAtOnce: a key typed at the prompt goes to the terminal as itself alone,
and ncurses is told of it only at its next update.

Usage: pseudo_terminal_test.py HOLLOWMERE [unittest arguments]"""

import fcntl
import itertools
import os
import select
import signal
import struct
import sys
import termios
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
from tmux_terminal import LEAK_SUPPRESSIONS  # noqa: E402 (it puts tests/support on the path)
from game_facts import SCREEN_COLUMNS, SCREEN_ROWS  # noqa: E402
from processes import CLOCK_TICK, bytes_written, cpu_ticks, waits_in, write_calls  # noqa: E402
from waiting import wait_until  # noqa: E402

GAME = None  # the hollowmere binary under test, from the command line

STALL_SECONDS = 1.0  # how long the stalled game is watched
# A game that waits uses no processor time at all; one that spins on the
# write it cannot make uses all of it: a hundred ticks a second.
MOST_TICKS_WHILE_STALLED = 5
ENDS_WITHIN_SECONDS = 2.0


class GameInPty:
    """The game in a pseudo-terminal of its own, its controlling terminal."""

    def __init__(self, non_blocking=False):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", SCREEN_ROWS, SCREEN_COLUMNS, 0, 0))
        self.modes_before = termios.tcgetattr(self.slave)
        # The flag belongs to the file description the game's standard
        # input, output and error all share, as a parent's would.
        flags = os.O_RDWR | (os.O_NONBLOCK if non_blocking else 0)
        environment = {"PATH": "/usr/bin:/bin", "TERM": "xterm-256color", "LC_ALL": "C.UTF-8",
                       "LSAN_OPTIONS": f"suppressions={LEAK_SUPPRESSIONS}:print_suppressions=0"}
        # setsid: the game leads a session of its own, of which the terminal
        # it opens first is the controlling terminal.
        self.pid = os.posix_spawn(GAME, [GAME], environment, setsid=True, file_actions=[
            (os.POSIX_SPAWN_OPEN, 0, os.ttyname(self.slave), flags, 0),
            (os.POSIX_SPAWN_DUP2, 0, 1),
            (os.POSIX_SPAWN_DUP2, 0, 2),
        ])
        self.status = None

    def read_until_it_waits(self):
        """All the game writes until it waits for a key with nothing left to read."""
        received = bytearray()

        def waiting():
            while select.select([self.master], [], [], 0.02)[0]:
                received.extend(os.read(self.master, 65536))
            return waits_in(self.pid, "poll") and not select.select([self.master], [], [], 0)[0]

        wait_until(waiting, "the game to wait for a key")
        return bytes(received)

    def unread_keys(self):
        """How many bytes typed to the game it has not read yet."""
        return struct.unpack("i", fcntl.ioctl(self.slave, termios.FIONREAD, b"\0\0\0\0"))[0]

    def terminal_full(self):
        return not select.select([], [self.slave], [], 0)[1]

    def stall(self):
        """Types keys that draw new screens, each once the one before has been
        read, until the terminal can hold no more and the game, held up in
        writing to it, has left the last key unread for half a second."""
        keys = itertools.cycle([b"help\r", b" "])  # the help screen, and back
        unread_since = []

        def held_up():
            if self.unread_keys() == 0:
                unread_since.clear()
                os.write(self.master, next(keys))
                return False
            if not unread_since:
                unread_since.append(time.monotonic())
            return self.terminal_full() and time.monotonic() - unread_since[0] >= 0.5

        wait_until(held_up, "the game to be held up by the full terminal",
                   explain=lambda: f"; the terminal is {'full' if self.terminal_full() else 'not full'}, "
                                   f"{self.unread_keys()} bytes typed are unread")

    def ended(self):
        if self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = status
        return self.status is not None

    def close(self):
        if not self.ended():
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        for descriptor in (self.master, self.slave):
            try:
                os.close(descriptor)
            except OSError:  # closed already, as the hang-up does
                pass


class StalledOutput(unittest.TestCase):
    # How the game is ended, and the signal it ends by.
    endings = [
        ("SIGTERM", lambda game: os.kill(game.pid, signal.SIGTERM), signal.SIGTERM),
        ("SIGINT", lambda game: os.kill(game.pid, signal.SIGINT), signal.SIGINT),
        ("SIGHUP", lambda game: os.kill(game.pid, signal.SIGHUP), signal.SIGHUP),
        ("the terminal hanging up", lambda game: os.close(game.master), signal.SIGHUP),
    ]

    def test_a_stalled_game_waits_without_the_processor_and_ends_at_once(self):
        for non_blocking in (False, True):
            for name, end, ending_signal in self.endings:
                with self.subTest(non_blocking=non_blocking, ending=name):
                    game = GameInPty(non_blocking)
                    self.addCleanup(game.close)
                    game.stall()

                    ticks, writes = cpu_ticks(game.pid), write_calls(game.pid)
                    time.sleep(STALL_SECONDS)  # the measurement itself: nothing is typed or read meanwhile
                    ticks, writes = cpu_ticks(game.pid) - ticks, write_calls(game.pid) - writes
                    self.assertLessEqual(ticks, MOST_TICKS_WHILE_STALLED,
                                         f"CPU time while stalled, in ticks of {1000 / CLOCK_TICK:g} ms")
                    self.assertLessEqual(writes, 1, "write calls while stalled")

                    end(game)
                    wait_until(game.ended, f"the game to end after {name}", seconds=ENDS_WITHIN_SECONDS)
                    self.assertTrue(os.WIFSIGNALED(game.status), f"ended by a signal, not status {game.status}")
                    self.assertEqual(os.WTERMSIG(game.status), ending_signal)
                    if name != "the terminal hanging up":
                        self.assertEqual(termios.tcgetattr(game.slave), game.modes_before,
                                         "the terminal's modes after the game")


class EchoAtOnce(unittest.TestCase):
    def test_a_typed_key_goes_to_the_terminal_alone_and_to_ncurses_later_where_no_one_sees(self):
        # In the game's usual colours, which an update leaves the terminal in,
        # a key typed is sent as itself, as the terminal's own echo would be.
        # ncurses, told of it only at its next update, draws it again then,
        # to nowhere: so the game writes those keys once more than the
        # terminal receives. Had ncurses drawn each key, the two would agree.
        game = GameInPty()
        self.addCleanup(game.close)
        game.read_until_it_waits()  # the title
        os.write(game.master, b"x")
        game.read_until_it_waits()  # the first turn, at its prompt
        for key in b"look":
            os.write(game.master, bytes([key]))
            self.assertEqual(game.read_until_it_waits(), bytes([key]), "the bytes sent for a typed key")
        written = bytes_written(game.pid)
        os.write(game.master, b"\r")
        received = game.read_until_it_waits()  # the look screen
        self.assertIn(b"PRESS ANY KEY...", received)
        self.assertEqual(bytes_written(game.pid) - written - len(received), len(b"look"),
                         "bytes the game wrote that the terminal did not receive")


if __name__ == "__main__":
    GAME = os.path.abspath(sys.argv.pop(1))
    unittest.main()
