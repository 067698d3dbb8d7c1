#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/key.h"
#include "console/screen.h"

// How the game and its page (web/page.js) speak: the cells the game shows
// and the keys the page hands over, as numbers. The page reads all of it,
// with the CGA colours, from a table the build writes from these
// (page_tables.cpp), so the two cannot drift apart.
namespace hollowmere::web {

// One cell as the page reads it: the character in the low 21 bits, then four
// bits of foreground and three of background.
inline constexpr std::uint32_t character_mask = 0x1FFFFF;
inline constexpr int foreground_shift = 21;
inline constexpr std::uint32_t foreground_mask = 0x0F;
inline constexpr int background_shift = 25;
inline constexpr std::uint32_t background_mask = 0x07;

constexpr std::uint32_t packed(const Cell& cell) {
  return (static_cast<std::uint32_t>(cell.character) & character_mask) |
         (colour_number(cell.foreground) & foreground_mask) << foreground_shift |
         (colour_number(cell.background) & background_mask) << background_shift;
}

// A key as it crosses from the page: a typed character as its code, an
// extended key as extended_key_flag plus its scan code; and two markers.
inline constexpr int no_key_waiting = -1;
inline constexpr int window_gone = -2;
inline constexpr int extended_key_flag = 0x1000000;

constexpr int key_code(Key key) {
  return key.is_extended() ? extended_key_flag + key.scan_code() : static_cast<int>(key.character());
}

// The keys that are no character, by the names the browser gives them
// (KeyboardEvent.key). As in a terminal, Enter, Backspace, Tab and Escape
// are one character each and the others the PC's extended keys.
struct NamedKey {
  std::string_view name;
  Key key;
};

constexpr Key function_key(int number) { return Key::extended(scan_code::function_key(number)); }

// clang-format off
inline constexpr std::array<NamedKey, 26> named_keys = {{
    {"Enter", Key::typed(enter_key)}, {"Backspace", Key::typed(backspace_key)},
    {"Tab", Key::typed(tab_key)},     {"Escape", Key::typed(escape_key)},
    {"F1", function_key(1)}, {"F2", function_key(2)}, {"F3", function_key(3)}, {"F4", function_key(4)},
    {"F5", function_key(5)}, {"F6", function_key(6)}, {"F7", function_key(7)}, {"F8", function_key(8)},
    {"F9", function_key(9)}, {"F10", function_key(10)},
    {"F11", function_key(11)}, {"F12", function_key(12)},
    {"Home", Key::extended(scan_code::home)},       {"End", Key::extended(scan_code::end)},
    {"ArrowUp", Key::extended(scan_code::up)},      {"ArrowDown", Key::extended(scan_code::down)},
    {"ArrowLeft", Key::extended(scan_code::left)},  {"ArrowRight", Key::extended(scan_code::right)},
    {"PageUp", Key::extended(scan_code::page_up)},  {"PageDown", Key::extended(scan_code::page_down)},
    {"Insert", Key::extended(scan_code::insert)},   {"Delete", Key::extended(scan_code::del)},
}};
// clang-format on

}  // namespace hollowmere::web
