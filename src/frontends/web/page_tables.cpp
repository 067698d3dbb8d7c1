// Writes the page's tables (page_tables.js) from the game's own: the size of
// the screen, the CGA colours, how a cell is packed and the codes of the
// keys. The build runs it, so the page never holds a copy of its own.
#include <cstdio>
#include <string>
#include <string_view>

#include "console/cga_palette.h"
#include "console/screen.h"
#include "frontends/web/page_bridge.h"

namespace hollowmere::web {

namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string palette() {
  std::string list;
  for (std::string_view colour : cga_rgb) list += (list.empty() ? "" : ", ") + quoted(colour);
  return "[" + list + "]";
}

std::string keys() {
  std::string object;
  for (const NamedKey& named : named_keys)
    object += (object.empty() ? "" : ", ") + quoted(named.name) + ": " + std::to_string(key_code(named.key));
  return "{" + object + "}";
}

}  // namespace

}  // namespace hollowmere::web

int main() {
  using namespace hollowmere;
  using namespace hollowmere::web;
  std::printf(
      "// Written by the build from the game's own tables (src/frontends/web/page_tables.cpp).\n"
      "window.hollowmereTables = Object.freeze({\n"
      "  columns: %d,\n"
      "  rows: %d,\n"
      "  palette: %s,\n"
      "  cell: { characterMask: %u, foregroundShift: %d, foregroundMask: %u, backgroundShift: %d, "
      "backgroundMask: %u },\n"
      "  keys: %s,\n"
      "  noKeyWaiting: %d,\n"
      "  windowGone: %d,\n"
      "  extendedKeyFlag: %d,\n"
      "});\n",
      screen_columns, screen_rows, palette().c_str(), character_mask, foreground_shift, foreground_mask,
      background_shift, background_mask, keys().c_str(), no_key_waiting, window_gone, extended_key_flag);
  return 0;
}
