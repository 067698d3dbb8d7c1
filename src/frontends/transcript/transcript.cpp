#include "frontends/transcript/transcript.h"

#include "console/pc_glyphs.h"
#include "console/text_console.h"
#include "console/utf8.h"

namespace hollowmere {

namespace {

std::u32string row_cells(const ScreenRow& row, std::size_t count) {
  std::u32string text;
  for (std::size_t column = 0; column < count; ++column) text.push_back(row[column].character);
  return text;
}

std::u32string without_trailing_blanks(std::u32string text) {
  text.erase(text.find_last_not_of(U' ') + 1);
  return text;
}

}  // namespace

Transcript::Transcript(bool echoes_typing) : echoes_typing_(echoes_typing) {}

bool Transcript::continues_what_is_shown(const Screen& screen, Cursor cursor) const {
  // A new line to type above or on a row already written: the game has
  // drawn the screen again, even if it looks the same.
  if (cursor.visible && static_cast<std::size_t>(cursor.row) < written_rows_.size()) return false;
  for (std::size_t row = 0; row < written_rows_.size(); ++row) {
    const std::u32string cells = row_cells(screen[row], screen_columns);
    const bool same = has_typing_row_ && row == typing_row_ ? cells.starts_with(written_rows_[row])
                                                            : cells == written_rows_[row];
    if (!same) return false;
  }
  return true;
}

void Transcript::show(const Screen& screen, Cursor cursor) {
  // The screen of the line the player is still typing, as the log has it.
  if (line_being_typed_) return;

  if (anything_written_ && !continues_what_is_shown(screen, cursor)) {
    output_ += transcript_rule;
    output_ += '\n';
    written_rows_.clear();
    has_typing_row_ = false;
  }
  anything_written_ = true;

  int last_row = screen_rows - 1;
  if (cursor.visible) {
    last_row = cursor.row;
  } else {
    while (last_row >= 0 && without_trailing_blanks(row_cells(screen[last_row], screen_columns)).empty())
      --last_row;
  }
  for (auto row = static_cast<int>(written_rows_.size()); row <= last_row; ++row) {
    if (cursor.visible && row == cursor.row) {
      written_rows_.push_back(row_cells(screen[row], static_cast<std::size_t>(cursor.column)));
      write(written_rows_.back());
      typing_row_ = written_rows_.size() - 1;
      has_typing_row_ = true;
      line_being_typed_ = true;
    } else {
      written_rows_.push_back(row_cells(screen[row], screen_columns));
      write_row(without_trailing_blanks(written_rows_.back()));
    }
  }
}

void Transcript::write_row(const std::u32string& text) {
  write(text);
  output_ += '\n';
}

void Transcript::write(std::u32string_view text) {
  for (char32_t character : text) append_utf8(output_, drawn_character(character));
}

void Transcript::line_read(std::u32string_view line, LineEnd end) {
  if (!line_being_typed_) return;
  line_being_typed_ = false;
  if (echoes_typing_) write(line);
  // The terminal that echoes the typing shows its Enter too, but not a
  // line that was never finished.
  if (echoes_typing_ || end == LineEnd::window_closed) output_ += '\n';
}

void Transcript::typed_at_pause(char32_t character) {
  // No longer than a line the game reads can be.
  if (echoes_typing_ && typed_at_pause_ < TextConsole::longest_line)
    write(std::u32string_view(&character, 1));
  ++typed_at_pause_;
}

void Transcript::pause_line_ended(LineEnd end) {
  // As a terminal that echoes shows it: the line on the row below the
  // screen, and its Enter, which leaves an empty row if nothing was typed.
  const bool row_begun = typed_at_pause_ > 0;
  typed_at_pause_ = 0;
  if (end == LineEnd::enter ? echoes_typing_ : row_begun) output_ += '\n';
}

std::string Transcript::take_output() {
  std::string taken;
  taken.swap(output_);
  return taken;
}

}  // namespace hollowmere
