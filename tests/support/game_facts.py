"""What the Python suites (the tests and the benchmarks) know of the game
alike: its screen, the rows every test looks for, and the winning route."""

import os

SCREEN_COLUMNS, SCREEN_ROWS = 80, 25

TITLE = "Hollowmere..."  # the title screen's first row
HEADING = " " * 27 + "Hollowmere"  # every turn's first row
CLOSING_ROW = "Press any key to continue"

# The winning route, a burst of keys a line: from the key that ends the
# title screen, by way of the music box at the stair head, to the ending's
# pause and the closing row's.
WALKTHROUGH_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "walkthrough.keys")
with open(WALKTHROUGH_FILE, "rb") as _file:
    WALKTHROUGH = _file.read().decode("latin-1").split("\n")


def prompt_row(rows):
    """The typed command (the row that starts with the prompt), or None."""
    return next((row[2:] for row in rows if row.startswith("> ") or row == ">"), None)
