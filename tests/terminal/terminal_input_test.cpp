// The keys from the terminal, on a pipe that stands for it: the escape
// delay, a read that may have left more, keys left unread while the game
// does not read, and a terminal that has gone.
#include "frontends/terminal/terminal_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "frontends/terminal/signal_watch.h"

namespace hollowmere {
namespace {

class TerminalInputTest : public ::testing::Test {
 protected:
  TerminalInputTest() {
    // Should a wait not end by itself, the alarm, a signal that ends the
    // run, ends it, and the test fails instead of waiting for ever.
    alarm(10);
  }
  ~TerminalInputTest() override {
    alarm(0);
    close(typed_);
  }

  void type(const std::string& bytes) {
    ASSERT_EQ(write(typed_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  std::vector<Key> keys_now() {
    std::vector<Key> keys;
    while (const auto key = input_.next_key()) keys.push_back(*key);
    return keys;
  }
  std::size_t unread() const {
    int count = 0;
    ioctl(terminal_, FIONREAD, &count);
    return static_cast<std::size_t>(count);
  }

  int terminal_ = -1;  // what the game reads
  int typed_ = -1;     // where the player's keys come from
  const bool piped_ = [this] {
    int ends[2];
    const bool made = pipe(ends) == 0;
    terminal_ = ends[0];
    typed_ = ends[1];
    return made;
  }();
  SignalWatch signals_;
  TerminalInput input_{terminal_, signals_, TerminalKeyDecoder(TerminalKeyDecoder::Encoding::utf8, {})};
};

TEST_F(TerminalInputTest, EscAloneIsTheEscKeyOnceTheEscapeDelayHasPassed) {
  type("\033");
  input_.wait(true);
  EXPECT_TRUE(keys_now().empty()) << "before the delay: the start of a sequence, perhaps";
  input_.wait(true);  // nothing more comes
  EXPECT_EQ(keys_now(), std::vector<Key>{Key::typed(escape_key)});
  EXPECT_EQ(signals_.ending_signal(), 0) << "the wait ended only by the alarm";
}

TEST_F(TerminalInputTest, AReadThatFillsItsBufferIsFollowedByAnotherBeforeAnyWait) {
  const std::string paste(5000, 'a');
  type(paste);
  input_.wait(true);
  EXPECT_EQ(keys_now(), std::vector<Key>(paste.size(), Key::typed('a')));
  EXPECT_EQ(unread(), 0u);
}

TEST_F(TerminalInputTest, KeysStayUnreadWhileTheGameDoesNotRead) {
  type("x");
  std::raise(SIGWINCH);  // what ends this wait
  input_.wait(false);
  EXPECT_TRUE(keys_now().empty());
  EXPECT_EQ(unread(), 1u);
  EXPECT_FALSE(input_.gone());
}

TEST_F(TerminalInputTest, KeysTypedBeforeTheTerminalWentAreKeptAndThenItIsGone) {
  type("q");
  input_.wait(true);
  close(typed_);
  typed_ = -1;
  EXPECT_EQ(keys_now(), std::vector<Key>{Key::typed('q')});
  input_.wait(true);
  EXPECT_TRUE(input_.gone());
  EXPECT_TRUE(keys_now().empty());
}

}  // namespace
}  // namespace hollowmere
