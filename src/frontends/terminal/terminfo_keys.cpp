/*
 * Looks up a table of terminfo names in the entry ncurses has loaded and pairs each byte string
 * found with the game's key for it. The list goes to TerminalKeyDecoder, which keeps the sequences
 * of 2 to 32 bytes that begin with Esc and tries them before the common forms.
 */
#include "frontends/terminal/terminfo_keys.h"

#include <curses.h>
#include <term.h>

namespace hollowmere {

namespace {

struct KeyCapability {
  const char* name;
  Key key;
};

// clang-format off
constexpr KeyCapability key_capabilities[] = {
    {"kcuu1", Key::extended(scan_code::up)},      {"kcud1", Key::extended(scan_code::down)},
    {"kcub1", Key::extended(scan_code::left)},    {"kcuf1", Key::extended(scan_code::right)},
    {"khome", Key::extended(scan_code::home)},    {"kend",  Key::extended(scan_code::end)},
    {"kpp",   Key::extended(scan_code::page_up)}, {"knp",   Key::extended(scan_code::page_down)},
    {"kich1", Key::extended(scan_code::insert)},  {"kdch1", Key::extended(scan_code::del)},
    {"kf1",   Key::extended(scan_code::function_key(1))},  {"kf2",   Key::extended(scan_code::function_key(2))},
    {"kf3",   Key::extended(scan_code::function_key(3))},  {"kf4",   Key::extended(scan_code::function_key(4))},
    {"kf5",   Key::extended(scan_code::function_key(5))},  {"kf6",   Key::extended(scan_code::function_key(6))},
    {"kf7",   Key::extended(scan_code::function_key(7))},  {"kf8",   Key::extended(scan_code::function_key(8))},
    {"kf9",   Key::extended(scan_code::function_key(9))},  {"kf10",  Key::extended(scan_code::function_key(10))},
    {"kf11",  Key::extended(scan_code::function_key(11))}, {"kf12",  Key::extended(scan_code::function_key(12))},
    // The corners of the keypad, where terminfo names them apart.
    {"ka1",   Key::extended(scan_code::home)},    {"ka3",   Key::extended(scan_code::page_up)},
    {"kc1",   Key::extended(scan_code::end)},     {"kc3",   Key::extended(scan_code::page_down)},
    {"kent",  Key::typed(enter_key)},             {"kbs",   Key::typed(backspace_key)},
    {"kcbt",  Key::extended(scan_code::shift_tab)},
};
// clang-format on

}  // namespace

// tigetstr reads the entry current at the call. TerminalFrontEnd declares terminal_ ahead of
// input_, so the ncurses terminal is constructed before this runs for the decoder.
std::vector<KeySequence> terminfo_key_sequences() {
  std::vector<KeySequence> sequences;
  for (const KeyCapability& capability : key_capabilities) {
    const char* bytes = tigetstr(capability.name);
    // Null means the entry lacks the capability, -1 that the name is no string capability. A key
    // left out here can still be read by the decoder's common forms, as Esc [ A is for Up.
    if (bytes != nullptr && bytes != reinterpret_cast<char*>(-1))
      sequences.push_back({bytes, capability.key});
  }
  return sequences;
}

}  // namespace hollowmere
