#include "frontends/terminal/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

#include "frontends/terminal/signal_watch.h"

namespace hollowmere {

namespace {

// Long enough for the rest of an arrow key's sequence to arrive, even over
// SSH; short enough that a lone Esc feels immediate.
constexpr int escape_delay_ms = 25;

// One read takes a whole burst of typing, a paste or a report.
constexpr std::size_t read_size = 4096;

}  // namespace

TerminalInput::TerminalInput(int input, SignalWatch& signals, TerminalKeyDecoder keys)
    : input_(input), signals_(signals), keys_(std::move(keys)) {}

std::optional<Key> TerminalInput::next_key() {
  while (!gone_) {
    while (const auto decoded = keys_.next())
      if (decoded->key) return decoded->key;
    if (!more_input_may_wait_) break;
    more_input_may_wait_ = false;
    if (!input_waiting()) break;
    read_more();
  }
  return std::nullopt;
}

void TerminalInput::read_more() {
  std::array<char, read_size> bytes;
  const ssize_t count = read(input_, bytes.data(), bytes.size());
  if (count > 0) {
    keys_.add_bytes({bytes.data(), static_cast<std::size_t>(count)});
    // A short read took all there was; a full one may have left more.
    more_input_may_wait_ = static_cast<std::size_t>(count) == bytes.size();
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
    // End of file, or a read that fails at once: the terminal has gone. A
    // terminal left non-blocking by whoever started the game only says
    // that nothing is there yet.
    gone_ = true;
  }
}

bool TerminalInput::input_waiting() const {
  pollfd input{input_, POLLIN, 0};
  return poll(&input, 1, 0) > 0 && (input.revents & POLLIN) != 0;
}

void TerminalInput::wait(bool reading) {
  pollfd watched[2] = {
      {input_, static_cast<short>(reading ? POLLIN : 0), 0},
      {signals_.wake_descriptor(), POLLIN, 0},
  };
  const bool completes_soon = reading && keys_.waits_for_more();
  const int ready = poll(watched, 2, completes_soon ? escape_delay_ms : -1);
  if (ready == 0) {
    keys_.time_out();
    return;
  }
  if (ready < 0) return;  // EINTR: the signal is in the pipe
  // The signals' flags tell what came; the pipe is only what woke the wait.
  if ((watched[1].revents & POLLIN) != 0) signals_.drain();
  if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    gone_ = true;
    return;
  }
  if ((watched[0].revents & POLLIN) != 0) read_more();
}

}  // namespace hollowmere
