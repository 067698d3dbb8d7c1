#pragma once

#include <curses.h>

#include <optional>

#include "console/key.h"

namespace hollowmere {

// The game's key for what ncurses' get_wch returned (its status and code),
// or nothing when it is not a key press the game knows (a resize, a mouse
// report, paste brackets, an unknown function key).
std::optional<Key> translate_key(int status, wint_t code);

// Teaches ncurses the reports some terminals send on their own (paste
// brackets, focus changes), so they arrive as one code that translate_key
// drops instead of as characters that would end up in the line, and the
// common sequences of the keys the game knows that a mistaken TERM lacks.
void define_extra_key_sequences();

// The two forms of mouse report a terminal may send: the classic one
// ("\033[M" and three bytes) and the SGR one ("\033[<", numbers, M or m).
enum class MouseReport { classic, sgr };

// Whether get_wch's answer is the start of a mouse report. The game never
// asks for them, but another program may have left the terminal reporting.
std::optional<MouseReport> mouse_report_start(int status, wint_t code);

// Reads and drops the body of a mouse report whose start has been read,
// which would otherwise arrive as text. waiting_ms bounds the wait for each
// of its bytes.
void discard_mouse_report(MouseReport form, int waiting_ms);

}  // namespace hollowmere
