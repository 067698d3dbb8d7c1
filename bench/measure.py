#!/usr/bin/env python3
"""Measures Hollowmere in a pseudo-terminal beside its baselines and peers and
prints the figures as Markdown tables.

Every program runs in an 80x25 pseudo-terminal with TERM=xterm-256color, as
today's terminal emulators set it; the figures come from the bytes it writes
there, from /proc and from its resource usage. Run by bench/run, which builds
the programs and installs the peers."""

import argparse
import fcntl
import os
import platform
import re
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS, COLUMNS = 25, 80
QUIET = 0.15  # seconds without output after which a program has finished drawing
CLOCK_TICK = os.sysconf("SC_CLK_TCK")


class Session:
    """One program in a pseudo-terminal of its own."""

    def __init__(self, argv, env):
        self.master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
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
        fields = self.proc("stat").rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime and stime

    def wakeups(self):
        status = self.proc("status")
        return sum(int(n) for n in re.findall(r"(?:non)?voluntary_ctxt_switches:\s+(\d+)", status))

    def wait(self, limit=10.0):
        """Waits for the program to end by itself; kills it after the limit."""
        deadline = time.perf_counter() + limit
        while self.exited is None and time.perf_counter() < deadline:
            self.drain(quiet=0.05, limit=0.2)
            pid, status, usage = os.wait4(self.pid, os.WNOHANG)
            if pid:
                self.exited = (status, usage)
        if self.exited is None:
            self.kill()
        return self.exited

    def kill(self):
        if self.exited is None:
            os.kill(self.pid, signal.SIGKILL)
            _, status, usage = os.wait4(self.pid, 0)
            self.exited = (status, usage)
        os.close(self.master)
        return self.exited


class Program:
    def __init__(self, name, argv, env, opening=b"", keys=None):
        self.name, self.argv, self.env = name, argv, env
        self.opening = opening  # keys that take it from start-up to its prompt
        self.keys = keys or {}  # the keys of each kind of turn it has

    def start_at_prompt(self):
        session = Session(self.argv, self.env)
        session.drain(limit=20)
        for key in self.opening:
            session.type(bytes([key]))
            session.drain()
        return session


# The turns of the bytes-per-turn benchmark, in the order played: each kind
# of turn leaves the game where the next one expects it.
HOLLOWMERE_TURNS = [
    ("move to another room", b"n\r"),
    ("refused move", b"e\r"),
    ("ignored word", b"xyzzy\r"),
    ("look screen and back", b"look\r "),
    ("help screen and back", b"help\r "),
]


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def bytes_per_turn(programs, play_keys):
    """Bytes written to the terminal per kind of turn, and the references."""
    hollowmere = programs[0]
    keys = hollowmere.opening + b"".join(k for _, k in HOLLOWMERE_TURNS)
    # The model's screens, one key per burst so that the game shows a screen
    # after every key as it does for a player typing.
    with tempfile.NamedTemporaryFile(suffix=".keys") as key_file:
        key_file.write(b"\n".join(bytes([k]) for k in keys))
        key_file.flush()
        lines = subprocess.run([play_keys, "--screens", key_file.name], capture_output=True, check=False).stdout
    screens = [tuple(map(int, line.split())) for line in lines.decode().splitlines()]
    rows = []
    first = len(hollowmere.opening)
    for name, turn in HOLLOWMERE_TURNS:
        during = screens[first + 1 : first + 1 + len(turn)]  # the screen after each key of the turn
        rows.append({"turn": name, "lower bound": sum(c for c, _ in during), "naive": sum(n for _, n in during)})
        first += len(turn)
    for program in programs:
        session = program.start_at_prompt()
        for row in rows:
            turn = program.keys.get(row["turn"])
            if turn is not None:
                row[program.name] = sum(session.type_and_count(turn))
        session.kill()
    return rows


def echo_latency(programs, count):
    """From writing a key until the first byte of its echo is read back."""
    results = {}
    for program in programs:
        session = program.start_at_prompt()
        delays = []
        for i in range(count):
            key = b"a" if i % 2 == 0 else b"\x7f"  # a letter, then Backspace, so the line stays short
            session.type(key)
            sent = time.perf_counter()
            if not session.read(2.0):
                break
            delays.append(session.last_output - sent)
            session.drain(quiet=0.003, limit=1.0)
        session.kill()
        if len(delays) == count:
            results[program.name] = (statistics.median(delays) * 1000, percentile(delays, 0.99) * 1000)
        else:
            print(f"{program.name} did not echo key {len(delays) + 1}; no latency for it", file=sys.stderr)
    return results


def idle_cpu(session, seconds):
    """CPU time and wake-ups while the program waits for a key."""
    ticks, wakeups = session.cpu_ticks(), session.wakeups()
    session.drain(quiet=seconds, limit=seconds)
    return ((session.cpu_ticks() - ticks) * 1000 / CLOCK_TICK, (session.wakeups() - wakeups) / seconds)


def idle(programs, seconds):
    results = {}
    for program in programs:
        session = program.start_at_prompt()
        results[(program.name, "prompt")] = idle_cpu(session, seconds)
        pause = program.keys.get("help screen and back")
        if pause:
            session.type(pause[:-1])  # the help screen, waiting for its key
            session.drain()
            results[(program.name, "pause")] = idle_cpu(session, seconds)
        session.kill()
    return results


def start_up(programs, runs):
    """From just before exec until the last byte of the first screen."""
    results = {}
    for program in programs:
        times = []
        for _ in range(runs):
            session = Session(program.argv, program.env)
            if session.drain(quiet=0.3, limit=10):
                times.append((session.last_output - session.started) * 1000)
            session.kill()
        results[program.name] = statistics.median(times)
    return results


def instructions_per_turn(play_keys, walkthrough):
    """Instructions of the scripted walkthrough beyond those of a game that
    shows its title screen and is closed, divided by its turns."""

    def count(key_file):
        with tempfile.TemporaryDirectory() as scratch:
            out = os.path.join(scratch, "callgrind.out")
            subprocess.run(
                ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", play_keys, key_file],
                capture_output=True,
                check=False,
            )
            with open(out) as file:
                return int(re.search(r"^(?:totals|summary): (\d+)", file.read(), re.M).group(1))

    with open(walkthrough, "rb") as file:
        bursts = file.read().split(b"\n")
    # A turn is a command and its Enter; an Enter alone ends a pause.
    turns = sum(1 for burst in bursts if len(burst) > 1 and burst.endswith(b"\r"))
    with tempfile.NamedTemporaryFile(suffix=".keys") as title_only:
        title_only.write(bursts[0])
        title_only.flush()
        baseline = count(title_only.name)
    total = count(walkthrough)
    return {"turns": turns, "walkthrough": total, "title only": baseline, "per turn": (total - baseline) / turns}


def peak_memory(programs, walkthrough):
    """Peak resident memory of a game, in KiB: the highest VmHWM seen between
    keys. (The resource usage of the reaped child would count the benchmark's
    own copy of itself before the exec.)"""
    results = {}
    with open(walkthrough, "rb") as file:
        game = b"".join(file.read().split(b"\n"))
    for program in programs:
        session = Session(program.argv, program.env)
        session.drain(limit=20)
        keys = game if program.name == "hollowmere" else program.opening + b"".join(program.keys.values())
        def high_water_mark():
            return int(re.search(r"VmHWM:\s+(\d+)", session.proc("status")).group(1))

        peak = high_water_mark()
        for key in keys:
            peak = max(peak, high_water_mark())  # before the key, for the last one ends the game
            session.type(bytes([key]))
            session.drain(quiet=0.05)
        if program.name == "hollowmere":
            status, _ = session.wait()
            if not (os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0):
                raise SystemExit("hollowmere did not finish the walkthrough in the terminal")
        else:
            peak = max(peak, high_water_mark())
            session.kill()
        results[program.name] = peak
    return results


def machine():
    cpu = "unknown processor"
    with open("/proc/cpuinfo") as file:
        found = re.search(r"^model name\s*:\s*(.*)$", file.read(), re.M)
        if found:
            cpu = found.group(1)
    return f"{cpu}, {os.cpu_count()} cores, Linux {platform.release()}, {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}"


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(str(cell) for cell in row) + " |" for row in rows]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the release build directory")
    parser.add_argument("--story", required=True, help="the compiled two-room story for frotz")
    parser.add_argument("--peer-user", help="the unprivileged user frotz runs as")
    parser.add_argument("--keys", type=int, default=2000, help="keys of the echo benchmark")
    parser.add_argument("--idle-seconds", type=float, default=10.0)
    args = parser.parse_args()

    here = os.path.dirname(os.path.abspath(__file__))
    walkthrough = os.path.join(here, "..", "tests", "walkthrough.keys")
    play_keys = os.path.join(args.build, "bench", "hollowmere-play-keys")
    env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "PATH": "/usr/bin:/bin:/usr/games", "HOME": tempfile.gettempdir()}
    as_peer = []
    if args.peer_user:
        as_peer = ["setpriv", f"--reuid={args.peer_user}", f"--regid={args.peer_user}", "--clear-groups", "--"]

    hollowmere = Program(
        "hollowmere", [os.path.join(args.build, "hollowmere")], env, opening=b" ", keys=dict(HOLLOWMERE_TURNS)
    )
    cat = Program("raw cat", ["sh", "-c", "stty raw -echo; exec cat"], env)
    trivial = Program("trivial curses", [os.path.join(args.build, "bench", "trivial-curses")], env)
    frotz = Program(
        "frotz",
        as_peer + ["/usr/games/frotz", args.story],
        env,
        keys={
            "move to another room": b"north\r",
            "refused move": b"north\r",
            "ignored word": b"xyzzy\r",
            "look screen and back": b"look\r",
        },
    )
    advent = Program(
        "open-adventure",
        ["/usr/games/advent"],
        env,
        opening=b"n\r",
        keys={
            "move to another room": b"east\r",
            "refused move": b"north\r",
            "ignored word": b"xyzzy\r",
            "look screen and back": b"look\r",
        },
    )
    peers = [frotz, advent]

    print(f"Machine: {machine()}\n")

    rows = bytes_per_turn([hollowmere] + peers, play_keys)
    print("Bytes sent to the terminal per turn (typed one key at a time; references from the console model):\n")
    print(
        table(
            ["turn", "hollowmere", "lower bound (cells changed)", "naive (clear + every row)", "frotz", "open-adventure"],
            [
                [r["turn"], r["hollowmere"], r["lower bound"], r["naive"], r.get("frotz", "-"), r.get("open-adventure", "-")]
                for r in rows
            ],
        )
    )
    print(
        "\nThe peers play their nearest turns: frotz north, north again (refused), xyzzy and look;"
        " open-adventure east, north (refused), xyzzy and look."
    )

    latency = echo_latency([hollowmere, cat] + peers, args.keys)
    print(f"\nKeystroke echo latency, {args.keys} keys (ms):\n")
    print(table(["program", "median", "99th percentile"], [[n, f"{m:.3f}", f"{p:.3f}"] for n, (m, p) in latency.items()]))

    waits = idle([hollowmere] + peers, args.idle_seconds)
    print(f"\nIdle, {args.idle_seconds:g} s of waiting (clock tick {1000 / CLOCK_TICK:g} ms):\n")
    print(
        table(
            ["program", "waiting at", "CPU time (ms)", "wake-ups per second"],
            [[n, where, f"{cpu:g}", f"{w:.1f}"] for (n, where), (cpu, w) in waits.items()],
        )
    )

    starts = start_up([hollowmere, trivial], 9)
    print("\nStart-up, exec to the first screen complete, median of 9 (ms):\n")
    print(table(["program", "median"], [[n, f"{t:.1f}"] for n, t in starts.items()]))

    cost = instructions_per_turn(play_keys, walkthrough)
    print("\nCost of a turn in the model and the game (callgrind, instructions):\n")
    print(
        table(
            ["walkthrough", "title screen only", "turns", "per turn"],
            [[cost["walkthrough"], cost["title only"], cost["turns"], f"{cost['per turn']:.0f}"]],
        )
    )

    memory = peak_memory([hollowmere, trivial] + peers, walkthrough)
    print("\nPeak resident memory of a game in the terminal (MiB):\n")
    print(table(["program", "peak"], [[n, f"{kib / 1024:.2f}"] for n, kib in memory.items()]))

    print("\nAgainst the targets:\n")
    print(table(["figure", "target", "measured", "met"], targets(rows, latency, waits, starts, memory)))


def targets(rows, latency, waits, starts, memory):
    """One row per figure: its target, how far the game is from it, and
    whether it is met."""
    verdict = lambda met: "yes" if met else "NO"
    found = []
    # A few cursor moves: say four, of up to eight bytes each.
    allowance = 32
    worst = max(rows, key=lambda r: r["hollowmere"] / (2 * r["lower bound"] + allowance))
    found.append(
        [
            "bytes per turn",
            f"at most 2x the lower bound + {allowance}",
            f"worst: {worst['turn']}, {worst['hollowmere']} bytes for a bound of {worst['lower bound']} "
            f"({worst['hollowmere'] / (2 * worst['lower bound'] + allowance):.1f}x the allowance)",
            verdict(all(r["hollowmere"] <= 2 * r["lower bound"] + allowance for r in rows)),
        ]
    )
    if {"hollowmere", "raw cat", "frotz"} <= latency.keys():
        ours, cat, frotz = latency["hollowmere"][0], latency["raw cat"][0], latency["frotz"][0]
        found.append(
            [
                "echo latency (median)",
                "at most 0.5x frotz and 3x raw cat",
                f"{ours / frotz:.2f}x frotz, {ours / cat:.2f}x raw cat",
                verdict(ours <= 0.5 * frotz and ours <= 3 * cat),
            ]
        )
    ours_idle = [cpu for (name, _), (cpu, _) in waits.items() if name == "hollowmere"]
    found.append(["idle CPU", "0 ms", f"{max(ours_idle):g} ms", verdict(max(ours_idle) == 0)])
    found.append(
        [
            "start-up",
            "beside the trivial curses program",
            f"{starts['hollowmere'] / starts['trivial curses']:.2f}x the trivial program",
            "-",
        ]
    )
    ours_peak, trivial_peak = memory["hollowmere"], memory["trivial curses"]
    found.append(
        [
            "peak memory",
            "at most 3 MiB and 1.2x the trivial program",
            f"{ours_peak / 1024:.2f} MiB, {ours_peak / trivial_peak:.2f}x the trivial program",
            verdict(ours_peak <= 3 * 1024 and ours_peak <= 1.2 * trivial_peak),
        ]
    )
    return found


if __name__ == "__main__":
    sys.exit(main())
