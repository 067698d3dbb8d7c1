#include "game/story/ending.h"

#include <array>
#include <string_view>

#include "game/story/message_screen.h"
#include "game/story/message_texts.h"

namespace hollowmere {

void show_ending(TextConsole& console) {
  const std::array<std::string_view, 9> lines = {
      ending_passage[0],
      ending_passage[1],
      ending_passage[2],
      ending_passage[3],
      ending_passage[4],
      "",
      "Thank you for playing -Hollowmere -",
      "",
      "Written by Tamsel.",
  };
  console.set_colours(Colour::yellow, Colour::blue);
  show_message_screen(console, lines);
  console.end_program();
}

}  // namespace hollowmere
