#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/front_end.h"
#include "console/key.h"
#include "console/screen.h"

namespace hollowmere {

// Thrown when the run is over, so that everything on the way out unwinds
// normally and the front end can put the terminal back as it was.
struct RunEnded {
  enum class How { finished, window_closed };
  How how;
};

// The 80 by 25 colour text screen and the keyboard, with every rule of both:
// where text goes and when it wraps, how the screen scrolls, how a typed
// line is edited. It does no input or output of its own; the front end shows
// its cells and delivers its keys.
class TextConsole {
 public:
  static constexpr std::size_t longest_line = 255;

  explicit TextConsole(FrontEnd& front_end);

  // Applies to what is written next; the cells already written keep theirs.
  void set_colours(Colour foreground, Colour background);
  void clear_screen();
  // Texts are UTF-8.
  void print_text(std::string_view text);
  void print_line(std::string_view text = {});

  // The oldest key waiting, or nothing; never waits.
  std::optional<Key> poll_key();
  // Waits, without using the processor, until a key is waiting. It leaves
  // the key in the queue for poll_key.
  void await_key();

  // One line typed by the player, exactly as typed (UTF-8), echoed and
  // edited on the screen.
  std::string read_line();

  // The closing row, then one more key, then the run is over.
  [[noreturn]] void end_program();

  const Screen& screen() const { return screen_; }
  // Shown only while the game waits for a line to be typed.
  Cursor cursor() const;

 private:
  struct Position {
    long row;  // counted from the top of everything ever shown, so it survives scrolling
    int column;
  };

  Cell blank() const { return {U' ', foreground_, background_}; }
  // Writes one character at the cursor, moving to the next row first if
  // the last one ended in column 80. Gives back where it went.
  Position put_character(char32_t character);
  void line_end();
  void scroll_up();
  Key next_key_for_line();
  // Edits the line with the keys typed until Enter.
  void edit_line(std::u32string& line);
  void present();
  KeyEvent ask_front_end(KeyWait wait);
  Key wait_for_front_end_key();

  FrontEnd& front_end_;
  Screen screen_{};
  int row_ = 0;
  // 0 to 80: column 80 means the row is full and the cursor is held at its
  // end until more text or a line end comes.
  int column_ = 0;
  long rows_scrolled_ = 0;
  Colour foreground_ = Colour::light_grey;
  Colour background_ = Colour::black;
  bool typing_ = false;  // a line is being read
  std::deque<Key> key_queue_;
  ScreenChanges changes_ = ScreenChanges::everything();  // since the last present
};

}  // namespace hollowmere
