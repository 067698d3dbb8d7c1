#pragma once

#include <string>
#include <vector>

namespace hollowmere::testing {

struct PlainRun {
  std::string output;
  std::string errors;    // what it wrote on standard error
  std::string terminal;  // what the pseudo-terminal showed, if it had one, its CR LF as LF
  int exit_status;       // -1 if it did not exit normally
  long peak_memory_kb;
};

// Where the game's standard output goes.
enum class Output {
  pipe,         // read back into PlainRun::output
  terminal,     // a pseudo-terminal, read back into PlainRun::terminal
  full_device,  // /dev/full: every write fails
  closed,
  pipe_closed_with_sigpipe_ignored,  // nobody reads, and the game is not killed for writing
};

struct PlainSetup {
  std::string input{};                     // on a pipe, closed after it
  std::string input_path{};                // if not empty: this opened instead, as standard input
  bool input_typed_at_a_terminal = false;  // `input` typed at a pseudo-terminal, which echoes it
  Output output = Output::pipe;
  std::vector<std::string> environment{};  // added to the test's own
};

// Runs the game's executable with `input` on a pipe for standard input
// (closed after it) and a pipe for standard output, or as the setup says.
// Input and output on a terminal share one.
PlainRun run_hollowmere(const std::string& input);
PlainRun run_hollowmere(const PlainSetup& setup);

}  // namespace hollowmere::testing
