#pragma once

#include <string>

namespace hollowmere::testing {

struct PlainRun {
  std::string output;
  int exit_status;  // -1 if it did not exit normally
};

// Runs the game's executable with `input` on a pipe for standard input
// (closed after it) and a pipe for standard output.
PlainRun run_hollowmere(const std::string& input);

}  // namespace hollowmere::testing
