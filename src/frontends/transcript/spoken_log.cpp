/*
 * Turns a shown screen into the text a screen reader speaks. speech hands the screen to the
 * Transcript, takes what that has newly written and cuts it at the rule rows; spoken_screen then
 * words each part, with find_compass marking where the heading ends and the hint begins. The
 * heading and hint last seen are kept between calls, so what is spoken depends on the screens
 * before. Between two screens that end in a line being typed, line_read must be called, or the
 * Transcript writes nothing and the speech is empty.
 */
#include "frontends/transcript/spoken_log.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace hollowmere {

namespace {

// The rows are views into the text, which must outlive them. A line break at the very end adds no
// row: "a\n\nb\n" gives "a", an empty row and "b".
std::vector<std::string_view> rows_of(std::string_view text) {
  std::vector<std::string_view> rows;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    rows.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return rows;
}

std::string_view trimmed(std::string_view row) {
  const std::size_t first = row.find_first_not_of(' ');
  // A row of blanks only has to end here, as substr from npos would throw.
  if (first == std::string_view::npos) return {};
  return row.substr(first, row.find_last_not_of(' ') - first + 1);
}

bool is_letter(char character) {
  return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

// The way a compass letter stands for, in words.
struct CompassLetter {
  char letter;
  std::string_view way;
};
constexpr std::array<CompassLetter, 4> compass_letters = {{
    {'N', "north"},
    {'W', "west"},
    {'E', "east"},
    {'S', "south"},
}};

std::string way_of(char letter) {
  for (const CompassLetter& known : compass_letters)
    if (known.letter == letter) return std::string(known.way);
  return std::string(1, letter);
}

// The column of the plus sign of a compass's frame row: a row of
// asterisks, hyphens and blanks around one plus sign, the letters of the
// ways beside it standing alone.
std::optional<std::size_t> frame_centre(std::string_view row) {
  if (std::count(row.begin(), row.end(), '+') != 1 || std::count(row.begin(), row.end(), '-') < 3)
    return std::nullopt;
  for (std::size_t column = 0; column < row.size(); ++column) {
    const char character = row[column];
    if (is_letter(character)) {
      // A letter inside a word rules the row out: "W --+-- E" passes, "go --+-- E" does not.
      const bool alone =
          (column == 0 || row[column - 1] == ' ') && (column + 1 == row.size() || row[column + 1] == ' ');
      if (!alone) return std::nullopt;
    } else if (character != '*' && character != '-' && character != '+' && character != ' ') {
      return std::nullopt;
    }
  }
  return row.find('+');
}

// The letter of a row above or below the frame that holds nothing else,
// standing over the plus sign.
std::optional<char> letter_at(std::string_view row, std::size_t column) {
  const std::string_view text = trimmed(row);
  // The text is one character long, so the first place it is found is its own column, counted with
  // the leading blanks.
  if (text.size() != 1 || !is_letter(text[0]) || row.find(text[0]) != column) return std::nullopt;
  return text[0];
}

struct Compass {
  std::size_t first_row;
  std::size_t last_row;
  std::string ways;  // "North, west, east, south."
};

// The first frame row from the top decides; later ones are ordinary text. The ways come in reading
// order, above, beside from left to right, then below: N over the plus sign of "W --+-- E" gives
// "North, west, east."
std::optional<Compass> find_compass(const std::vector<std::string_view>& rows) {
  for (std::size_t frame = 0; frame < rows.size(); ++frame) {
    const std::optional<std::size_t> centre = frame_centre(rows[frame]);
    if (!centre) continue;
    Compass compass{frame, frame, {}};
    std::vector<char> letters;
    // A lone letter over the plus sign or a blank row joins the compass; a row with other text
    // stays out and is spoken as part of the heading.
    if (frame > 0) {
      if (const auto north = letter_at(rows[frame - 1], *centre)) {
        letters.push_back(*north);
        compass.first_row = frame - 1;
      } else if (trimmed(rows[frame - 1]).empty()) {
        compass.first_row = frame - 1;
      }
    }
    for (const char character : rows[frame])
      if (is_letter(character)) letters.push_back(character);
    if (frame + 1 < rows.size()) {
      if (const auto south = letter_at(rows[frame + 1], *centre)) {
        letters.push_back(*south);
        compass.last_row = frame + 1;
      } else if (trimmed(rows[frame + 1]).empty()) {
        compass.last_row = frame + 1;
      }
    }
    for (const char letter : letters) compass.ways += (compass.ways.empty() ? "" : ", ") + way_of(letter);
    if (compass.ways.empty()) compass.ways = "no way on";
    if (compass.ways[0] >= 'a' && compass.ways[0] <= 'z')
      compass.ways[0] = static_cast<char>(compass.ways[0] - 'a' + 'A');
    compass.ways += '.';
    return compass;
  }
  return std::nullopt;
}

// The rows that say something, one a line.
std::string said(const std::vector<std::string_view>& rows, std::size_t begin, std::size_t end) {
  std::string text;
  for (std::size_t row = begin; row < end; ++row) {
    const std::string_view words = trimmed(rows[row]);
    if (words.empty()) continue;
    if (!text.empty()) text += '\n';
    text += words;
  }
  return text;
}

void add_line(std::string& speech, std::string_view line) {
  if (line.empty()) return;
  if (!speech.empty()) speech += '\n';
  speech += line;
}

}  // namespace

std::string SpokenLog::speech(const Screen& screen, Cursor cursor) {
  transcript_.show(screen, cursor);
  // The log's rules only part screens; each screen is spoken on its own.
  std::string speech;
  std::string screen_rows;
  const std::string news = transcript_.take_output();
  for (const std::string_view row : rows_of(news)) {
    if (row == transcript_rule) {
      add_line(speech, spoken_screen(screen_rows));
      screen_rows.clear();
    } else {
      screen_rows.append(row).push_back('\n');
    }
  }
  add_line(speech, spoken_screen(screen_rows));
  return speech;
}

std::string SpokenLog::spoken_screen(std::string_view text) {
  const std::vector<std::string_view> rows = rows_of(text);
  const std::optional<Compass> compass = find_compass(rows);
  if (!compass) {
    std::string whole = said(rows, 0, rows.size());
    // The news of a redrawn screen can begin with the rule, which leaves an empty part before it;
    // returning here keeps the heading and hint for the comparison with the part that follows.
    if (whole.empty()) return {};
    // After a screen without a compass the next heading and hint are spoken in full, even if they
    // are the ones from before it.
    last_heading_.clear();
    last_hint_.clear();
    return whole;
  }
  // The hint: the rows below the compass up to the first blank one.
  std::size_t hint_end = compass->last_row + 1;
  while (hint_end < rows.size() && trimmed(rows[hint_end]).empty()) ++hint_end;
  while (hint_end < rows.size() && !trimmed(rows[hint_end]).empty()) ++hint_end;
  const std::string heading = said(rows, 0, compass->first_row);
  const std::string hint = said(rows, compass->last_row + 1, hint_end);

  std::string speech;
  if (heading != last_heading_) add_line(speech, heading);
  add_line(speech, compass->ways);
  if (hint != last_hint_) add_line(speech, hint);
  add_line(speech, said(rows, hint_end, rows.size()));
  // Stored whether spoken or not, and also when empty: heading A, then none, then A again speaks A
  // twice.
  last_heading_ = heading;
  last_hint_ = hint;
  return speech;
}

}  // namespace hollowmere
