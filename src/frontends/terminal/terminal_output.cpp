#include "frontends/terminal/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>

#include "frontends/terminal/signal_watch.h"

namespace hollowmere {

namespace {

// What the signal handler cuts off, and with what. Pointed elsewhere (nowhere,
// or at the bytes kept by capture), the way is left as it is: no write there
// waits for the terminal.
int way_to_terminal = -1;
int refusing_descriptor = -1;
volatile std::sig_atomic_t towards_terminal = 0;
volatile std::sig_atomic_t cut_off = 0;

void cut_off_the_terminal() {
  cut_off = 1;
  if (towards_terminal != 0) dup2(refusing_descriptor, way_to_terminal);
}

[[noreturn]] void fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// The terminal opened again, in a file description of its own; where it
// cannot be (no /proc, a terminal opened exclusively), a copy of the
// descriptor, which shares the flags of the one it came with.
int open_anew(int descriptor) {
  const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
  int opened = open(link.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (opened < 0) {
    if (const char* name = ttyname(descriptor)) opened = open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
  }
  if (opened < 0) opened = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  return opened;
}

void point(int descriptor, int at) {
  while (dup2(at, descriptor) < 0 && errno == EINTR) {
  }
}

// Writes until the bytes are gone or the descriptor fails; with `waiting`,
// through the times the terminal cannot take more.
std::size_t write_to(int descriptor, std::string_view bytes, bool waiting) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t written = ::write(descriptor, bytes.data() + sent, bytes.size() - sent);
    if (written > 0) {
      sent += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      // A signal: if it ends the run, the descriptor is cut off by now.
    } else if (written < 0 && errno == EAGAIN && waiting) {
      // Only on a terminal that could not be opened again.
      pollfd output{descriptor, POLLOUT, 0};
      poll(&output, 1, -1);
    } else {
      break;  // cut off, or the terminal has gone, which the wait for keys will see
    }
  }
  return sent;
}

}  // namespace

TerminalOutput::TerminalOutput(SignalWatch& signals, int terminal) : signals_(signals) {
  terminal_ = open_anew(terminal);
  if (terminal_ < 0) fail("cannot open the terminal");
  const int written = fcntl(terminal_, F_DUPFD_CLOEXEC, 0);
  if (written < 0) fail("cannot open the terminal");
  stream_ = fdopen(written, "w");
  if (stream_ == nullptr) {
    close(written);
    close(terminal_);
    fail("cannot open the terminal");
  }
  // The reading end of a pipe, which no write can go to.
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) == 0) {
    close(pipe_ends[1]);
    refusing_ = pipe_ends[0];
  }
  nowhere_ = open("/dev/null", O_WRONLY | O_CLOEXEC);
  way_to_terminal = written;
  refusing_descriptor = refusing_;
  towards_terminal = 1;
  cut_off = 0;
  if (refusing_ >= 0) signals_.call_when_ending(cut_off_the_terminal);
}

TerminalOutput::~TerminalOutput() {
  signals_.call_when_ending(nullptr);
  way_to_terminal = refusing_descriptor = -1;
  std::fclose(stream_);
  close(terminal_);
  if (nowhere_ >= 0) close(nowhere_);
  if (refusing_ >= 0) close(refusing_);
}

// Once cut off, the way to the terminal stays cut off, whenever the signal
// came: each flag is set on the side of the pointing that keeps it so.
void TerminalOutput::point_at(int target) {
  if (target != terminal_) {
    towards_terminal = 0;
    point(fileno(stream_), target);
    return;
  }
  point(fileno(stream_), terminal_);
  towards_terminal = 1;
  if (cut_off != 0) point(fileno(stream_), refusing_);
}

std::size_t TerminalOutput::write(std::string_view bytes) { return write_to(fileno(stream_), bytes, true); }

bool TerminalOutput::mute() {
  if (!can_mute()) return false;
  point_at(nowhere_);
  return true;
}

void TerminalOutput::unmute() { point_at(terminal_); }

std::string TerminalOutput::capture(const std::function<void()>& writes) {
  const int kept = memfd_create("hollowmere-captured", MFD_CLOEXEC);
  if (kept < 0) {
    writes();  // then they go to the terminal as they are written
    return {};
  }
  point_at(kept);
  writes();
  point_at(terminal_);
  std::string bytes;
  char buffer[512];
  off_t offset = 0;
  for (ssize_t count; (count = pread(kept, buffer, sizeof buffer, offset)) > 0; offset += count)
    bytes.append(buffer, static_cast<std::size_t>(count));
  close(kept);
  return bytes;
}

void TerminalOutput::write_last(std::string_view bytes) {
  point_at(terminal_);
  const std::size_t sent = write(bytes);
  if (sent < bytes.size() && cut_off != 0) {
    // The stream is cut off, but the terminal may still take a little. The
    // flags go back as they were: where the terminal could not be opened
    // again, they are the parent's too.
    const int flags = fcntl(terminal_, F_GETFL);
    if (flags >= 0 && fcntl(terminal_, F_SETFL, flags | O_NONBLOCK) == 0) {
      write_to(terminal_, bytes.substr(sent), false);
      fcntl(terminal_, F_SETFL, flags);
    }
  }
  if (refusing_ >= 0) point_at(refusing_);
}

}  // namespace hollowmere
