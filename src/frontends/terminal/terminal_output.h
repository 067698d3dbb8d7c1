#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace hollowmere {

class SignalWatch;

// The terminal as the game and ncurses write to it, through a file
// description of the game's own: opened anew, and blocking. The flags of
// the description the game was started with are its parent's too, and one
// left non-blocking would have ncurses, which retries at once a write the
// terminal cannot take yet, spin for as long as the terminal reads nothing.
//
// A terminal that stops reading (a stalled SSH client, a paused terminal)
// holds a write up until it reads again, and ncurses retries a write that
// a signal interrupts. So the first signal that ends the run cuts the way
// to the terminal off: every write from then on, the one held up included,
// fails at once, and the game goes on to its end. What the end puts back on
// the terminal then goes only as far as the terminal takes it at once.
//
// Through the same way ncurses is told of what the game has already
// written itself: it draws the same again where no one sees it.
//
// There is one per process, as the signal watch's handler cuts it off.
class TerminalOutput {
 public:
  TerminalOutput(SignalWatch& signals, int terminal);
  ~TerminalOutput();
  TerminalOutput(const TerminalOutput&) = delete;
  TerminalOutput& operator=(const TerminalOutput&) = delete;

  // The stream to hand to newterm: ncurses writes, and sets the terminal's
  // modes, through its descriptor.
  std::FILE* stream() const { return stream_; }
  // The terminal, for its modes.
  int terminal() const { return terminal_; }

  // Writes the bytes, waiting while the terminal cannot take them, unless
  // a signal ends the run. Gives how many were written.
  std::size_t write(std::string_view bytes);

  bool can_mute() const { return nowhere_ >= 0; }
  // Sends what ncurses writes nowhere until unmute; false if it cannot.
  bool mute();
  void unmute();

  // What ncurses writes while `writes` runs, kept from the terminal; the
  // modes it sets meanwhile are not set.
  std::string capture(const std::function<void()>& writes);
  // The last bytes of the run, written as write does; once a signal has
  // come to end the run, only as many as the terminal takes at once. From
  // then on ncurses writes nowhere.
  void write_last(std::string_view bytes);

 private:
  void point_at(int target);

  SignalWatch& signals_;
  int terminal_ = -1;
  std::FILE* stream_ = nullptr;
  int nowhere_ = -1;
  int refusing_ = -1;  // a descriptor that every write fails on
};

}  // namespace hollowmere
