#include "frontends/terminal/terminal_front_end.h"

#include <langinfo.h>
#include <unistd.h>

#include <cstring>

#include "frontends/terminal/terminfo_keys.h"

namespace hollowmere {

namespace {

// The keys come in the locale's encoding, as the terminal's terminfo entry
// names them; outside UTF-8 the game reads ASCII alone.
TerminalKeyDecoder key_decoder() {
  const bool utf8_locale = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  return TerminalKeyDecoder(
      utf8_locale ? TerminalKeyDecoder::Encoding::utf8 : TerminalKeyDecoder::Encoding::ascii,
      terminfo_key_sequences());
}

}  // namespace

TerminalFrontEnd::TerminalFrontEnd()
    : terminal_(signals_),
      display_(terminal_),
      input_(STDIN_FILENO, signals_, key_decoder()),
      job_control_(signals_, *this) {}

void TerminalFrontEnd::present(const Screen& screen, Cursor cursor, const ScreenChanges& changed) {
  // While the shell has the terminal, the screen waits for the game's return.
  display_.present(screen, cursor, changed, !job_control_.terminal_handed_back());
}

KeyEvent TerminalFrontEnd::next_key(KeyWait wait) {
  for (;;) {
    if (!job_control_.handle_signals() || input_.gone()) return KeyEvent::closed();
    if (reads_keys()) {
      if (const auto key = input_.next_key()) return KeyEvent::of(*key);
      if (input_.gone()) continue;
    }
    if (wait == KeyWait::dont_block) return KeyEvent::none();
    input_.wait(reads_keys());
  }
}

bool TerminalFrontEnd::reads_keys() const { return display_.fits() && !job_control_.terminal_handed_back(); }

void TerminalFrontEnd::hand_back_terminal() {
  display_.settle();
  terminal_.hand_back();
}

void TerminalFrontEnd::take_back_terminal() {
  terminal_.take_back();
  display_.redraw_in_window_size();
}

void TerminalFrontEnd::follow_window_size() { display_.redraw_in_window_size(); }

bool TerminalFrontEnd::in_foreground() const {
  // A terminal that cannot say (one that is not the session's) has no
  // shell to take it back.
  const pid_t foreground = tcgetpgrp(STDIN_FILENO);
  return foreground < 0 || foreground == getpgrp();
}

void TerminalFrontEnd::stop_process(int stop_signal) { signals_.stop_process(stop_signal); }

}  // namespace hollowmere
