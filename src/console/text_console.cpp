/*
 * Keeps the cells, the cursor and a queue of keys, and turns printed text and typed keys into
 * changes of them. Text goes through put_character, line_end and scroll_up, which note in changes_
 * what must be redrawn; present hands that to the front end and starts it afresh, just before a
 * blocking wait. Keys come through ask_front_end, which turns a closed window into a RunEnded
 * exception, so the loops that wait need no case for it.
 */
#include "console/text_console.h"

#include <algorithm>
#include <vector>

#include "console/utf8.h"

namespace hollowmere {

namespace {

// Control codes that a typed line never takes in: bell, line feed, vertical
// tab, form feed and the four separators.
bool is_refused_in_line(char32_t character) {
  return character == 7 || character == 10 || character == 11 || character == 12 ||
         (character >= 28 && character <= 31);
}

}  // namespace

TextConsole::TextConsole(FrontEnd& front_end) : front_end_(front_end) {}

void TextConsole::set_colours(Colour foreground, Colour background) {
  // A cell keeps four bits of foreground and three of background, as the
  // PC's text screen does: a bright background shows as its dark half.
  foreground_ = static_cast<Colour>(colour_number(foreground) & 0x0F);
  // White (15) as a background becomes light grey (7).
  background_ = static_cast<Colour>(colour_number(background) & 0x07);
}

void TextConsole::clear_screen() {
  for (auto& row : screen_) row.fill(blank());
  changes_.add_all();
  row_ = 0;
  column_ = 0;
}

void TextConsole::print_text(std::string_view text) {
  const std::u32string characters = decode_utf8(text);
  if (characters.empty()) return;
  // From column 70, ten characters still fit and eleven start on a new row. A text longer than a
  // row is split by put_character.
  const bool runs_past_the_row = column_ + characters.size() > screen_columns;
  if (column_ > 0 && runs_past_the_row) line_end();
  for (char32_t character : characters) put_character(character);
}

void TextConsole::print_line(std::string_view text) {
  print_text(text);
  line_end();
}

TextConsole::Position TextConsole::put_character(char32_t character) {
  // The wrap waits for the next character, so a line end after exactly 80 characters moves down
  // one row, not two.
  if (column_ == screen_columns) line_end();
  const int row = row_;
  const int column = column_;
  screen_[row][column] = {character, foreground_, background_};
  changes_.add(row, column, column + 1);
  column_ = column + 1;
  // Row 24 after three scrolls is kept as 27; after one more scroll, edit_line finds it at 27 - 4
  // = 23.
  return {row + rows_scrolled_, column};
}

void TextConsole::line_end() {
  column_ = 0;
  if (row_ + 1 < screen_rows) {
    ++row_;
  } else {
    scroll_up();
  }
}

void TextConsole::scroll_up() {
  std::move(screen_.begin() + 1, screen_.end(), screen_.begin());
  screen_.back().fill(blank());
  changes_.add_all();  // every row moved
  ++rows_scrolled_;
}

Cursor TextConsole::cursor() const {
  // A cursor held after column 80 is shown on the last cell of its row.
  return {row_, std::min(column_, screen_columns - 1), typing_};
}

KeyEvent TextConsole::ask_front_end(KeyWait wait) {
  const KeyEvent event = front_end_.next_key(wait);
  if (event.kind == KeyEvent::Kind::window_closed) throw RunEnded{RunEnded::How::window_closed};
  return event;
}

std::optional<Key> TextConsole::poll_key() {
  if (key_queue_.empty()) {
    const KeyEvent event = ask_front_end(KeyWait::dont_block);
    if (event.kind == KeyEvent::Kind::key) key_queue_.push_back(event.key);
  }
  if (key_queue_.empty()) return std::nullopt;
  const Key oldest = key_queue_.front();
  key_queue_.pop_front();
  return oldest;
}

void TextConsole::present() {
  front_end_.present(screen_, cursor(), changes_);
  changes_.clear();
}

void TextConsole::await_key() {
  if (!key_queue_.empty()) return;
  // A key typed ahead is taken without showing the screen.
  const KeyEvent typed_ahead = ask_front_end(KeyWait::dont_block);
  if (typed_ahead.kind == KeyEvent::Kind::key) {
    key_queue_.push_back(typed_ahead.key);
    return;
  }
  present();
  key_queue_.push_back(wait_for_front_end_key());
}

Key TextConsole::wait_for_front_end_key() {
  for (;;) {
    const KeyEvent event = ask_front_end(KeyWait::block);
    if (event.kind == KeyEvent::Kind::key) return event.key;
  }
}

Key TextConsole::next_key_for_line() {
  if (auto key = poll_key()) return *key;
  present();
  return wait_for_front_end_key();
}

std::string TextConsole::read_line() {
  std::u32string line;
  typing_ = true;
  try {
    // The line is filled in place, so what was typed is still here when the exception arrives.
    edit_line(line);
  } catch (const RunEnded&) {
    typing_ = false;
    front_end_.line_read(line, LineEnd::window_closed);
    throw;
  }
  typing_ = false;
  front_end_.line_read(line, LineEnd::enter);
  return encode_utf8(line);
}

void TextConsole::edit_line(std::u32string& line) {
  // Grows and shrinks together with the line, so it has a last entry whenever the line is not
  // empty.
  std::vector<Position> echoed;  // where each character of the line stands
  const auto add = [&](char32_t character) {
    if (line.size() >= longest_line) return;
    echoed.push_back(put_character(character));
    line.push_back(character);
  };
  for (;;) {
    front_end_.line_so_far(line);
    const Key key = next_key_for_line();
    if (key.is_extended()) continue;
    switch (key.character()) {
      case enter_key: line_end(); return;
      case backspace_key:
        if (!line.empty()) {
          const Position last = echoed.back();
          echoed.pop_back();
          line.pop_back();
          // Going back to the character's own place also undoes a wrap: from column 0 of a row,
          // the next Backspace lands on column 79 of the row above.
          row_ = static_cast<int>(std::max(0L, last.row - rows_scrolled_));
          column_ = last.column;
          screen_[row_][column_] = blank();
          changes_.add(row_, column_, column_ + 1);
        }
        break;
      case tab_key:
        // Stops count from the line's start, not the screen's edge: 3 characters become 8, and 8
        // become 16. The length test ends the loop at 255, where add refuses more.
        do add(U' ');
        while (line.size() % 8 != 0 && line.size() < longest_line);
        break;
      default:
        if (!is_refused_in_line(key.character())) add(key.character());
        break;
    }
  }
}

void TextConsole::end_program() {
  screen_.back().fill(blank());
  changes_.add(screen_rows - 1, 0, screen_columns);
  row_ = screen_rows - 1;
  column_ = 0;
  print_text("Press any key to continue");
  // Keys typed earlier, here or still with the front end, are dropped so that they do not dismiss
  // the message unseen.
  key_queue_.clear();
  while (ask_front_end(KeyWait::dont_block).kind == KeyEvent::Kind::key) {
  }
  await_key();
  throw RunEnded{RunEnded::How::finished};
}

}  // namespace hollowmere
