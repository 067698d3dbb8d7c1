"""Many games on one machine, as a host offering the game to many players
(over SSH, say) runs them: each in its own process and pseudo-terminal, all
left at the prompt, then all typing at once."""

import os
import re
import resource
import statistics
import time

from echo_figures import time_echoes
from processes import CLOCK_TICK
from pty_session import percentile, settle

ROUNDS = 20  # keys each game is typed, all games at once
ROUND_QUIET_MS = 20  # quiet after the echoes of a round, before the next


def read_number(path):
    with open(path) as file:
        return int(file.read())


def memory_available_kib():
    with open("/proc/meminfo") as file:
        return int(re.search(r"^MemAvailable:\s+(\d+) kB", file.read(), re.M).group(1))


def threads_in_use():
    with open("/proc/loadavg") as file:
        return int(file.read().split()[3].split("/")[1])


def processes_of_this_user():
    def owner(pid):
        try:
            return os.stat(f"/proc/{pid}").st_uid
        except FileNotFoundError:  # ended meanwhile
            return None

    return sum(1 for entry in os.listdir("/proc") if entry.isdigit() and owner(entry) == os.getuid())


def raise_open_file_limit():
    """This harness holds one terminal per game: as many as the hard limit allows."""
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    if soft != hard:
        resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))


def capacity(kib_per_game):
    """How many more games each of this machine's limits leaves room for."""
    limits = {
        "pseudo-terminals (kernel.pty.max less those in use)": read_number("/proc/sys/kernel/pty/max")
        - read_number("/proc/sys/kernel/pty/nr"),
        "process IDs (kernel.pid_max less the threads running)": read_number("/proc/sys/kernel/pid_max")
        - threads_in_use(),
        "open files of the harness (ulimit -n), one per game": resource.getrlimit(resource.RLIMIT_NOFILE)[0]
        - len(os.listdir("/proc/self/fd")),
    }
    processes = resource.getrlimit(resource.RLIMIT_NPROC)[0]
    if processes != resource.RLIM_INFINITY and os.getuid() != 0:  # root is not held to it
        limits["processes of this user (ulimit -u)"] = processes - processes_of_this_user()
    if kib_per_game:
        limits[f"available memory at {kib_per_game:.0f} KiB a game"] = int(memory_available_kib() / kib_per_game)
    return limits


def start_games(program, count):
    """The games, each at its prompt; all of them, or an error that says how
    many started."""
    sessions = []
    try:
        for _ in range(count):
            sessions.append(program.start())
        settle(sessions)
        for key in program.opening:
            for session in sessions:
                session.type(bytes([key]))
            settle(sessions)
    except OSError as problem:
        end_games(sessions)
        raise SystemExit(f"{program.name}: only {len(sessions)} of {count} games started: {problem}")
    gone = sum(1 for session in sessions if not session.running())
    if gone:
        end_games(sessions)
        raise SystemExit(f"{program.name}: {gone} of {count} games ended on their own at the prompt")
    return sessions


def end_games(sessions):
    for session in sessions:
        session.kill()


def idle_cpu(sessions, seconds):
    """CPU time (ms, all games together) and wake-ups per second while every
    game waits at its prompt."""
    ticks = sum(session.cpu_ticks() for session in sessions)
    wakeups = sum(session.wakeups() for session in sessions)
    time.sleep(seconds)  # the measurement itself: nothing is typed meanwhile
    ticks = sum(session.cpu_ticks() for session in sessions) - ticks
    wakeups = sum(session.wakeups() for session in sessions) - wakeups
    return ticks * 1000 / CLOCK_TICK, wakeups / seconds


def many_games(programs, count, idle_seconds, timer):
    """Per program: idle CPU and wake-ups of all games, PSS per game, and the
    echo of every game typed to at once."""
    raise_open_file_limit()
    limits = capacity(None)
    binding = min(limits, key=limits.get)
    if count > limits[binding]:
        raise SystemExit(f"this machine has room for {limits[binding]} games at most, by its {binding}")
    results = {}
    for program in programs:
        sessions = start_games(program, count)
        try:
            cpu, wakeups = idle_cpu(sessions, idle_seconds)
            pss = statistics.mean(session.proportional_memory() for session in sessions)
            echo = None
            if program.echoes:
                options = ["--together", "--rounds", str(ROUNDS), "--quiet-ms", str(ROUND_QUIET_MS)]
                delays = [delay for game in time_echoes(timer, sessions, options) for delay in game]
                echo = (statistics.median(delays), percentile(delays, 0.99), len(delays))
        finally:
            end_games(sessions)
        results[program.name] = {"idle cpu": cpu, "wakeups": wakeups, "pss": pss, "echo": echo}
    return results
