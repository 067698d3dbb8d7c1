#pragma once

#include <string>
#include <vector>

namespace hollowmere::testing {

struct PlainRun {
  std::string output;
  std::string errors;  // what it wrote on standard error
  int exit_status;     // -1 if it did not exit normally
  long peak_memory_kb;
};

// Where the game's standard output goes.
enum class Output {
  pipe,         // read back into PlainRun::output
  full_device,  // /dev/full: every write fails
  closed,
  pipe_closed_with_sigpipe_ignored,  // nobody reads, and the game is not killed for writing
};

struct PlainSetup {
  std::string input{};       // on a pipe, closed after it
  std::string input_path{};  // if not empty: this opened instead, as standard input
  Output output = Output::pipe;
  std::vector<std::string> environment{};  // added to the test's own
};

// Runs the game's executable with `input` on a pipe for standard input
// (closed after it) and a pipe for standard output.
PlainRun run_hollowmere(const std::string& input);
PlainRun run_hollowmere(const PlainSetup& setup);

}  // namespace hollowmere::testing
