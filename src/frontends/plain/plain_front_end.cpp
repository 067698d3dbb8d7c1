#include "frontends/plain/plain_front_end.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

namespace hollowmere {

PlainFrontEnd::PlainFrontEnd(int input, int output, bool echoes_typing)
    : input_(input), output_(output), transcript_(echoes_typing) {}

PlainFrontEnd::~PlainFrontEnd() {
  transcript_.finish();
  write_out();
}

void PlainFrontEnd::present(const Screen& screen, Cursor cursor) {
  transcript_.show(screen, cursor);
  write_out();
}

KeyEvent PlainFrontEnd::next_key(KeyWait wait) {
  // The rest of the input belongs to later lines, typed only when the game
  // waits for them.
  if (!line_begun_ && wait == KeyWait::dont_block) return KeyEvent::none();
  line_begun_ = true;
  while (!decoder_.has_key()) {
    if (input_ended_) return KeyEvent::closed();
    if (!read_more(wait)) return KeyEvent::none();
  }
  const Key key = *decoder_.next_key();
  if (key.character == enter_key) line_begun_ = false;
  transcript_.typed(key);
  return KeyEvent::of(key);
}

bool PlainFrontEnd::read_more(KeyWait wait) {
  // Whatever is still to be written must be seen before the wait.
  if (wait == KeyWait::block) write_out();
  std::array<char, 4096> bytes;
  ssize_t count = -1;
  for (;;) {
    // Waiting in poll rather than in read also waits on an input that was
    // left non-blocking.
    pollfd readable{input_, POLLIN, 0};
    const int ready = poll(&readable, 1, wait == KeyWait::block ? -1 : 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return false;
    if (ready < 0) break;  // with count -1: the input has gone
    count = read(input_, bytes.data(), bytes.size());
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
      if (wait == KeyWait::dont_block) return false;
      continue;
    }
    break;
  }
  if (count <= 0) {
    // The end of the input, or a read that fails: either way nothing more
    // will come, and trying again would only spin.
    input_ended_ = true;
    decoder_.end_of_input();
    return true;
  }
  decoder_.add_bytes({bytes.data(), static_cast<std::size_t>(count)});
  return true;
}

void PlainFrontEnd::write_out() {
  const std::string text = transcript_.take_output();
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = write(output_, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;  // nobody reads the log any more; the game goes on until its input ends
    written += static_cast<std::size_t>(count);
  }
}

}  // namespace hollowmere
