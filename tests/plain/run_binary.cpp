#include "run_binary.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace hollowmere::testing {

namespace {

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

}  // namespace

PlainRun run_hollowmere(const std::string& input) {
  int to_game[2];
  int from_game[2];
  check(pipe(to_game) == 0 && pipe(from_game) == 0, "pipe");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_game[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, from_game[1], STDOUT_FILENO);
  for (int end : {to_game[0], to_game[1], from_game[0], from_game[1]})
    posix_spawn_file_actions_addclose(&actions, end);
  char path[] = HOLLOWMERE_EXECUTABLE;
  char* arguments[] = {path, nullptr};
  pid_t game;
  const int spawned = posix_spawn(&game, path, &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  check(spawned == 0, "posix_spawn");
  close(to_game[0]);
  close(from_game[1]);

  // The inputs are far smaller than a pipe holds, so writing them all first
  // cannot block on a game that is itself waiting to write.
  check(write(to_game[1], input.data(), input.size()) == static_cast<ssize_t>(input.size()), "write");
  close(to_game[1]);

  PlainRun run{"", -1};
  std::array<char, 4096> bytes;
  for (;;) {
    const ssize_t count = read(from_game[0], bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    run.output.append(bytes.data(), static_cast<std::size_t>(count));
  }
  close(from_game[0]);
  int status = 0;
  while (waitpid(game, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  return run;
}

}  // namespace hollowmere::testing
