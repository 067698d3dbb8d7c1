#include "game/story/message_screen.h"

#include "game/shared/pause.h"

namespace hollowmere {

void show_message_screen(TextConsole& console, std::span<const std::string_view> lines) {
  console.clear_screen();
  for (std::string_view line : lines) console.print_line(line);
  wait_for_key(console);
}

}  // namespace hollowmere
