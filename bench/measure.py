#!/usr/bin/env python3
"""Measures Hollowmere in a pseudo-terminal beside its baselines and peers and
prints the figures as Markdown tables, ending with each figure beside its
floor and its peers.

Every program runs in an 80x25 pseudo-terminal with TERM=xterm-256color, as
today's terminal emulators set it; the figures come from the bytes it writes
there, from /proc, from its resource usage and from valgrind and strace. Run
by bench/run, which builds the programs and installs the peers."""

import argparse
import os
import platform
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keep the source tree clean
# What the tests know of the game, which the benchmarks share.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
from echo_figures import QUIET_MS, echo_costs, echo_latency  # noqa: E402
from game_facts import WALKTHROUGH_FILE  # noqa: E402
from instruments import callgrind, callgrind_total  # noqa: E402
from many_games import ROUNDS, capacity, many_games  # noqa: E402
from processes import CLOCK_TICK  # noqa: E402
from pty_session import Program  # noqa: E402

FIGURES = ["bytes", "echo", "idle", "start-up", "turn", "memory", "hosting"]
PEERS = ["frotz", "open-adventure"]


# The turns of the bytes-per-turn benchmark, in the order played: each kind
# of turn leaves the game where the next one expects it.
HOLLOWMERE_TURNS = [
    ("move to another room", b"n\r"),
    ("refused move", b"e\r"),
    ("ignored word", b"xyzzy\r"),
    ("look screen and back", b"look\r "),
    ("help screen and back", b"help\r "),
]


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
            session = program.start()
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
            subprocess.run(callgrind(out) + [play_keys, key_file], capture_output=True, check=False)
            with open(out) as file:
                return callgrind_total(file.read())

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
        session = program.start()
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
    with open("/proc/meminfo") as file:
        memory = int(re.search(r"^MemTotal:\s+(\d+) kB", file.read(), re.M).group(1)) / 1024**2
    return (
        f"{cpu}, {os.cpu_count()} cores, {memory:.0f} GiB, Linux {platform.release()}, "
        f"{time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}"
    )


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(str(cell) for cell in row) + " |" for row in rows]
    return "\n".join(lines)


def verdict(met):
    return "yes" if met else "NO"


def times_floor(value, floor):
    return f"{value / floor:.2f}x the floor" if floor else "-"


class Summary:
    """Each figure beside its floor and its peers, with its target."""

    def __init__(self):
        self.rows = []

    def add(self, figure, ours, floor, peers, target="-", met="-"):
        self.rows.append([figure, ours, floor, *[peers.get(name, "-") for name in PEERS], target, met])

    def print(self):
        print("\nEach figure beside its floor and its peers:\n")
        print(table(["figure", "hollowmere", "floor", *PEERS, "target", "met"], self.rows))



def report_bytes(programs, play_keys, summary):
    rows = bytes_per_turn(programs, play_keys)
    print("Bytes sent to the terminal per turn (typed one key at a time; references from the console model):\n")
    print(
        table(
            ["turn", "hollowmere", "lower bound (cells changed)", "naive (clear + every row)", *PEERS],
            [[r["turn"], r["hollowmere"], r["lower bound"], r["naive"], *[r.get(p, "-") for p in PEERS]] for r in rows],
        )
    )
    print(
        "\nThe peers play their nearest turns: frotz north, north again (refused), xyzzy and look;"
        " open-adventure east, north (refused), xyzzy and look."
    )
    allowance = 32  # a few cursor moves: say four, of up to eight bytes each
    shown = ["refused move", "ignored word", "move to another room"]
    by_turn = {r["turn"]: r for r in rows}

    def cells(key):
        return " / ".join(str(by_turn[turn].get(key, "-")) for turn in shown)

    summary.add(
        "bytes per turn: refused move / ignored word / move",
        cells("hollowmere"),
        cells("lower bound") + " cells changed",
        {peer: cells(peer) for peer in PEERS},
        f"every turn at most 2x the floor + {allowance}",
        verdict(all(r["hollowmere"] <= 2 * r["lower bound"] + allowance for r in rows)),
    )


def report_echo(programs, keys, cost_keys, timer, summary):
    latency = echo_latency(programs, keys, timer)
    print(
        f"\nKeystroke echo latency, {keys} keys each, the programs typed to in turn, every key followed by"
        f" {QUIET_MS} ms of quiet (ms):\n"
    )
    print(table(["program", "median", "99th percentile"], [[n, f"{m:.3f}", f"{p:.3f}"] for n, (m, p) in latency.items()]))

    costs = echo_costs(programs, cost_keys)
    print(
        f"\nCost of an echoed key (the counts of {2 * cost_keys} keys typed at the prompt less those of"
        f" {cost_keys}, over {cost_keys}):\n"
    )

    def count(value, digits):
        return "-" if value is None else f"{value:.{digits}f}"

    print(
        table(
            ["program", "instructions (callgrind)", "system calls (strace)"],
            [[n, count(i, 0), count(c, 1)] for n, (i, c) in costs.items()],
        )
    )
    print("\nfrotz's counts include its wake-ups, a hundred a second, while it waits for each key.")

    if {"hollowmere", "raw cat"} <= latency.keys():
        for which, label in ((0, "median"), (1, "99th percentile")):
            ours, floor = latency["hollowmere"][which], latency["raw cat"][which]
            peers = {peer: latency[peer][which] for peer in PEERS if peer in latency}
            summary.add(
                f"echo, {label} (ms), {QUIET_MS} ms of quiet after each",
                f"{ours:.3f} ({times_floor(ours, floor)})",
                f"{floor:.3f} (raw cat)",
                {peer: f"{value:.3f}" for peer, value in peers.items()},
                "at most 1.2x the floor, below both peers",
                verdict(ours <= 1.2 * floor and len(peers) == len(PEERS) and all(ours < v for v in peers.values())),
            )
    for which, label, digits in ((0, "instructions", 0), (1, "system calls", 1)):
        values = {name: count(value[which], digits) for name, value in costs.items()}
        summary.add(
            f"{label} per echoed key",
            values.get("hollowmere", "-"),
            values.get("raw cat", "-") + " (raw cat)",
            {peer: values[peer] for peer in PEERS if peer in values},
        )


def report_idle(programs, seconds, summary):
    waits = idle(programs, seconds)
    print(f"\nIdle, {seconds:g} s of waiting (clock tick {1000 / CLOCK_TICK:g} ms):\n")
    print(
        table(
            ["program", "waiting at", "CPU time (ms)", "wake-ups per second"],
            [[n, where, f"{cpu:g}", f"{w:.1f}"] for (n, where), (cpu, w) in waits.items()],
        )
    )

    def worst(name):
        found = [(cpu, w) for (program, _), (cpu, w) in waits.items() if program == name]
        return (max(c for c, _ in found), max(w for _, w in found)) if found else None

    peers = {peer: worst(peer) for peer in PEERS if worst(peer)}
    ours = worst("hollowmere")
    summary.add(
        f"idle at a wait: CPU (ms in {seconds:g} s) / wake-ups a second",
        f"{ours[0]:g} / {ours[1]:.1f}",
        "0 / 0",
        {peer: f"{cpu:g} / {w:.1f}" for peer, (cpu, w) in peers.items()},
        "0 / 0",
        verdict(ours == (0, 0)),
    )


def report_start_up(programs, summary):
    starts = start_up(programs, 9)
    print("\nStart-up, exec to the first screen complete, median of 9 (ms):\n")
    print(table(["program", "median"], [[n, f"{t:.1f}"] for n, t in starts.items()]))
    ours, floor = starts["hollowmere"], starts["trivial curses"]
    summary.add(
        "start-up to the full first screen (ms)",
        f"{ours:.1f} ({times_floor(ours, floor)})",
        f"{floor:.1f} (trivial curses)",
        {},
        "beside the floor",
    )


def report_turn(play_keys, walkthrough, summary):
    cost = instructions_per_turn(play_keys, walkthrough)
    print("\nCost of a turn in the model and the game (callgrind, instructions):\n")
    print(
        table(
            ["walkthrough", "title screen only", "turns", "per turn"],
            [[cost["walkthrough"], cost["title only"], cost["turns"], f"{cost['per turn']:.0f}"]],
        )
    )
    summary.add("instructions per turn of the walkthrough, in the model and the game", f"{cost['per turn']:.0f}", "-", {})


def report_memory(programs, walkthrough, summary):
    memory = peak_memory(programs, walkthrough)
    print("\nPeak resident memory of a game in the terminal (MiB):\n")
    print(table(["program", "peak"], [[n, f"{kib / 1024:.2f}"] for n, kib in memory.items()]))
    ours, floor = memory["hollowmere"], memory["trivial curses"]
    summary.add(
        "peak resident memory (MiB)",
        f"{ours / 1024:.2f} ({times_floor(ours, floor)})",
        f"{floor / 1024:.2f} (trivial curses)",
        {peer: f"{memory[peer] / 1024:.2f}" for peer in PEERS if peer in memory},
        "at most 3 MiB and 1.2x the floor",
        verdict(ours <= 3 * 1024 and ours <= 1.2 * floor),
    )


def report_hosting(programs, count, seconds, timer, summary):
    results = many_games(programs, count, seconds, timer)
    print(
        f"\n{count} games at once, each in its own pseudo-terminal at its prompt: idle for {seconds:g} s, then"
        f" {ROUNDS} rounds of a key typed to every game at once:\n"
    )

    def echo(result, which):
        return "-" if result["echo"] is None else f"{result['echo'][which]:.3f}"

    print(
        table(
            ["program", "idle CPU, all games (ms)", "wake-ups a second, all games", "PSS per game (KiB)",
             "echo median (ms)", "echo 99th percentile (ms)"],
            [[name, f"{r['idle cpu']:g}", f"{r['wakeups']:.0f}", f"{r['pss']:.0f}", echo(r, 0), echo(r, 1)]
             for name, r in results.items()],
        )
    )
    for name, r in results.items():
        if r["echo"] is not None and r["echo"][2] != count * ROUNDS:
            print(f"\n{name}: {count * ROUNDS - r['echo'][2]} of {count * ROUNDS} keys were not echoed.")

    ours = results["hollowmere"]
    limits = capacity(ours["pss"])
    print("\nHow many games this machine could hold beside what runs on it now, by each of its limits:\n")
    print(table(["limit", "games"], [[limit, games] for limit, games in limits.items()]))

    def peers(show):
        return {peer: show(results[peer]) for peer in PEERS if peer in results}

    summary.add(
        f"{count} games idle: CPU, all games (ms in {seconds:g} s)",
        f"{ours['idle cpu']:g}",
        "0",
        peers(lambda r: f"{r['idle cpu']:g}"),
        "0",
        verdict(ours["idle cpu"] == 0),
    )
    summary.add(
        f"{count} games: PSS per game (KiB)",
        f"{ours['pss']:.0f}",
        f"{results['trivial curses']['pss']:.0f} (trivial curses)" if "trivial curses" in results else "-",
        peers(lambda r: f"{r['pss']:.0f}"),
    )
    for which, label in ((0, "median"), (1, "99th percentile")):
        floor = results.get("raw cat")
        summary.add(
            f"{count} games typed to at once: echo {label} (ms)",
            echo(ours, which) + (f" ({times_floor(ours['echo'][which], floor['echo'][which])})" if floor else ""),
            echo(floor, which) + " (raw cat)" if floor else "-",
            peers(lambda r: echo(r, which)),
        )
    binding = min(limits, key=limits.get)
    summary.add("games this machine could hold, from its limits", f"{limits[binding]} (by {binding})", "-", {})


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the release build directory")
    parser.add_argument("--story", required=True, help="the compiled two-room story for frotz")
    parser.add_argument("--peer-user", help="the unprivileged user frotz runs as")
    parser.add_argument("--only", default=",".join(FIGURES),
                        help=f"the figures to measure, separated by commas, of: {', '.join(FIGURES)} (default all)")
    parser.add_argument("--keys", type=int, default=2000, help="keys per program of the echo latency")
    parser.add_argument("--cost-keys", type=int, default=50, help="N of the instruction and system call counts")
    parser.add_argument("--idle-seconds", type=float, default=10.0, help="seconds of each idle measurement")
    parser.add_argument("--games", type=int, default=1000, help="games at once of the hosting figures")
    args = parser.parse_args()
    selected = args.only.split(",")
    unknown = set(selected) - set(FIGURES)
    if unknown:
        parser.error(f"unknown figures: {', '.join(sorted(unknown))}; choose from {', '.join(FIGURES)}")

    walkthrough = WALKTHROUGH_FILE
    play_keys = os.path.join(args.build, "tools", "play_keys", "hollowmere-play-keys")
    timer = os.path.join(args.build, "bench", "hollowmere-echo-timer")
    env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "PATH": "/usr/bin:/bin:/usr/games", "HOME": tempfile.gettempdir()}
    as_peer = []
    if args.peer_user:
        as_peer = ["setpriv", f"--reuid={args.peer_user}", f"--regid={args.peer_user}", "--clear-groups", "--"]

    hollowmere = Program(
        "hollowmere", [os.path.join(args.build, "hollowmere")], env, opening=b" ", keys=dict(HOLLOWMERE_TURNS)
    )
    # The floor of the echo: a program that does nothing but echo.
    cat = Program("raw cat", ["cat"], env, launcher=["sh", "-c", 'stty raw -echo; exec "$@"', "sh"], greets=False)
    # The floor of start-up and memory: the least a curses program does.
    trivial = Program("trivial curses", [os.path.join(args.build, "bench", "trivial-curses")], env, echoes=False)
    frotz = Program(
        "frotz",
        ["/usr/games/frotz", args.story],
        env,
        launcher=as_peer,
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
    summary = Summary()
    if "bytes" in selected:
        report_bytes([hollowmere] + peers, play_keys, summary)
    if "echo" in selected:
        report_echo([hollowmere, cat] + peers, args.keys, args.cost_keys, timer, summary)
    if "idle" in selected:
        report_idle([hollowmere] + peers, args.idle_seconds, summary)
    if "start-up" in selected:
        report_start_up([hollowmere, trivial], summary)
    if "turn" in selected:
        report_turn(play_keys, walkthrough, summary)
    if "memory" in selected:
        report_memory([hollowmere, trivial] + peers, walkthrough, summary)
    if "hosting" in selected:
        report_hosting([hollowmere, cat, trivial] + peers, args.games, args.idle_seconds, timer, summary)
    summary.print()


if __name__ == "__main__":
    sys.exit(main())
