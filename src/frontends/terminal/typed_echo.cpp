/*
 * Decides whether a change is small enough to echo directly, and builds the bytes for it.
 * typed_echo sorts the cursor's move and the changed cells into a kind and a range of columns;
 * echo_bytes then reads those cells from the row, and can still refuse them for their colours or
 * characters.
 */
#include "frontends/terminal/typed_echo.h"

#include "frontends/terminal/cell_glyphs.h"

namespace hollowmere {

namespace {

bool is_plain_ascii(wchar_t glyph) { return glyph >= L' ' && glyph <= L'~'; }

}  // namespace

std::optional<TypedEcho> typed_echo(Cursor before, Cursor after, const ScreenChanges& changed) {
  if (!before.visible || !after.visible || before.row != after.row) return std::nullopt;
  for (int row = 0; row < screen_rows; ++row)
    if (row != after.row && !changed.row(row).empty()) return std::nullopt;
  const ScreenChanges::Span span = changed.row(after.row);
  const auto changed_only_within = [&](int first, int last) {
    return span.empty() || (span.first >= first && span.last <= last);
  };
  // Tested ahead of the last column, since a wrap left waiting does not matter when nothing is
  // sent.
  if (after.column == before.column && span.empty()) return TypedEcho{TypedEcho::Kind::nothing};
  // A terminal's cursor in the last column may be waiting to wrap, and
  // terminals differ on what comes next: ncurses knows each one's ways.
  if (before.column >= screen_columns - 1) return std::nullopt;
  // From column 5 to 7, cells 5 and 6 are both sent, changed or not, as writing them is what moves
  // the terminal's cursor.
  if (after.column > before.column && changed_only_within(before.column, after.column))
    return TypedEcho{TypedEcho::Kind::typed, after.row, before.column, after.column};
  // From column 6 to 5, only cell 5 is written again.
  if (after.column == before.column - 1 && changed_only_within(after.column, before.column))
    return TypedEcho{TypedEcho::Kind::rubbed_out, after.row, after.column, before.column};
  return std::nullopt;
}

std::optional<std::string> echo_bytes(const TypedEcho& echo, const ScreenRow& row,
                                      const std::function<bool(const Cell&)>& in_usual_colours,
                                      std::string_view cursor_left) {
  const bool rubbed_out = echo.kind == TypedEcho::Kind::rubbed_out;
  if (rubbed_out && cursor_left.empty()) return std::nullopt;
  std::string bytes(rubbed_out ? cursor_left : std::string_view());
  for (int column = echo.first; column < echo.last; ++column) {
    const wchar_t glyph = glyph_for(row[column].character);
    // One unsuitable cell refuses the whole echo, so no part of it is sent.
    if (!in_usual_colours(row[column]) || !is_plain_ascii(glyph)) return std::nullopt;
    bytes.push_back(static_cast<char>(glyph));
  }
  // Writing the cell moved the cursor right again; this returns it to the cell's column.
  if (rubbed_out) bytes += cursor_left;
  return bytes;
}

}  // namespace hollowmere
