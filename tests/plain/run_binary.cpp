/*
 * Runs the game's executable once as a child process and collects what it wrote, its exit status
 * and its peak memory. The pipes, and a pseudo-terminal if the setup needs one, are made first and
 * wired to the child's standard descriptors through spawn file actions. After the spawn the test
 * closes its copies of the child's ends, as it would otherwise never see end of file. One poll
 * loop then feeds input and gathers output until its descriptors are all -1, the mark for closed,
 * and only then is the child reaped.
 */
#include "run_binary.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

extern char** environ;

namespace hollowmere::testing {

namespace {

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

// The test's own writes to a game that has stopped reading fail with EPIPE
// instead of killing the test, for as long as this lives.
class PipeSignalIgnored {
 public:
  PipeSignalIgnored() { previous_ = std::signal(SIGPIPE, SIG_IGN); }
  ~PipeSignalIgnored() { std::signal(SIGPIPE, previous_); }

 private:
  // The disposition is process-wide, so the destructor has to put back whatever was there before.
  void (*previous_)(int);
};

// Does one read and returns false once the descriptor is finished: end of file, or an error other
// than EINTR, closes it and sets the caller's variable to -1, which takes it out of the poll loop.
// An interrupted read returns true with nothing added, to be tried after the next poll.
bool read_some(int& descriptor, std::string& into) {
  std::array<char, 65536> bytes;
  const ssize_t count = read(descriptor, bytes.data(), bytes.size());
  if (count < 0 && errno == EINTR) return true;
  if (count <= 0) {
    close(descriptor);
    descriptor = -1;
    return false;
  }
  into.append(bytes.data(), static_cast<std::size_t>(count));
  return true;
}

// A terminal ends each row it shows with CR LF.
std::string with_line_feeds(const std::string& shown) {
  std::string text;
  for (std::size_t at = 0; at < shown.size(); ++at) {
    // Only a CR directly before an LF is dropped: "ab\r\n" becomes "ab\n", while a lone CR stays.
    if (shown.compare(at, 2, "\r\n") == 0) continue;
    text += shown[at];
  }
  return text;
}

}  // namespace

PlainRun run_hollowmere(const std::string& input) { return run_hollowmere(PlainSetup{.input = input}); }

PlainRun run_hollowmere(const PlainSetup& setup) {
  const PipeSignalIgnored test_survives_a_closed_pipe;
  int to_game[2];
  int from_game[2];
  int errors_from_game[2];
  check(pipe(to_game) == 0 && pipe(from_game) == 0 && pipe(errors_from_game) == 0, "pipe");
  int terminal = -1;  // the side the test types at and reads
  int terminal_for_the_game = -1;
  if (setup.input_typed_at_a_terminal || setup.output == Output::terminal)
    check(openpty(&terminal, &terminal_for_the_game, nullptr, nullptr, nullptr) == 0, "openpty");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!setup.input_path.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, setup.input_path.c_str(), O_RDONLY, 0);
  } else {
    const int input = setup.input_typed_at_a_terminal ? terminal_for_the_game : to_game[0];
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  }
  switch (setup.output) {
    case Output::full_device:
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
      break;
    case Output::closed: posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO); break;
    case Output::terminal:
      posix_spawn_file_actions_adddup2(&actions, terminal_for_the_game, STDOUT_FILENO);
      break;
    default: posix_spawn_file_actions_adddup2(&actions, from_game[1], STDOUT_FILENO); break;
  }
  posix_spawn_file_actions_adddup2(&actions, errors_from_game[1], STDERR_FILENO);
  // File actions run in the order added, so these closes must follow the dup2 calls that use the
  // descriptors. If the game kept its own copy of to_game[1], its piped input would never reach
  // end of file.
  for (int end : {to_game[0], to_game[1], from_game[0], from_game[1], errors_from_game[0],
                  errors_from_game[1], terminal, terminal_for_the_game})
    if (end >= 0) posix_spawn_file_actions_addclose(&actions, end);
  // The game gets SIGPIPE at its default, unless the case is one where it is ignored.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  // This process ignores SIGPIPE by now, and an ignored signal stays ignored across exec; an empty
  // set passes that on to the game.
  if (setup.output != Output::pipe_closed_with_sigpipe_ignored) sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> environment_texts = setup.environment;
  std::vector<char*> environment;
  for (std::string& text : environment_texts) environment.push_back(text.data());
  // The setup's entries come first, so a lookup that stops at the first match prefers them to the
  // test's own of the same name.
  for (char** variable = environ; *variable != nullptr; ++variable) environment.push_back(*variable);
  environment.push_back(nullptr);

  char path[] = HOLLOWMERE_EXECUTABLE;
  char* arguments[] = {path, nullptr};
  pid_t game;
  const int spawned = posix_spawn(&game, path, &actions, &attributes, arguments, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  check(spawned == 0, "posix_spawn");
  close(to_game[0]);
  close(from_game[1]);
  close(errors_from_game[1]);
  if (terminal_for_the_game >= 0) close(terminal_for_the_game);
  if (setup.output == Output::pipe_closed_with_sigpipe_ignored) {
    close(from_game[0]);
    from_game[0] = -1;
  }

  // Input written, output and errors read, as each is ready: a long input
  // need not fit in a pipe.
  PlainRun run{"", "", "", -1, 0};
  std::size_t written = 0;
  int input = to_game[1];
  if (setup.input.empty() || setup.input_typed_at_a_terminal) {
    close(input);
    input = setup.input.empty() ? -1 : terminal;
  }
  std::string shown;
  while (input >= 0 || from_game[0] >= 0 || errors_from_game[0] >= 0 || terminal >= 0) {
    pollfd watched[4] = {{input, POLLOUT, 0},
                         {from_game[0], POLLIN, 0},
                         {errors_from_game[0], POLLIN, 0},
                         {terminal, POLLIN, 0}};
    if (poll(watched, 4, -1) < 0) {
      check(errno == EINTR, "poll");
      continue;
    }
    // Any event counts, not just the one asked for: a closed peer may show only as POLLHUP or
    // POLLERR, and the write or read that follows is what notices it and retires the descriptor.
    if (watched[0].revents != 0) {
      const ssize_t count = write(input, setup.input.data() + written, setup.input.size() - written);
      if (count > 0) written += static_cast<std::size_t>(count);
      if ((count < 0 && errno != EINTR) || written == setup.input.size()) {
        // All written, or the game has stopped reading; a terminal stays
        // open, as closing it would hang it up.
        if (input != terminal) close(input);
        input = -1;
      }
    }
    if (watched[1].revents != 0) read_some(from_game[0], run.output);
    if (watched[2].revents != 0) read_some(errors_from_game[0], run.errors);
    // It reads as closed once the game has gone.
    if (watched[3].revents != 0 && !read_some(terminal, shown) && input >= 0 &&
        setup.input_typed_at_a_terminal)
      input = -1;
  }
  run.terminal = with_line_feeds(shown);
  int status = 0;
  rusage usage{};
  while (wait4(game, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  // The usage is that of the child just reaped, so earlier runs in the same test do not raise it.
  run.peak_memory_kb = usage.ru_maxrss;
  return run;
}

}  // namespace hollowmere::testing
