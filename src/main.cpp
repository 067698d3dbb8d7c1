#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "frontends/plain/play_in_plain_text.h"
#include "frontends/terminal/play_in_terminal.h"

namespace {

// The screens need a terminal at both ends that can be drawn on; anything
// else (a pipe, a file, a dumb terminal, no TERM at all) gets plain text.
bool can_draw_screens() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || std::string_view(term).empty() || std::string_view(term) == "dumb") return false;
  return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

}  // namespace

int main() { return can_draw_screens() ? hollowmere::play_in_terminal() : hollowmere::play_in_plain_text(); }
