#pragma once

#include <optional>

#include "console/key.h"
#include "frontends/terminal_keys/terminal_key_decoder.h"

namespace hollowmere {

class SignalWatch;

// The keys from the terminal: its bytes read as they come and decoded, the
// wait for them (without using the processor), and the escape delay within
// which the rest of a sequence must come. A terminal that has gone (a
// hang-up, the end of its input, a read that fails) is gone for good.
class TerminalInput {
 public:
  // `input` is the terminal; the wait ends too when the signals wake it.
  TerminalInput(int input, SignalWatch& signals, TerminalKeyDecoder keys);

  // The next key of those read, reading again first if the last read may
  // have left more waiting; nothing once the terminal has gone.
  std::optional<Key> next_key();
  // Blocks until the terminal has input, a signal comes or the terminal
  // goes; after the start of a sequence or a character, only for the escape
  // delay. Without `reading` (the window is too small to play in, or the
  // shell has the terminal) typed keys stay unread in the terminal.
  void wait(bool reading);
  bool gone() const { return gone_; }

 private:
  // One read of what the terminal has; call it when poll says it has some.
  void read_more();
  bool input_waiting() const;

  int input_;
  SignalWatch& signals_;
  TerminalKeyDecoder keys_;
  bool more_input_may_wait_ = false;  // the last read filled its buffer
  bool gone_ = false;
};

}  // namespace hollowmere
