"""The echo of a typed key at a prompt: how long it takes (noisy on a shared
machine), and what it costs in instructions and system calls (stable)."""

import os
import statistics
import subprocess
import sys
import tempfile

from instruments import callgrind, callgrind_total, strace, strace_total
from pty_session import percentile

# A key, its echo, then this long without output before the next key, for
# every program alike: a typist's pace. Keys back to back would keep a
# program and the processor it runs on hot, and flatter it several times.
QUIET_MS = 5


def time_echoes(timer, sessions, options):
    """The echo delays, in milliseconds, of the keys the echo timer types to
    each session's program."""
    masters = [session.master for session in sessions]
    result = subprocess.run(
        [timer, *options, *map(str, masters)], pass_fds=masters, capture_output=True, text=True, check=True
    )
    lines = result.stdout.split("\n")[: len(masters)]
    return [[int(delay) / 1e6 for delay in line.split()] for line in lines]


def echo_latency(programs, keys, timer):
    """Median and 99th percentile of the echo, the programs typed to in turn,
    key by key, so that the machine's ups and downs fall on all of them."""
    sessions = [program.start_at_prompt() for program in programs]
    try:
        delays = time_echoes(timer, sessions, ["--rounds", str(keys), "--quiet-ms", str(QUIET_MS)])
    finally:
        for session in sessions:
            session.kill()
    results = {}
    for program, program_delays in zip(programs, delays):
        if len(program_delays) == keys:
            results[program.name] = (statistics.median(program_delays), percentile(program_delays, 0.99))
        else:
            print(f"{program.name} did not echo key {len(program_delays) + 1}; no latency for it", file=sys.stderr)
    return results


def type_paced(session, count):
    """Types letters and Backspaces, each after the echo of the one before and
    a quiet time long enough for a program under an instrument."""
    for i in range(count):
        session.type(b"a" if i % 2 == 0 else b"\x7f")
        if not session.read(30.0):
            return False
        session.drain(quiet=0.01, limit=30.0)
    return True


def count_per_echo(program, instrument, read_total, keys):
    """What one echoed key costs by the instrument's count: the count of a
    run that types 2N keys at the prompt less that of a run that types N, over
    N, so that start-up and ending fall out. Each count is the median of
    three runs (or of two that agree): now and then a run's start differs
    from the others' by a screen drawn."""

    def count(typed):
        with tempfile.TemporaryDirectory() as scratch:
            os.chmod(scratch, 0o777)  # the peers run as a user of no privilege
            out = os.path.join(scratch, "counts")
            session = program.start_at_prompt(instrument(out))
            echoed = type_paced(session, typed)
            session.end()
            if not echoed or not os.path.exists(out):
                return None
            with open(out) as file:
                return read_total(file.read())

    def median_count(typed):
        counts = []
        while len(counts) < 2 or len(counts) == 2 and counts[0] != counts[1]:
            counts.append(count(typed))
            if counts[-1] is None:
                return None
        return statistics.median(counts)

    twice = median_count(2 * keys)
    once = median_count(keys) if twice is not None else None
    if once is None:
        print(f"{program.name} did not echo every key under {instrument('')[0]}; no count for it", file=sys.stderr)
        return None
    return (twice - once) / keys


def echo_costs(programs, keys):
    """Instructions (callgrind) and system calls (strace) per echoed key."""
    return {
        program.name: (
            count_per_echo(program, callgrind, callgrind_total, keys),
            count_per_echo(program, strace, strace_total, keys),
        )
        for program in programs
    }
