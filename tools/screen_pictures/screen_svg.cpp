/*
 * Builds one SVG string from a grid of character cells, appending in paint order: backgrounds,
 * then words, then the cursor bar, because SVG draws later elements over earlier ones. The
 * background and word passes each walk the screen row by row and join neighbouring cells of one
 * colour into a single element. The title and the words share the same escaping.
 */
#include "screen_svg.h"

#include <cstdint>

#include "console/cga_palette.h"
#include "console/pc_glyphs.h"
#include "console/utf8.h"

namespace hollowmere {

namespace {

constexpr int cell_width = 9;
constexpr int cell_height = 16;
// SVG places text by its baseline, not its top, so text in row 1 gets y = 16 + 12 = 28.
constexpr int baseline = 12;  // from the top of the cell
constexpr int cursor_height = 2;

void append_escaped(std::string& svg, char32_t character) {
  switch (character) {
    case U'&': svg += "&amp;"; break;
    case U'<': svg += "&lt;"; break;
    case U'>': svg += "&gt;"; break;
    case U'"': svg += "&quot;"; break;
    // Drawn as every front end draws it, XML has no control code to refuse.
    default: append_utf8(svg, drawn_character(character));
  }
}

void append_text(std::string& svg, std::u32string_view text) {
  for (char32_t character : text) append_escaped(svg, character);
}

std::string number(int value) { return std::to_string(value); }

// Blank cells count here too, so the rectangles cover the whole grid. A run over columns 2 to 4
// gives x = 18 and width = 27.
void append_backgrounds(std::string& svg, const Screen& screen) {
  for (int row = 0; row < screen_rows; ++row) {
    for (int start = 0; start < screen_columns;) {
      const Colour colour = screen[row][start].background;
      int end = start;
      while (end < screen_columns && screen[row][end].background == colour) ++end;
      svg += "<rect x=\"" + number(start * cell_width) + "\" y=\"" + number(row * cell_height) +
             "\" width=\"" + number((end - start) * cell_width) + "\" height=\"" + number(cell_height) +
             "\" fill=\"" + std::string(cga_rgb[colour_number(colour)]) + "\"/>\n";
      start = end;
    }
  }
}

// A word at a time: a run of non-blank cells of one colour, stretched to its
// cells so that no font can move the columns.
void append_words(std::string& svg, const Screen& screen) {
  for (int row = 0; row < screen_rows; ++row) {
    for (int start = 0; start < screen_columns;) {
      const Cell& first = screen[row][start];
      if (first.character == U' ') {
        ++start;
        continue;
      }
      // The first cell is non-blank and matches its own colour, so the word has at least one
      // character and start moves on. A change of background does not split a word.
      int end = start;
      std::u32string word;
      while (end < screen_columns && screen[row][end].character != U' ' &&
             screen[row][end].foreground == first.foreground)
        word.push_back(screen[row][end++].character);
      svg += "<text x=\"" + number(start * cell_width) + "\" y=\"" + number(row * cell_height + baseline) +
             "\" textLength=\"" + number((end - start) * cell_width) +
             "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" +
             std::string(cga_rgb[colour_number(first.foreground)]) + "\">";
      append_text(svg, word);
      svg += "</text>\n";
      start = end;
    }
  }
}

}  // namespace

std::string screen_svg(const Screen& screen, Cursor cursor, std::string_view title) {
  const std::string width = number(screen_columns * cell_width);
  const std::string height = number(screen_rows * cell_height);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
                    "\" viewBox=\"0 0 " + width + " " + height + "\">\n<title>";
  // Decoded first, since escaping works on whole characters rather than UTF-8 bytes.
  append_text(svg, decode_utf8(title));
  svg += "</title>\n";
  append_backgrounds(svg, screen);
  svg +=
      "<g font-family=\"'DejaVu Sans Mono', 'Liberation Mono', Menlo, Consolas, monospace\" "
      "font-size=\"14\">\n";
  append_words(svg, screen);
  svg += "</g>\n";
  if (cursor.visible) {
    // The position is used as an index unchecked, so a visible cursor must lie on the screen; a
    // hidden one is not read.
    const Cell& under = screen[cursor.row][cursor.column];
    svg += "<rect x=\"" + number(cursor.column * cell_width) + "\" y=\"" +
           number(cursor.row * cell_height + cell_height - cursor_height - 1) + "\" width=\"" +
           number(cell_width) + "\" height=\"" + number(cursor_height) + "\" fill=\"" +
           std::string(cga_rgb[colour_number(under.foreground)]) + "\"/>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace hollowmere
