/*
 * Gives ncurses a stream on its own duplicate of standard output, so that dup2 can switch that
 * descriptor to /dev/null and back while standard output itself stays on the terminal.
 */
#include "frontends/terminal/ncurses_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace hollowmere {

namespace {

bool point(int descriptor, int at) {
  while (dup2(at, descriptor) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace

NcursesOutput::NcursesOutput() {
  const int own = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  if (own < 0) return;  // then ncurses writes to standard output, never muted
  own_stream_ = fdopen(own, "w");
  if (own_stream_ == nullptr) {
    close(own);
    return;
  }
  nowhere_ = open("/dev/null", O_WRONLY | O_CLOEXEC);
}

NcursesOutput::~NcursesOutput() {
  if (own_stream_ != nullptr) std::fclose(own_stream_);
  if (nowhere_ >= 0) close(nowhere_);
}

bool NcursesOutput::mute() { return can_mute() && point(fileno(own_stream_), nowhere_); }

// Call only after mute has returned true: without a stream of its own there is no descriptor to
// point back.
void NcursesOutput::unmute() { point(fileno(own_stream_), STDOUT_FILENO); }

}  // namespace hollowmere
