"""Clean-up that outlives the test. ctest ends a test at its time limit by
killing it and every process below it, which leaves no clean-up of the
test's own a chance, and a tmux server has left that tree of processes when
it went to the background. A reaper is a process outside the tree: it waits
for its owner to close it or to end, however it ends, and then runs the
commands it was given, the last first."""

import os
import shlex
import subprocess


class Reaper:
    def __init__(self):
        waited_on, self._held = os.pipe()  # neither end is inherited by what the test starts
        # setsid --fork leaves the shell with no parent in the test's tree;
        # tac reads the commands until the last writer of the pipe has gone.
        subprocess.run(["setsid", "--fork", "sh", "-c", 'commands=$(tac); eval "$commands"'], stdin=waited_on,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        os.close(waited_on)

    def add(self, *command):
        """A command (its arguments) to run at the end, whatever those before it did."""
        os.write(self._held, (shlex.join(command) + "\n").encode())

    def close(self):
        """The commands run now."""
        if self._held is not None:
            os.close(self._held)
            self._held = None
