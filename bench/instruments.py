"""The instruments that count what a program does, and how to read their
totals: valgrind's callgrind counts instructions, strace system calls.
Each takes the file it writes its counts to and goes before the program's
command line."""

import re


def callgrind(out):
    return ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"]


def callgrind_total(text):
    return int(re.search(r"^(?:totals|summary): (\d+)", text, re.M).group(1))


def strace(out):
    return ["strace", "--follow-forks", "--summary-only", f"--output={out}"]


def strace_total(text):
    # The last row: % time, seconds, usecs/call, calls, [errors,] "total".
    return int(text.strip().split("\n")[-1].split()[3])
