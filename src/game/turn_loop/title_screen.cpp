#include "game/shared/pause.h"
#include "game/turn_loop/introduction.h"
#include "game/turn_loop/screens.h"

namespace hollowmere {

namespace {

void print_rows(TextConsole& console, const auto& rows) {
  for (std::string_view row : rows) console.print_line(row);
}

}  // namespace

void show_title_screen(TextConsole& console) {
  console.print_line("Hollowmere...");
  console.print_line("by");
  console.print_line("Tamsel");
  console.print_line();
  print_rows(console, introduction_paragraph_1);
  console.print_line();
  print_rows(console, introduction_paragraph_2);
  console.print_line();
  // Its second row fills the screen's width, so the third follows directly below.
  print_rows(console, introduction_paragraph_3);
  wait_for_key(console);
}

}  // namespace hollowmere
