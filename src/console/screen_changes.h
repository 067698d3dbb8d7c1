#pragma once

#include <algorithm>
#include <array>

#include "console/screen.h"

namespace hollowmere {

// Which cells may differ from the screen a front end was last shown, row by
// row, so that it can redraw those alone. A row's span may take in cells
// written again unchanged; it never leaves out one that changed.
class ScreenChanges {
 public:
  // Columns `first` up to, not including, `last` of one row.
  struct Span {
    int first = 0;
    int last = 0;

    bool empty() const { return first >= last; }
    friend bool operator==(const Span&, const Span&) = default;
  };

  // Every cell: what a front end that has been shown nothing yet must draw.
  static ScreenChanges everything() {
    ScreenChanges all;
    all.add_all();
    return all;
  }

  void add(int row, int first, int last) {
    Span& span = rows_[row];
    if (first >= span.first && last <= span.last) return;  // most often, after a clear
    span = span.empty() ? Span{first, last} : Span{std::min(span.first, first), std::max(span.last, last)};
  }
  void add_all() { rows_.fill({0, screen_columns}); }
  void clear() { rows_.fill({}); }

  const Span& row(int row) const { return rows_[row]; }
  bool none() const {
    return std::all_of(rows_.begin(), rows_.end(), [](const Span& span) { return span.empty(); });
  }

 private:
  std::array<Span, screen_rows> rows_{};
};

}  // namespace hollowmere
