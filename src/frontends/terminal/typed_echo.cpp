#include "frontends/terminal/typed_echo.h"

namespace hollowmere {

std::optional<TypedEcho> typed_echo(Cursor before, Cursor after, const ScreenChanges& changed) {
  if (!before.visible || !after.visible || before.row != after.row) return std::nullopt;
  for (int row = 0; row < screen_rows; ++row)
    if (row != after.row && !changed.row(row).empty()) return std::nullopt;
  const ScreenChanges::Span span = changed.row(after.row);
  const auto changed_only_within = [&](int first, int last) {
    return span.empty() || (span.first >= first && span.last <= last);
  };
  if (after.column == before.column && span.empty()) return TypedEcho{TypedEcho::Kind::nothing};
  // A terminal's cursor in the last column may be waiting to wrap, and
  // terminals differ on what comes next: ncurses knows each one's ways.
  if (before.column >= screen_columns - 1) return std::nullopt;
  if (after.column > before.column && changed_only_within(before.column, after.column))
    return TypedEcho{TypedEcho::Kind::typed, after.row, before.column, after.column};
  if (after.column == before.column - 1 && changed_only_within(after.column, before.column))
    return TypedEcho{TypedEcho::Kind::rubbed_out, after.row, after.column, before.column};
  return std::nullopt;
}

}  // namespace hollowmere
