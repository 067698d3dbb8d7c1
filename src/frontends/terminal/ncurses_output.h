#pragma once

#include <cstdio>

namespace hollowmere {

// Where ncurses writes: a descriptor of its own for the terminal on standard
// output, which can point at nowhere for a while. Through it ncurses is told
// of what the front end has already written to the terminal itself: it draws
// the same again where no one sees it.
class NcursesOutput {
 public:
  NcursesOutput();
  ~NcursesOutput();
  NcursesOutput(const NcursesOutput&) = delete;
  NcursesOutput& operator=(const NcursesOutput&) = delete;

  // The stream to hand to newterm.
  std::FILE* stream() const { return own_stream_ != nullptr ? own_stream_ : stdout; }

  bool can_mute() const { return nowhere_ >= 0; }
  // Sends what ncurses writes nowhere until unmute; false if it cannot.
  bool mute();
  void unmute();

 private:
  std::FILE* own_stream_ = nullptr;
  int nowhere_ = -1;
};

}  // namespace hollowmere
