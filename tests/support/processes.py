"""What /proc tells of a process: its state, its parent, what ended it, and
what it has cost."""

import collections
import os

CLOCK_TICK = os.sysconf("SC_CLK_TCK")  # the units of the CPU times

Process = collections.namedtuple("Process", "parent state started")


def _stat_fields(pid):
    """The fields of /proc/PID/stat after the command's name (so the first is
    the state), or None once the process is gone."""
    try:
        with open(f"/proc/{pid}/stat") as file:
            return file.read().rsplit(")", 1)[1].split()
    except (FileNotFoundError, ProcessLookupError):  # gone before, or while, it was read
        return None


def process_state(pid):
    """The process's state ("S" sleeping, "T" stopped, "Z" ended but not yet
    waited for...), or None once it is gone."""
    fields = _stat_fields(pid)
    return fields[0] if fields else None


def process_alive(pid):
    return process_state(pid) not in (None, "Z")


def killed_by(pid):
    """The signal that ended a process its parent has not yet collected, from
    the wait status the kernel keeps for it; None if it is gone already."""
    fields = _stat_fields(pid)
    if fields is None:
        return None
    assert fields[0] == "Z", f"process {pid} has not ended"
    return int(fields[49]) & 0x7F  # the status's signal bits (field 52 of stat)


def cpu_ticks(pid):
    """The CPU time the process has used, user and system, in clock ticks."""
    fields = _stat_fields(pid)
    return int(fields[11]) + int(fields[12])


def bytes_written(pid):
    """How many bytes the process has written, wherever they went."""
    with open(f"/proc/{pid}/io") as file:
        return int(next(line for line in file if line.startswith("wchar:")).split()[1])


def waits_in(pid, call):
    """Whether the process sleeps in the kernel in the system call named (its
    wait channel names the kernel's function for it: do_sys_poll)."""
    try:
        with open(f"/proc/{pid}/wchan") as file:
            return process_state(pid) == "S" and call in file.read()
    except (FileNotFoundError, ProcessLookupError):
        return False


def write_calls(pid):
    """How many write system calls the process has made, whether or not they wrote."""
    with open(f"/proc/{pid}/io") as file:
        return int(next(line for line in file if line.startswith("syscw:")).split()[1])


def processes():
    """Every process now: pid -> Process."""
    table = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            fields = _stat_fields(entry)
            if fields:
                table[int(entry)] = Process(int(fields[1]), fields[0], int(fields[19]))
    return table
