#pragma once

#include <cstdint>

namespace hollowmere {

// One key press. An ordinary key is one character (Enter 13, Backspace 8,
// Tab 9, a letter...). An arrow, function or other extended key is, as on
// the PC keyboard, the character 0 followed by the key's scan code.
struct Key {
  char32_t character = 0;
  std::uint8_t scan_code = 0;  // only for extended keys

  static constexpr Key typed(char32_t character) { return {character, 0}; }
  static constexpr Key extended(std::uint8_t scan_code) { return {0, scan_code}; }

  constexpr bool is_extended() const { return character == 0; }

  friend bool operator==(const Key&, const Key&) = default;
};

inline constexpr char32_t enter_key = 13;
inline constexpr char32_t backspace_key = 8;
inline constexpr char32_t tab_key = 9;
inline constexpr char32_t escape_key = 27;

// PC scan codes of the extended keys.
namespace scan_code {
inline constexpr std::uint8_t f1 = 59;  // F1 to F10 are 59 to 68
inline constexpr std::uint8_t f10 = 68;
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t page_up = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t page_down = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;
}  // namespace scan_code

}  // namespace hollowmere
