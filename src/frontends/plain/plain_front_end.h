#pragma once

#include <optional>
#include <string>

#include "console/front_end.h"
#include "frontends/plain/plain_key_decoder.h"
#include "frontends/transcript/transcript.h"

namespace hollowmere {

// Plays through two plain byte streams, such as pipes, files or a dumb
// terminal: the keys are the bytes read, the screens are written as a
// session log. No escape sequence is ever written.
//
// Input comes a line at a time, as a player at a line-buffered terminal
// types it: the keys of one line, up to its Enter, are typed while the game
// waits; the next line only when it waits again. So every screen the game
// waits on is shown, and every line typed stands in the log after the
// screen it was typed at, however far ahead the input has been written. A
// pause (a screen that waits for a key, not for a line) takes a whole line:
// its Enter ends the pause, and the rest of it is only logged. When the
// input ends, the window is closed; so it is when the input cannot be read
// or the log cannot be written, and failure() then says why.
class PlainFrontEnd : public FrontEnd {
 public:
  PlainFrontEnd(int input, int output, bool echoes_typing);
  ~PlainFrontEnd() override;

  PlainFrontEnd(const PlainFrontEnd&) = delete;
  PlainFrontEnd& operator=(const PlainFrontEnd&) = delete;

  void present(const Screen& screen, Cursor cursor, const ScreenChanges& changed) override;
  KeyEvent next_key(KeyWait wait) override;
  void line_read(std::u32string_view line, LineEnd end) override;

  // Writes what is still to be written.
  void flush();
  // What went wrong with the input or the output, in a few words; nothing
  // when the run ended as it should.
  std::optional<std::string> failure() const { return failure_; }

 private:
  // The line that ends a pause, taken whole: its Enter, or the window
  // closed when the input ends first.
  KeyEvent line_at_pause();
  // Reads once, waiting if asked to; false when nothing could be read.
  bool read_more(KeyWait wait);
  void fail(const char* what, int error);

  int input_;
  int output_;
  Transcript transcript_;
  PlainKeyDecoder decoder_;
  bool line_begun_ = false;
  bool at_pause_ = false;  // the screen shown last waits for a key
  bool input_ended_ = false;
  std::optional<std::string> failure_;
};

}  // namespace hollowmere
