#!/usr/bin/env python3
"""The game played in a real terminal emulator (tmux), as a player sees it,
and the shell it gives back.

Usage: terminal_test.py HOLLOWMERE [unittest arguments]"""

import os
import re
import signal
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
from tmux_terminal import Terminal  # noqa: E402 (it puts tests/support on the path)
from game_facts import CLOSING_ROW, HEADING, TITLE, WALKTHROUGH, prompt_row  # noqa: E402
from processes import killed_by, process_alive, process_state  # noqa: E402
from waiting import wait_until  # noqa: E402

GAME = None  # the hollowmere binary under test, from the command line


class Run:
    """The game started from the shell, in a command line that records the
    terminal's modes before it. The game is the job itself, as when a player
    types its name."""

    def __init__(self, terminal, environment=""):
        self.terminal = terminal
        directory = terminal.directory
        command = (f"stty -g > {directory}/before; {environment} sh -c 'echo $$ > {directory}/pid; "
                   f"exec \"$0\"' {GAME}")
        # The shell reads the command from a file, as if typed: a line typed
        # in full would wrap at a length that depends on where the build
        # lives, and a line ending exactly at the window's edge reads back
        # joined to the next.
        with open(terminal.path("run"), "w") as file:
            file.write(command + "\n")
        self.command_line = f"$ . {directory}/run"
        terminal.run(f". {directory}/run")
        self.pid = wait_until(lambda: read_number(terminal.path("pid")), "the game to start")

    def wait_for_exit(self):
        """The exit status as the shell saw it, once the game has ended or
        stopped: 128 plus the signal's number for one a signal ended or
        stopped. The shell's rows from before the status was asked for,
        long lines joined, are kept in shell_rows, and its modes then in
        the file "after"."""
        wait_until(lambda: process_state(self.pid) in (None, "Z", "T"), "the game to end or stop",
                   explain=lambda: "; the screen shows:\n" + "\n".join(self.terminal.rows()))
        # Asked in a command of its own: a shell leaves the rest of a
        # command line whose job Ctrl-C ended.
        self.shell_rows = self.terminal.wait_for(lambda rows: last_row(rows) == "$", "the shell's prompt",
                                                 joined=True)
        self.terminal.run(f"status=$?; stty -g > {self.terminal.directory}/after; echo \"exit=$status\"")
        rows = self.terminal.wait_for(lambda rows: any(re.fullmatch(r"exit=\d+", row) for row in rows),
                                      "the game's exit status", joined=True)
        return int(next(row for row in rows if re.fullmatch(r"exit=\d+", row))[5:])

    def modes(self, name):
        with open(self.terminal.path(name)) as file:
            return file.read()


def last_row(rows):
    """The last row that is not empty, or None."""
    return next((row for row in reversed(rows) if row), None)


def read_number(path):
    """The number a file holds, or None while it is not there or not yet written."""
    try:
        with open(path) as file:
            return int(file.read())
    except (FileNotFoundError, ValueError):
        return None


class TerminalTestCase(unittest.TestCase):
    def start(self, **terminal_options):
        terminal = Terminal(**terminal_options)
        self.addCleanup(terminal.close)
        return terminal

    def assert_cells(self, terminal, row, text, foreground, background, bold):
        """The written cells of `text` at the start of `row` (from 1) have these colours."""
        cells = terminal.coloured_rows()[row - 1][: len(text)]
        self.assertEqual("".join(cell.character for cell in cells), text)
        for cell in cells:
            if cell.character != " ":
                self.assertEqual((cell.foreground, cell.background, cell.bold), (foreground, background, bold),
                                 f"colours of {cell!r} in row {row}")

    def assert_shell_works(self, terminal, run):
        self.assertEqual(run.modes("after"), run.modes("before"), "stty -g after the game")
        terminal.run("echo ok-$((6*7))")
        terminal.wait_for(lambda rows: "$ echo ok-$((6*7))" in rows and "ok-42" in rows,
                          "the shell to echo a command and run it")

    def start_at_the_first_prompt(self, environment="", **terminal_options):
        """A terminal, and the game in it past its title at its first prompt."""
        terminal = self.start(**terminal_options)
        run = Run(terminal, environment)
        self.wait_for_title(terminal)
        terminal.type("x")
        self.wait_for_turn(terminal)
        return terminal, run

    def wait_for_prompt(self, terminal, typed):
        return terminal.wait_for(lambda rows: prompt_row(rows) == typed, f"the prompt with {typed!r}")

    # A terminal shows a screen as its bytes arrive, so a row can be read
    # while those below it are still the last screen's: each wait is for the
    # whole of the screen that the test goes on to read.

    def wait_for_title(self, terminal):
        """The title screen down to its last row, 16."""
        return terminal.wait_for(lambda rows: len(rows) >= 16 and rows[0] == TITLE and rows[15] != "",
                                 "the title screen down to row 16")

    def wait_for_turn(self, terminal, typed=""):
        """A turn's screen from the heading down to the prompt with `typed` after it."""
        return terminal.wait_for(lambda rows: rows[0] == HEADING and prompt_row(rows) == typed,
                                 f"the heading and the prompt with {typed!r}")


class ScreensAndColours(TerminalTestCase):
    # TERM, then light cyan, blue and the ending's yellow as the terminal gets
    # them: the nearest palette entries with 256 colours, the bright colours
    # with 16, bold on the base colours with 8, plain text without colours.
    cases = [
        ("xterm-256color", 87, 19, 227, False),
        ("hollowmere-16color", 14, 4, 11, False),
        ("screen", 6, 4, 3, True),
        ("xterm-mono", None, None, None, False),
    ]

    def test_title_main_screen_and_quitting_in_each_kind_of_terminal(self):
        for term, foreground, background, _, bold in self.cases:
            with self.subTest(term=term):
                terminal = self.start(term=term)
                run = Run(terminal)
                rows = self.wait_for_title(terminal)
                self.assertEqual(rows[1:3], ["by", "Tamsel"])
                self.assertEqual(len(rows[14]), 80, "the full row of the introduction")
                self.assert_cells(terminal, 1, TITLE, foreground, background, bold)
                self.assert_cells(terminal, 15, rows[14], foreground, background, bold)

                terminal.type("x")
                rows = self.wait_for_turn(terminal)
                self.assertTrue(rows[3].startswith("*---") and rows[3].endswith("---*") and len(rows[3]) == 80)
                self.assert_cells(terminal, 1, HEADING, foreground, background, bold)
                self.assertEqual(prompt_row(rows), "", "the key that ended the title is not kept")

                terminal.run("quit")
                terminal.wait_for_row(25, CLOSING_ROW)
                self.assert_cells(terminal, 25, CLOSING_ROW, foreground, background, bold)
                terminal.type("x")
                self.assertEqual(run.wait_for_exit(), 0)
                self.assertEqual(run.shell_rows[0], run.command_line, "the shell's screen is back as it was")
                self.assert_shell_works(terminal, run)

    def test_typed_keys_in_the_game_s_colours_in_each_kind_of_terminal_beside_the_surround(self):
        # In a larger window the surround, light grey on black, is drawn last.
        for term, foreground, background, _, bold in self.cases:
            with self.subTest(term=term):
                terminal, _ = self.start_at_the_first_prompt(term=term, columns=100, rows=30)
                for typed in ("l", "lo", "loo"):
                    terminal.type(typed[-1])
                    self.wait_for_prompt(terminal, typed)
                terminal.press("BSpace")
                self.wait_for_prompt(terminal, "lo")
                terminal.type("ok")
                rows = self.wait_for_prompt(terminal, "look")
                prompt = next(number for number, row in enumerate(rows, 1) if row.startswith("> "))
                self.assert_cells(terminal, prompt, "> look", foreground, background, bold)
                terminal.press("Enter")
                terminal.wait_for_text("PRESS ANY KEY")

    def test_the_surround_fills_every_cell_beside_and_below_the_game_in_a_larger_window(self):
        # Light grey on black, the colours of a console at rest. tmux reports
        # the colours only of cells written, not of those an erase cleared:
        # on these terminal types, which cannot erase in a colour (no bce),
        # ncurses writes every blank.
        for term, light_grey, black in (("tmux-256color", 248, 16), ("screen", 7, 0)):
            with self.subTest(term=term):
                terminal, _ = self.start_at_the_first_prompt(term=term, columns=100, rows=30)
                rows = terminal.coloured_rows(whole=True)
                self.assertEqual([len(row) for row in rows], [100] * 30, "cells in each row")
                for number, row in enumerate(rows, 1):
                    first = 0 if number > 25 else 80
                    for column, cell in enumerate(row[first:], first + 1):
                        self.assertEqual((cell.character, cell.foreground, cell.background, cell.bold),
                                         (" ", light_grey, black, False), f"row {number}, column {column}")

    def test_a_key_typed_in_the_usual_colours_sends_the_terminal_that_key_alone(self):
        # As a terminal's own echo would: the characters typed, and for
        # Backspace the step back (cub1, ^H on these), a blank and the step
        # back again. Where the terminal has the game's colours (or none), an
        # update leaves it in them, so nothing else need be sent.
        for term in ("xterm-256color", "hollowmere-16color", "xterm-mono"):
            with self.subTest(term=term):
                terminal, _ = self.start_at_the_first_prompt(term=term)
                keys = [("a letter", lambda: terminal.type("h"), "h", b"h"),
                        ("a paste", lambda: terminal.type("elp"), "help", b"elp"),
                        ("Backspace", lambda: terminal.press("BSpace"), "hel", b"\x08 \x08")]
                for name, typing, shown, expected in keys:
                    with terminal.output_sent() as sent:
                        typing()
                        self.wait_for_prompt(terminal, shown)
                    self.assertEqual(bytes(sent), expected, f"the bytes sent for {name}")

    def test_the_ending_in_yellow_after_keys_typed_ahead_in_each_kind_of_terminal(self):
        *to_the_ending, ending_pause, closing_row_key = WALKTHROUGH
        for term, _, background, yellow, bold in self.cases:
            with self.subTest(term=term):
                terminal = self.start(term=term)
                run = Run(terminal)
                self.wait_for_title(terminal)
                # Everything typed at once: each pause and each prompt takes its own keys.
                terminal.type("".join(to_the_ending))
                rows = terminal.wait_for_text("Thank you for playing")
                thanks = next(number for number, row in enumerate(rows, 1)
                              if row.startswith("Thank you for playing"))
                self.assert_cells(terminal, thanks, rows[thanks - 1], yellow, background, bold)
                terminal.type(ending_pause)  # the ending's own pause, then the closing row
                terminal.wait_for_row(25, CLOSING_ROW)
                self.assert_cells(terminal, 25, CLOSING_ROW, yellow, background, bold)
                terminal.type(closing_row_key)
                self.assertEqual(run.wait_for_exit(), 0)


class Keys(TerminalTestCase):
    def test_editing_keys_extended_keys_and_what_never_enters_the_line(self):
        terminal = self.start()
        run = Run(terminal)
        terminal.wait_for_row(1, TITLE)
        wait_for_cursor(terminal, "hidden", "at a pause")
        terminal.press("F1")  # an extended key ends a pause...
        rows = self.wait_for_turn(terminal)
        prompt = next(number for number, row in enumerate(rows) if row == ">")
        wait_for_cursor(terminal, f"at 2,{prompt}", "while a command is typed")
        # One key sends only what changed: no full redraw, which flickers on a slow link.
        with terminal.output_sent() as sent:
            terminal.type("h")
            self.wait_for_prompt(terminal, "h")
        self.assertEqual(bytes(sent), b"h", "bytes sent for one typed key")
        terminal.press("BSpace")
        # ...and is never part of the line. Backspace comes as DEL (BSpace) and as BS (C-h).
        terminal.type("hex")
        terminal.press("BSpace", "l", "z", "C-h", "p", "Up", "Home", "F1", "Left", "PageUp", "DC", "F12",
                       "End", "Tab", "x")
        self.wait_for_prompt(terminal, "help    x")
        # Esc alone and a control key are drawn as the PC's glyphs, never sent raw;
        # a non-ASCII character is one key.
        terminal.press("Escape")
        self.wait_for_prompt(terminal, "help    x\u2190")
        terminal.press("C-a")
        terminal.type("\u00e9")
        self.wait_for_prompt(terminal, "help    x\u2190\u263a\u00e9")
        # Paste brackets, focus reports and mouse reports in both forms (from a
        # terminal another program left reporting): only the pasted text arrives.
        terminal.send_bytes(b"\x1b[200~ab\x1b[201~\x1b[I\x1b[O\x1b[M !!\x1b[<0;10;5M\x1b[<0;10;5m")
        self.wait_for_prompt(terminal, "help    x\u2190\u263a\u00e9ab")
        terminal.press(*["BSpace"] * 10)
        self.wait_for_prompt(terminal, "help")
        terminal.press("Enter")
        terminal.wait_for_text("PRESS ANY KEY")
        wait_for_cursor(terminal, "hidden", "at a pause")
        terminal.press("Home")
        rows = self.wait_for_turn(terminal)
        self.assertEqual(prompt_row(rows), "")
        terminal.run("quit")
        terminal.wait_for_row(25, CLOSING_ROW)
        terminal.press("Down")
        self.assertEqual(run.wait_for_exit(), 0)

    def test_a_typed_line_wrapped_and_rubbed_back_and_the_screen_after_it(self):
        terminal, run = self.start_at_the_first_prompt()
        turn = self.wait_for_turn(terminal)
        prompt = turn.index(">")
        # "> " and 78 characters fill the row to its last column; the next wraps.
        line = "walk" + "w" * 74
        terminal.type(line)
        self.wait_for_prompt(terminal, line)
        terminal.type("xy")
        rows = terminal.wait_for(lambda rows: rows[prompt + 1] == "xy", "the line wrapped onto the next row")
        self.assertEqual(rows[prompt], "> " + line)
        for _ in range(3):
            terminal.press("BSpace")
        rows = terminal.wait_for(lambda rows: rows[prompt + 1] == "" and rows[prompt] == "> " + line[:-1],
                                 "the line rubbed back across the wrap")
        terminal.type("s")
        rows = self.wait_for_prompt(terminal, line[:-1] + "s")
        self.assertEqual(rows[:prompt], turn[:prompt], "the rows above the prompt")
        self.assertEqual(rows[prompt + 1:], [""] * (len(rows) - prompt - 1), "the rows below it")
        # An ignored command: the same screen again, with nothing left of the line.
        terminal.press("Enter")
        terminal.wait_for(lambda rows: rows == turn, "the turn's screen again, as it was")
        os.kill(run.pid, signal.SIGTERM)
        self.assertEqual(run.wait_for_exit(), 128 + signal.SIGTERM)

    def test_characters_two_columns_wide_take_one_cell_each(self):
        # A terminal draws such a character (and an emoji) over two columns,
        # which would push the rest of the row out of the game's cells: each
        # is drawn as the replacement character, so the line still wraps after
        # 78 of them, at the window's edge.
        terminal, _ = self.start_at_the_first_prompt()
        turn = self.wait_for_turn(terminal)
        prompt = turn.index(">")
        terminal.type("\u6f22" * 77 + "\U0001F47B")
        rows = self.wait_for_prompt(terminal, "\ufffd" * 78)
        self.assertEqual(rows[prompt + 1], "", "the row below the prompt")
        wait_for_cursor(terminal, f"at 79,{prompt}", "on the last column, after 78 characters")
        terminal.type("\u6f22")
        rows = terminal.wait_for(lambda rows: rows[prompt + 1] == "\ufffd", "the line wrapped onto the next row")
        self.assertEqual(rows[prompt], "> " + "\ufffd" * 78)
        wait_for_cursor(terminal, f"at 1,{prompt + 1}", "after the wrap")

    def test_the_terminal_s_meta_mode_is_left_alone(self):
        # xterm's meta mode would make Alt-x come as one 8-bit character, in
        # the game and after it.
        terminal = self.start()
        with terminal.output_sent() as sent:
            run = Run(terminal)
            self.wait_for_title(terminal)
            terminal.type("x")
            self.wait_for_turn(terminal)
        self.assertNotIn(b"\x1b[?1034h", sent)
        os.kill(run.pid, signal.SIGTERM)
        self.assertEqual(run.wait_for_exit(), 128 + signal.SIGTERM)

    def test_the_last_key_of_each_range_and_table(self):
        terminal = self.start()
        run = Run(terminal)
        self.wait_for_title(terminal)
        # F10, the last of the function keys in a row, and F12, the last of
        # the other extended keys, each end a pause.
        terminal.press("F10")
        self.wait_for_turn(terminal)
        terminal.run("look")
        terminal.wait_for_text("PRESS ANY KEY")
        terminal.press("F12")
        self.wait_for_turn(terminal)
        # The first and the last of the sequences taught to ncurses (vt220's
        # F1 and F4) type nothing; the C1 controls, at both ends, are drawn as
        # the replacement character and never sent as controls.
        terminal.send_bytes(b"\x1b[11~\x1b[14~\xc2\x80\xc2\x9fa")
        self.wait_for_prompt(terminal, "\ufffd\ufffda")
        os.kill(run.pid, signal.SIGTERM)
        self.assertEqual(run.wait_for_exit(), 128 + signal.SIGTERM)

    def test_control_keys_show_as_question_marks_outside_utf8(self):
        terminal, run = self.start_at_the_first_prompt(locale="C")
        terminal.press("Escape")
        terminal.press("C-a", "C-s", "C-v", "a")
        self.wait_for_prompt(terminal, "????a")
        os.kill(run.pid, signal.SIGTERM)
        self.assertEqual(run.wait_for_exit(), 128 + signal.SIGTERM)


class KeysInAnyLocale(TerminalTestCase):
    # What the player sends, and what it shows between an "a" typed before it
    # and a "b" after, with LC_ALL=C and with C.UTF-8: a key the locale cannot
    # show is one replacement key ("?" outside UTF-8), never a freeze, and a
    # sequence that is no key of the game's is dropped whole, never typed.
    cases = [
        ("\u00e9", lambda terminal: terminal.type("\u00e9"), "?", "\u00e9"),
        ("a lone byte 0xC3, then ASCII", lambda terminal: terminal.send_bytes(b"\xc3"), "?", "\ufffd"),
        ("a character two columns wide", lambda terminal: terminal.type("\u6f22"), "?", "\ufffd"),
        ("an emoji two columns wide", lambda terminal: terminal.type("\U0001F47B"), "?", "\ufffd"),
        ("a combining accent, of no column", lambda terminal: terminal.type("\u0301"), "?", "\ufffd"),
        ("ESC [ 99 ~", lambda terminal: terminal.send_bytes(b"\x1b[99~"), "", ""),
        ("a device-attributes reply", lambda terminal: terminal.send_bytes(b"\x1b[?1;2c"), "", ""),
        ("a cursor-position reply", lambda terminal: terminal.send_bytes(b"\x1b[12;40R"), "", ""),
        ("a colour reply", lambda terminal: terminal.send_bytes(b"\x1b]11;rgb:0000/0000/aaaa\x1b\\"), "", ""),
        ("ESC [ 97 ; 5 u", lambda terminal: terminal.send_bytes(b"\x1b[97;5u"), "", ""),
        ("Alt-x", lambda terminal: terminal.press("M-x"), "", ""),
        ("Shift-Up", lambda terminal: terminal.press("S-Up"), "", ""),
        ("keypad 7", lambda terminal: terminal.press("KP7"), "7", "7"),
    ]

    def test_each_key_shows_as_expected_and_the_game_goes_on(self):
        for locale, shown_at in (("C", 2), ("C.UTF-8", 3)):
            for case in self.cases:
                with self.subTest(locale=locale, key=case[0]):
                    terminal, _ = self.start_at_the_first_prompt(term="tmux-256color", locale=locale)
                    terminal.type("a")
                    self.wait_for_prompt(terminal, "a")
                    case[1](terminal)
                    terminal.type("b")
                    self.wait_for_prompt(terminal, "a" + case[shown_at] + "b")
                    terminal.press("Enter")
                    self.wait_for_turn(terminal)
                    terminal.run("look")
                    terminal.wait_for_text("PRESS ANY KEY...")

    def test_keypad_enter_ends_the_command_in_each_terminal_type(self):
        # Those whose keypad the game turns on: tmux's and screen's terminfo
        # name no sequence for keypad Enter, xterm's does.
        for term in ("tmux-256color", "screen", "xterm-256color"):
            with self.subTest(term=term):
                terminal, _ = self.start_at_the_first_prompt(term=term)
                terminal.type("look")
                self.wait_for_prompt(terminal, "look")
                terminal.press("KPEnter")
                terminal.wait_for_text("PRESS ANY KEY...")


class AwkwardStarts(TerminalTestCase):
    def test_a_terminal_left_non_blocking_by_the_parent(self):
        terminal = self.start()
        wrapper = terminal.path("non-blocking")
        with open(wrapper, "w") as file:
            file.write("import fcntl, os, sys\n"
                       "fcntl.fcntl(0, fcntl.F_SETFL, fcntl.fcntl(0, fcntl.F_GETFL) | os.O_NONBLOCK)\n"
                       "os.execvp(sys.argv[1], sys.argv[1:])\n")
        run = Run(terminal, environment=f"{sys.executable} {wrapper}")
        self.wait_for_title(terminal)
        terminal.type("x")
        self.wait_for_turn(terminal)
        # Half a character, and nothing after it: one replacement key once
        # the escape delay has passed, as in a blocking terminal.
        terminal.send_bytes(b"\xc3")
        self.wait_for_prompt(terminal, "\ufffd")
        terminal.press("BSpace")
        terminal.run("look")
        terminal.wait_for_text("PRESS ANY KEY...")
        terminal.type("x")
        terminal.run("quit")
        terminal.wait_for_row(25, CLOSING_ROW)
        terminal.type("x")
        self.assertEqual(run.wait_for_exit(), 0)

    def test_the_window_size_is_the_terminals_whatever_the_environment_says(self):
        # COLUMNS and LINES exported, the window's real size, what shows.
        cases = [
            ("COLUMNS=40 LINES=10", (80, 25), TITLE),
            ("COLUMNS=100 LINES=30", (60, 20), "Please make the window at least 80x24."),
        ]
        for environment, (columns, rows), first_row in cases:
            with self.subTest(environment=environment, window=f"{columns}x{rows}"):
                terminal = self.start(columns=columns, rows=rows)
                Run(terminal, environment=environment)
                terminal.wait_for_row(1, first_row)


class WindowSizes(TerminalTestCase):
    def test_80x24_too_small_and_larger_windows_with_resizes_mid_command(self):
        terminal, run = self.start_at_the_first_prompt()
        terminal.type("he")
        self.wait_for_prompt(terminal, "he")
        # 80x24 while the cursor is above row 25: rows 1 to 24.
        terminal.resize(80, 24)
        rows = terminal.wait_for(lambda rows: len(rows) == 24 and rows[0] == HEADING and prompt_row(rows) == "he",
                                 "rows 1 to 24 with the half-typed command")
        terminal.type("lp\r")
        terminal.wait_for_text("PRESS ANY KEY")
        terminal.type("x")
        terminal.wait_for_row(1, HEADING)
        # Too small: a notice, and what is typed meanwhile waits.
        terminal.resize(50, 10)
        terminal.wait_for_text("Please make the window at least 80x24.")
        terminal.type("quit\r")
        # Back to 80x24 with the closing row in use: rows 2 to 25.
        terminal.resize(80, 24)
        rows = terminal.wait_for_row(24, CLOSING_ROW)
        self.assertTrue(rows[2].startswith("*---"), "the frame row, row 4 of the game, on the window's row 3")
        # Larger: the whole screen in the top-left corner.
        terminal.resize(100, 30)
        rows = terminal.wait_for(lambda rows: len(rows) == 30 and rows[24] == CLOSING_ROW and rows[0] == HEADING,
                                 "all 25 rows in the top-left corner")
        self.assertEqual(rows[25:], [""] * 5)
        self.assertTrue(all(len(row) <= 80 for row in rows))
        terminal.type("x")
        self.assertEqual(run.wait_for_exit(), 0)
        self.assert_shell_works(terminal, run)


class WaysOut(TerminalTestCase):
    # How the run is ended, and the exit status the shell sees.
    cases = [
        ("Ctrl-C", "C-c", 128 + signal.SIGINT),
        ("SIGINT", signal.SIGINT, 128 + signal.SIGINT),
        ("SIGTERM", signal.SIGTERM, 128 + signal.SIGTERM),
        ("SIGHUP", signal.SIGHUP, 128 + signal.SIGHUP),
        ("SIGQUIT", signal.SIGQUIT, 128 + signal.SIGQUIT),
        ("a crash", signal.SIGSEGV, 128 + signal.SIGSEGV),
        ("an abort", signal.SIGABRT, 128 + signal.SIGABRT),
        # Every other signal that ends a process by default.
        ("SIGUSR1", signal.SIGUSR1, 128 + signal.SIGUSR1),
        ("SIGUSR2", signal.SIGUSR2, 128 + signal.SIGUSR2),
        ("SIGALRM", signal.SIGALRM, 128 + signal.SIGALRM),
        ("SIGVTALRM", signal.SIGVTALRM, 128 + signal.SIGVTALRM),
        ("SIGPIPE", signal.SIGPIPE, 128 + signal.SIGPIPE),
        ("SIGXCPU", signal.SIGXCPU, 128 + signal.SIGXCPU),
        ("SIGXFSZ", signal.SIGXFSZ, 128 + signal.SIGXFSZ),
        ("SIGSYS", signal.SIGSYS, 128 + signal.SIGSYS),
        ("a real-time signal", signal.SIGRTMIN + 1, 128 + signal.SIGRTMIN + 1),
    ]

    def test_each_ends_at_once_with_the_terminal_as_it_was(self):
        for name, how, status in self.cases:
            with self.subTest(name):
                terminal, run = self.start_at_the_first_prompt()
                terminal.type("hel")  # in the middle of a command, with the cursor shown
                self.wait_for_prompt(terminal, "hel")
                if isinstance(how, str):
                    terminal.press(how)
                else:
                    os.kill(run.pid, how)
                self.assertEqual(run.wait_for_exit(), status)
                self.assertEqual(run.shell_rows[0], run.command_line, "the shell's screen is back")
                self.assert_shell_works(terminal, run)

    def test_one_ctrl_c_stops_a_shell_loop_of_games(self):
        terminal = self.start()
        with open(terminal.path("loop"), "w") as file:
            file.write(f"bash -c 'for i in 1 2 3; do \"$0\"; done; echo loop-finished' {GAME}\n")
        terminal.run(f". {terminal.path('loop')}")
        self.wait_for_title(terminal)
        terminal.press("C-c")
        # Not the next game's title: the shell's prompt.
        terminal.wait_for(lambda rows: last_row(rows) == "$", "the shell's prompt after one Ctrl-C")
        terminal.run('echo "loop-exit=$?"')
        rows = terminal.wait_for(lambda rows: any(re.fullmatch(r"loop-exit=\d+", row) for row in rows),
                                 "the loop's exit status")
        self.assertIn(f"loop-exit={128 + signal.SIGINT}", rows)
        self.assertNotIn("loop-finished", rows)

    def test_kill_ends_a_game_stopped_with_ctrl_z(self):
        terminal, run = self.start_at_the_first_prompt()
        terminal.type("hel")
        self.wait_for_prompt(terminal, "hel")
        terminal.press("C-z")
        self.assertEqual(run.wait_for_exit(), 128 + signal.SIGTSTP)
        # kill continues the stopped game to deliver SIGTERM; it ends without
        # drawing over the shell or stopping again to write to the terminal.
        terminal.run("kill %1")
        wait_until(lambda: not process_alive(run.pid), "the game to end",
                   explain=lambda: f"; it is still there, {process_state(run.pid)}")
        # The shell may not have collected the ended game yet, and then still
        # lists it as stopped; the kernel knows how it ended.
        ended_by = killed_by(run.pid)
        terminal.run("jobs -l; echo listed")
        rows = terminal.wait_for(lambda rows: "listed" in rows, "the shell's jobs", joined=True)
        if ended_by is None:
            self.assertTrue(any(re.search(r"\bTerminated\b", row) for row in rows),
                            "the job ended by SIGTERM:\n" + "\n".join(rows))
        else:
            self.assertEqual(ended_by, signal.SIGTERM)
        self.assertFalse(any(row.startswith(HEADING) for row in rows), "the game's screen over the shell's")
        self.assert_shell_works(terminal, run)

    def test_bg_stops_the_game_again_and_fg_brings_it_back(self):
        terminal, run = self.start_at_the_first_prompt()
        terminal.type("hel")
        screen = self.wait_for_prompt(terminal, "hel")
        terminal.press("C-z")
        self.assertEqual(run.wait_for_exit(), 128 + signal.SIGTSTP)
        # In the background it needs the terminal, so it stops as a job that
        # would write to it does, leaving the shell's screen as it is.
        terminal.run("bg; until jobs -l | grep -q 'tty output'; do sleep 0.02; done; echo stopped-again")
        rows = terminal.wait_for(lambda rows: "stopped-again" in rows, "the game stopped again")
        self.assertFalse(any(row.startswith(HEADING) for row in rows), "the game's screen over the shell's")
        terminal.run("fg")
        terminal.wait_for(lambda rows: rows == screen, "the screen exactly as it was")
        terminal.type("p\r")
        terminal.wait_for_text("PRESS ANY KEY")

    def test_the_terminal_vanishing_ends_the_game(self):
        terminal = self.start()
        run = Run(terminal)
        terminal.wait_for_row(1, TITLE)
        terminal.tmux("kill-server")
        wait_until(lambda: not process_alive(run.pid), "the game to end after its terminal has gone")

    def test_ctrl_z_suspends_and_fg_brings_back_the_same_screen(self):
        terminal, run = self.start_at_the_first_prompt()
        terminal.type("hel")
        screen = self.wait_for_prompt(terminal, "hel")
        terminal.press("C-z")
        # The shell goes on with its command line, which reads the modes.
        self.assertEqual(run.wait_for_exit(), 128 + signal.SIGTSTP)
        self.assertEqual(run.modes("after"), run.modes("before"), "stty -g while the game is stopped")
        with terminal.output_sent() as sent:
            terminal.run("fg")
            terminal.wait_for(lambda rows: rows == screen, "the screen exactly as it was")
            terminal.type("p")
            self.wait_for_prompt(terminal, "help")  # the resume has been handled by now
        self.assertEqual(sent.count(b"\x1b[2J"), 1, "screens cleared and repainted on the way back")
        terminal.type("\r")
        terminal.wait_for_text("PRESS ANY KEY")
        terminal.type("x")
        terminal.run("quit")
        terminal.wait_for_row(25, CLOSING_ROW)
        terminal.type("x")
        terminal.wait_for(lambda rows: "$ fg" in rows and [row for row in rows if row][-1] == "$",
                          "the shell's prompt after the game")
        terminal.run(f"stty -g > {terminal.directory}/after; echo done-$((6*7))")
        terminal.wait_for_text("done-42")
        self.assertEqual(run.modes("after"), run.modes("before"), "stty -g after the game")


class UnknownTerminal(TerminalTestCase):
    # TERM, and the problem the one line of error names.
    cases = [
        ("no-such-terminal", "hollowmere: the terminal type 'no-such-terminal' is not known to terminfo"),
        ("hollowmere-printer", "hollowmere: the terminal type 'hollowmere-printer' cannot move the cursor"),
    ]

    def test_a_terminal_the_game_cannot_use_gives_a_one_line_error(self):
        for term, error in self.cases:
            with self.subTest(term=term):
                terminal = self.start()
                run = Run(terminal, environment=f"TERM={term}")
                status = run.wait_for_exit()
                self.assertNotEqual(status, 0)
                self.assertEqual(run.shell_rows[:3], [run.command_line, error, "$"])
                self.assertEqual(run.modes("after"), run.modes("before"))


def cursor(terminal):
    """The pane's cursor: "hidden" or "at X,Y" (from 0)."""
    flag, x, y = terminal.tmux("display", "-p", "-t", "game", "#{cursor_flag} #{cursor_x} #{cursor_y}").split()
    return f"at {x},{y}" if flag == "1" else "hidden"


def wait_for_cursor(terminal, expected, when):
    """Waits until the pane's cursor is "hidden" or "at X,Y" (from 0)."""
    wait_until(lambda: cursor(terminal) == expected, f"the cursor {when} to be {expected}",
               explain=lambda: f"; it is {cursor(terminal)}")


if __name__ == "__main__":
    GAME = os.path.abspath(sys.argv.pop(1))
    unittest.main()
