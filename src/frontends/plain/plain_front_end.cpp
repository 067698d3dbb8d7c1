#include "frontends/plain/plain_front_end.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace hollowmere {

PlainFrontEnd::PlainFrontEnd(int input, int output, bool echoes_typing)
    : input_(input), output_(output), transcript_(echoes_typing) {}

PlainFrontEnd::~PlainFrontEnd() { flush(); }

void PlainFrontEnd::present(const Screen& screen, Cursor cursor, const ScreenChanges&) {
  transcript_.show(screen, cursor);
  // The console shows its cursor only while a line is typed: a screen shown
  // without it waits for a key, at a pause.
  at_pause_ = !cursor.visible;
  flush();
}

void PlainFrontEnd::line_read(std::u32string_view line, LineEnd end) { transcript_.line_read(line, end); }

KeyEvent PlainFrontEnd::next_key(KeyWait wait) {
  if (failure_) return KeyEvent::closed();
  // The rest of the input belongs to later lines, typed only when the game
  // waits for them.
  if (!line_begun_ && wait == KeyWait::dont_block) return KeyEvent::none();
  if (!line_begun_ && at_pause_) return line_at_pause();
  line_begun_ = true;
  while (!decoder_.has_key()) {
    if (input_ended_) return KeyEvent::closed();
    if (!read_more(wait)) return failure_ ? KeyEvent::closed() : KeyEvent::none();
  }
  const Key key = *decoder_.next_key();
  if (key.character() == enter_key) line_begun_ = false;
  return KeyEvent::of(key);
}

KeyEvent PlainFrontEnd::line_at_pause() {
  // Typed a line at a time, a pause ends with the line's Enter, and
  // nothing of the line is typed into the next one: what came before the
  // Enter only goes into the log.
  for (;;) {
    while (!decoder_.has_key()) {
      if (input_ended_ || !read_more(KeyWait::block)) {
        transcript_.pause_line_ended(LineEnd::window_closed);
        return KeyEvent::closed();
      }
    }
    const Key key = *decoder_.next_key();
    if (key.character() == enter_key) {
      transcript_.pause_line_ended(LineEnd::enter);
      return KeyEvent::of(key);
    }
    transcript_.typed_at_pause(key.character());
  }
}

bool PlainFrontEnd::read_more(KeyWait wait) {
  // Whatever is still to be written must be seen before the wait.
  if (wait == KeyWait::block) flush();
  if (failure_) return false;
  std::array<char, 4096> bytes;
  for (;;) {
    // Waiting in poll rather than in read also waits on an input that was
    // left non-blocking.
    pollfd readable{input_, POLLIN, 0};
    const int ready = poll(&readable, 1, wait == KeyWait::block ? -1 : 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return false;
    const ssize_t count = ready < 0 ? -1 : read(input_, bytes.data(), bytes.size());
    if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (wait == KeyWait::dont_block) return false;
      continue;
    }
    if (count < 0) {
      // Trying again would only fail again, as fast as it can.
      fail("cannot read the game's input", errno);
      return false;
    }
    if (count == 0) {
      input_ended_ = true;
      decoder_.end_of_input();
    } else {
      decoder_.add_bytes({bytes.data(), static_cast<std::size_t>(count)});
    }
    return true;
  }
}

void PlainFrontEnd::flush() {
  if (failure_) return;
  const std::string text = transcript_.take_output();
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = write(output_, text.data() + written, text.size() - written);
    if (count > 0) {
      written += static_cast<std::size_t>(count);
    } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // An output left non-blocking: wait until it takes more.
      pollfd writable{output_, POLLOUT, 0};
      poll(&writable, 1, -1);
    } else if (count < 0 && errno != EINTR) {
      // Nobody will read the rest of the game: it ends here.
      fail("cannot write the game's output", errno);
      return;
    }
  }
}

void PlainFrontEnd::fail(const char* what, int error) {
  failure_ = std::string(what) + ": " + std::strerror(error);
}

}  // namespace hollowmere
