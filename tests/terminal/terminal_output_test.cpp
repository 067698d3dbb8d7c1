// The way to the terminal, on a pipe that stands for a terminal that has
// stopped reading: a write held up there ends when a signal ends the run,
// what the end writes goes only as far as the terminal takes it at once,
// and what is muted or captured never reaches the terminal.
#include "frontends/terminal/terminal_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "frontends/terminal/signal_watch.h"

namespace hollowmere {
namespace {

using namespace std::chrono_literals;

// What stands for the terminal: the game writes to one end, the reader that
// has stopped reading holds the other.
struct Pipe {
  Pipe() {
    EXPECT_EQ(pipe(ends), 0);
    // As a parent may leave the terminal: non-blocking.
    fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
  }
  ~Pipe() {
    close(ends[0]);
    close(ends[1]);
  }
  int ends[2] = {-1, -1};
};

// Reads what the pipe holds, without waiting.
std::string read_all(int reader) {
  std::string bytes;
  std::array<char, 65536> buffer;
  fcntl(reader, F_SETFL, fcntl(reader, F_GETFL) | O_NONBLOCK);
  for (ssize_t count; (count = read(reader, buffer.data(), buffer.size())) > 0;)
    bytes.append(buffer.data(), static_cast<std::size_t>(count));
  return bytes;
}

// Should the code under test wait for the reader, the reader reads after a
// while, so that the test fails instead of waiting for ever.
class ReaderAfterAWhile {
 public:
  explicit ReaderAfterAWhile(int reader)
      : reading_([this, reader] {
          for (int waited = 0; waited < 50 && !done_; ++waited) std::this_thread::sleep_for(100ms);
          while (!done_) {
            read_all(reader);
            std::this_thread::sleep_for(10ms);
          }
        }) {}
  ~ReaderAfterAWhile() {
    done_ = true;
    reading_.join();
  }

 private:
  std::atomic<bool> done_ = false;
  std::thread reading_;
};

class TerminalOutputTest : public ::testing::Test {
 protected:
  // Fills the pipe through the test's own end, as output the reader has not read.
  void fill() {
    const std::string lots(65536, 'x');
    while (write(ends_[1], lots.data(), lots.size()) > 0) {
    }
  }
  std::size_t unread() const {
    int count = 0;
    ioctl(ends_[0], FIONREAD, &count);
    return static_cast<std::size_t>(count);
  }
  std::string read_all() { return hollowmere::read_all(ends_[0]); }
  // A write as ncurses makes it: retried, whatever interrupts it, until it
  // fails for good.
  static bool write_as_ncurses_does(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = write(descriptor, bytes.data(), bytes.size());
      if (written > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(written));
      } else if (errno != EAGAIN && errno != EINTR) {
        return false;
      }
    }
    return true;
  }
  int ncurses_descriptor() const { return fileno(output_.stream()); }

  Pipe pipe_;
  int (&ends_)[2] = pipe_.ends;
  SignalWatch signals_;
  TerminalOutput output_{signals_, ends_[1]};
};

// The signal to this thread after a while, as kill sends it to the game's
// one thread.
class SignalLater {
 public:
  explicit SignalLater(int number)
      : signalling_([number, target = pthread_self()] {
          std::this_thread::sleep_for(100ms);
          pthread_kill(target, number);
        }) {}
  ~SignalLater() { signalling_.join(); }

 private:
  std::thread signalling_;
};

double thread_cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

TEST_F(TerminalOutputTest, TheWayToTheTerminalWaitsWhateverFlagsTheParentLeftOnIt) {
  EXPECT_EQ(fcntl(ncurses_descriptor(), F_GETFL) & O_NONBLOCK, 0);
  EXPECT_NE(fcntl(ends_[1], F_GETFL) & O_NONBLOCK, 0) << "the parent's own is left as it was";
}

TEST_F(TerminalOutputTest, AWriteHeldUpByAFullTerminalEndsWhenASignalEndsTheRun) {
  fill();
  const double cpu_before = thread_cpu_seconds();
  bool written = true;
  {
    const ReaderAfterAWhile reader(ends_[0]);
    const SignalLater sigterm(SIGTERM);
    written = write_as_ncurses_does(ncurses_descriptor(), "more");
  }
  EXPECT_FALSE(written) << "the write was let through by the reader, not ended by the signal";
  EXPECT_EQ(signals_.ending_signal(), SIGTERM);
  EXPECT_LT(thread_cpu_seconds() - cpu_before, 0.05) << "seconds of CPU while held up";
}

TEST_F(TerminalOutputTest, ASignalThatDoesNotEndTheRunLeavesTheWayOpen) {
  std::raise(SIGWINCH);
  EXPECT_EQ(output_.write("abc"), 3u);
  EXPECT_EQ(read_all(), "abc");
}

TEST_F(TerminalOutputTest, OnceCutOffTheWayStaysCutOffThoughNcursesIsUnmuted) {
  ASSERT_TRUE(output_.mute());
  std::raise(SIGTERM);  // while muted, where no write waits
  EXPECT_EQ(write(ncurses_descriptor(), "muted", 5), 5);
  output_.unmute();
  EXPECT_LT(write(ncurses_descriptor(), "later", 5), 0);
  EXPECT_EQ(read_all(), "");
}

TEST_F(TerminalOutputTest, MutedAndCapturedWritesNeverReachTheTerminal) {
  ASSERT_TRUE(output_.mute());
  EXPECT_TRUE(write_as_ncurses_does(ncurses_descriptor(), "drawn where no one sees"));
  output_.unmute();
  const std::string captured =
      output_.capture([this] { write_as_ncurses_does(ncurses_descriptor(), "kept"); });
  EXPECT_EQ(captured, "kept");
  EXPECT_EQ(output_.write("shown"), 5u);
  EXPECT_EQ(read_all(), "shown");
}

TEST_F(TerminalOutputTest, AfterASignalEndsTheRunTheLastBytesGoIfTheTerminalHasRoom) {
  std::raise(SIGTERM);
  output_.write_last("\033[?1049l");
  EXPECT_EQ(read_all(), "\033[?1049l");
}

TEST_F(TerminalOutputTest, AfterASignalEndsTheRunTheLastBytesDoNotWaitForAFullTerminal) {
  fill();
  const std::size_t held = unread();
  std::raise(SIGTERM);
  {
    const ReaderAfterAWhile reader(ends_[0]);
    output_.write_last("\033[?1049l");
  }
  EXPECT_EQ(unread(), held) << "the last bytes waited until the terminal read";
}

}  // namespace
}  // namespace hollowmere
