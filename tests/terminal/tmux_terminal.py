"""A terminal emulator for the tests: a private tmux server with one pane
running an interactive shell, driven by send-keys and read by capture-pane.

Every wait polls the screen until it shows what is expected (see
waiting.py). The server, and the game in it, end with the test however it
ends (see reaper.py)."""

import contextlib
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from game_facts import SCREEN_COLUMNS, SCREEN_ROWS  # noqa: E402
from reaper import Reaper  # noqa: E402
from waiting import wait_until  # noqa: E402

LEAK_SUPPRESSIONS = os.path.join(HERE, "lsan.supp")
TEST_TERMINALS = os.path.join(HERE, "test_terminals.ti")

_SGR = re.compile(r"\x1b\[([0-9;:]*)m")


class Cell:
    """One character as tmux holds it, with the colours it was written in."""

    def __init__(self, character, foreground, background, bold):
        self.character = character
        self.foreground = foreground  # a palette index (0 to 255), or None for the default
        self.background = background
        self.bold = bold

    def __repr__(self):
        return f"{self.character!r}(fg={self.foreground}, bg={self.background}, bold={self.bold})"


def _apply_sgr(parameters, state):
    codes = [int(code) if code else 0 for code in re.split(r"[;:]", parameters)] if parameters else [0]
    i = 0
    while i < len(codes):
        code = codes[i]
        if code == 0:
            state.update(foreground=None, background=None, bold=False)
        elif code == 1:
            state["bold"] = True
        elif code == 22:
            state["bold"] = False
        elif 30 <= code <= 37:
            state["foreground"] = code - 30
        elif 90 <= code <= 97:
            state["foreground"] = code - 90 + 8
        elif code == 39:
            state["foreground"] = None
        elif 40 <= code <= 47:
            state["background"] = code - 40
        elif 100 <= code <= 107:
            state["background"] = code - 100 + 8
        elif code == 49:
            state["background"] = None
        elif code in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
            state["foreground" if code == 38 else "background"] = codes[i + 2]
            i += 2
        i += 1


def parse_coloured_row(line, state):
    """The cells of one row of `capture-pane -e`; the state carries on to the next row."""
    cells = []
    position = 0
    while position < len(line):
        match = _SGR.match(line, position)
        if match:
            _apply_sgr(match.group(1), state)
            position = match.end()
            continue
        if line[position] == "\x1b":  # any other sequence (character sets) draws nothing
            end = position + 1
            while end < len(line) and not line[end].isalpha():
                end += 1
            position = end + 1
            continue
        cells.append(Cell(line[position], state["foreground"], state["background"], state["bold"]))
        position += 1
    return cells


class Terminal:
    """A tmux pane of the given size, running bash with TERM and the locale given."""

    def __init__(self, term="xterm-256color", columns=SCREEN_COLUMNS, rows=SCREEN_ROWS, locale="C.UTF-8"):
        if shutil.which("tmux") is None:
            raise RuntimeError("these tests need tmux (scripts/install-dependencies installs it)")
        self.directory = tempfile.mkdtemp(prefix="hollowmere-terminal-")
        self.socket = os.path.join(self.directory, "tmux.socket")
        self._reaper = Reaper()
        self._reaper.add("rm", "-rf", self.directory)
        # Ending the server hangs up the pane's terminal, which ends the game in it.
        self._reaper.add("tmux", "-S", self.socket, "kill-server")
        config = os.path.join(self.directory, "tmux.conf")
        with open(config, "w") as file:
            file.write("set -g status off\nset -g history-limit 0\n")
        self._tmux_environment = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.directory,
            "LC_ALL": "C.UTF-8",
            "TERM": "xterm-256color",
        }
        # The test's own terminal types first, then the system's (the empty entry).
        terminfo = os.path.join(self.directory, "terminfo")
        subprocess.run(["tic", "-x", "-o", terminfo, TEST_TERMINALS], check=True, capture_output=True,
                       stdin=subprocess.DEVNULL)
        shell = (
            f"env -i PATH='{self._tmux_environment['PATH']}' HOME='{self.directory}' TERM='{term}' "
            f"TERMINFO_DIRS='{terminfo}:' "
            f"LC_ALL='{locale}' INPUTRC=/dev/null HISTFILE= PS1='$ ' LSAN_OPTIONS=suppressions={LEAK_SUPPRESSIONS}:print_suppressions=0 "
            "bash --norc --noprofile -i"
        )
        # Started in the test's own directory, where a core file that a signal
        # leaves goes away with the rest.
        self.tmux("-f", config, "new-session", "-d", "-c", self.directory, "-x", str(columns), "-y", str(rows),
                  "-s", "game", shell)
        self.wait_for(lambda rows: any(row.startswith("$") for row in rows), "the shell's prompt")

    def close(self):
        subprocess.run(["tmux", "-S", self.socket, "kill-server"], env=self._tmux_environment,
                       stdin=subprocess.DEVNULL, capture_output=True)
        shutil.rmtree(self.directory, ignore_errors=True)
        self._reaper.close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def tmux(self, *arguments):
        result = subprocess.run(["tmux", "-u", "-S", self.socket, *arguments], env=self._tmux_environment,
                                stdin=subprocess.DEVNULL, capture_output=True, text=True, encoding="utf-8", errors="replace")
        if result.returncode != 0:
            raise RuntimeError(f"tmux {' '.join(arguments)}: {result.stderr.strip()}")
        return result.stdout

    # Input.
    def type(self, text):
        self.tmux("send-keys", "-t", "game", "-l", text)

    def press(self, *keys):
        self.tmux("send-keys", "-t", "game", *keys)

    def send_bytes(self, data):
        self.tmux("send-keys", "-t", "game", "-H", *(f"{byte:02x}" for byte in data))

    def run(self, command_line):
        self.type(command_line)
        self.press("Enter")

    def resize(self, columns, rows):
        self.tmux("resize-window", "-t", "game", "-x", str(columns), "-y", str(rows))

    # Output.
    def rows(self, joined=False):
        """The pane's rows as text, trailing blanks dropped; joined: with the
        rows that the shell's long lines wrapped onto joined up."""
        options = ["-J"] if joined else []
        return [row.rstrip() for row in self.tmux("capture-pane", "-p", *options, "-t", "game").split("\n")[:-1]]

    def coloured_rows(self, whole=False):
        """The pane's rows as cells; whole: with the trailing blanks, every
        cell of the row."""
        state = {"foreground": None, "background": None, "bold": False}
        options = ["-N"] if whole else []
        lines = self.tmux("capture-pane", "-p", "-e", *options, "-t", "game").split("\n")[:-1]
        return [parse_coloured_row(line, state) for line in lines]

    @contextlib.contextmanager
    def output_sent(self):
        """The bytes the program in the pane writes to its terminal meanwhile,
        as tmux reads them: a bytearray, filled once the block ends."""
        sent, written_out = self.path("sent"), self.path("sent.done")
        for name in (sent, written_out):
            if os.path.exists(name):
                os.remove(name)
        self.tmux("pipe-pane", "-O", "-t", "game", f"cat > {shlex.quote(sent)}; touch {shlex.quote(written_out)}")
        captured = bytearray()
        try:
            yield captured
        finally:
            self.tmux("pipe-pane", "-t", "game")  # the pipe closes: cat writes the rest and ends
            wait_until(lambda: os.path.exists(written_out), "the bytes the pane was sent to be written out")
            with open(sent, "rb") as file:
                captured += file.read()

    def wait_for(self, expectation, description, joined=False):
        """Polls the screen until expectation(rows) holds; gives the rows."""
        shown = []

        def shows_it():
            shown[:] = self.rows(joined)
            return expectation(shown)

        wait_until(shows_it, description, explain=lambda: "; the screen shows:\n" + "\n".join(
            f"{i + 1:2}|{row}" for i, row in enumerate(shown)))
        return shown

    def wait_for_row(self, number, text):
        """Waits until row `number` (from 1) reads `text`, trailing blanks aside."""
        return self.wait_for(lambda rows: len(rows) >= number and rows[number - 1] == text.rstrip(),
                             f"row {number} to read {text!r}")

    def wait_for_text(self, text):
        return self.wait_for(lambda rows: any(text in row for row in rows), repr(text))

    def path(self, name):
        return os.path.join(self.directory, name)
