// The baseline of the start-up and memory benchmarks: the least a curses
// program can do to show an 80x25 colour screen and wait for a key.
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  start_color();
  init_pair(1, COLOR_CYAN, COLOR_BLUE);
  attron(COLOR_PAIR(1) | A_BOLD);
  for (int row = 0; row < 25; ++row)
    for (int column = 0; column < 80; ++column) mvaddch(row, column, 'a' + (row + column) % 26);
  refresh();
  getch();
  endwin();
  return 0;
}
