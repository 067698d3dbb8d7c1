#include "frontends/terminal/key_translation.h"

#include <string_view>

namespace hollowmere {

namespace {

struct ExtendedKey {
  int curses_code;
  std::uint8_t scan_code;
};

// clang-format off
constexpr ExtendedKey extended_keys[] = {
    {KEY_UP,    scan_code::up},        {KEY_DOWN,  scan_code::down},
    {KEY_LEFT,  scan_code::left},      {KEY_RIGHT, scan_code::right},
    {KEY_HOME,  scan_code::home},      {KEY_END,   scan_code::end},
    {KEY_PPAGE, scan_code::page_up},   {KEY_NPAGE, scan_code::page_down},
    {KEY_IC,    scan_code::insert},    {KEY_DC,    scan_code::del},
    // The corners of the keypad, where terminfo names them apart.
    {KEY_A1,    scan_code::home},      {KEY_A3,    scan_code::page_up},
    {KEY_C1,    scan_code::end},       {KEY_C3,    scan_code::page_down},
    {KEY_F(11), scan_code::f11},       {KEY_F(12), scan_code::f12},
};
// clang-format on

struct KeySequence {
  const char* sequence;
  int curses_code;
};

constexpr int report_code = KEY_MAX + 1;
constexpr int classic_mouse_code = KEY_MAX + 2;
constexpr int sgr_mouse_code = KEY_MAX + 3;

// Sequences that terminals commonly send but the terminfo entry of a
// mistaken TERM (xterm's inside tmux, say) may not list. Each is taught to
// ncurses only where terminfo binds nothing to it.
// clang-format off
constexpr KeySequence extra_sequences[] = {
    // Reports that are not key presses: paste brackets, focus in and out.
    {"\033[200~", report_code}, {"\033[201~", report_code},
    {"\033[I",    report_code}, {"\033[O",    report_code},
    // The starts of mouse reports, where terminfo's kmous is the other one.
    {"\033[M", classic_mouse_code}, {"\033[<", sgr_mouse_code},
    // Home and End as vt220s, rxvt and xterm's two modes send them.
    {"\033[1~", KEY_HOME}, {"\033[7~", KEY_HOME}, {"\033[H", KEY_HOME}, {"\033OH", KEY_HOME},
    {"\033[4~", KEY_END},  {"\033[8~", KEY_END},  {"\033[F", KEY_END},  {"\033OF", KEY_END},
    // Arrows in both cursor-key modes.
    {"\033[A", KEY_UP},    {"\033OA", KEY_UP},    {"\033[B", KEY_DOWN},  {"\033OB", KEY_DOWN},
    {"\033[C", KEY_RIGHT}, {"\033OC", KEY_RIGHT}, {"\033[D", KEY_LEFT},  {"\033OD", KEY_LEFT},
    // F1 to F4 as vt100s (xterm) and vt220s (rxvt, PuTTY) send them.
    {"\033OP", KEY_F(1)},  {"\033OQ", KEY_F(2)},  {"\033OR", KEY_F(3)},  {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)}, {"\033[14~", KEY_F(4)},
};
// clang-format on

}  // namespace

std::optional<Key> translate_key(int status, wint_t code) {
  if (status == KEY_CODE_YES) {
    const int key = static_cast<int>(code);
    if (key == KEY_ENTER) return Key::typed(enter_key);
    if (key == KEY_BACKSPACE) return Key::typed(backspace_key);
    if (key >= KEY_F(1) && key <= KEY_F(10))
      return Key::extended(static_cast<std::uint8_t>(scan_code::f1 + (key - KEY_F(1))));
    for (const ExtendedKey& extended : extended_keys)
      if (extended.curses_code == key) return Key::extended(extended.scan_code);
    return std::nullopt;
  }
  if (status != OK) return std::nullopt;
  // Terminals send carriage return for Enter (line feed when the line
  // discipline would translate it), and either DEL or BS for Backspace.
  if (code == L'\r' || code == L'\n') return Key::typed(enter_key);
  if (code == 127 || code == 8) return Key::typed(backspace_key);
  return Key::typed(static_cast<char32_t>(code));
}

void define_extra_key_sequences() {
  for (const KeySequence& extra : extra_sequences)
    if (key_defined(extra.sequence) == 0) define_key(extra.sequence, extra.curses_code);
}

std::optional<MouseReport> mouse_report_start(int status, wint_t code) {
  if (status != KEY_CODE_YES) return std::nullopt;
  if (code == classic_mouse_code) return MouseReport::classic;
  if (code == sgr_mouse_code) return MouseReport::sgr;
  if (code != KEY_MOUSE) return std::nullopt;
  // The start terminfo names as kmous.
  const char* start = tigetstr("kmous");
  const bool sgr =
      start != nullptr && start != reinterpret_cast<char*>(-1) && std::string_view(start) == "\033[<";
  return sgr ? MouseReport::sgr : MouseReport::classic;
}

void discard_mouse_report(MouseReport form, int waiting_ms) {
  constexpr int classic_body = 3;
  constexpr int longest_sgr_body = 32;
  timeout(waiting_ms);
  for (int read = 0; read < (form == MouseReport::sgr ? longest_sgr_body : classic_body); ++read) {
    const int byte = getch();
    if (byte == ERR || (form == MouseReport::sgr && (byte == 'M' || byte == 'm'))) break;
  }
}

}  // namespace hollowmere
