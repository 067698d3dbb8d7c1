#include "frontends/terminal/terminal_string.h"

#include <curses.h>
#include <term.h>

namespace hollowmere {

namespace {

// tputs hands over the bytes through a function without context.
std::string* expanding = nullptr;

int add_byte(int byte) {
  expanding->push_back(static_cast<char>(byte));
  return byte;
}

}  // namespace

std::string terminal_string(const char* name) {
  std::string bytes;
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return bytes;
  expanding = &bytes;
  tputs(value, 1, add_byte);
  expanding = nullptr;
  return bytes;
}

}  // namespace hollowmere
