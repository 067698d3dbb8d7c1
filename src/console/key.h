#pragma once

#include <cstdint>
#include <optional>

namespace hollowmere {

// One key press, as the PC's keyboard hands it over. An ordinary key is one
// character (Enter 13, Backspace 8, Tab 9, a letter...); a typed zero byte
// is an ordinary key too, the character 0 alone. An arrow, function or
// other extended key is two: the character 0, then the key's scan code.
// The two kinds are told apart by what follows the 0, never by the 0.
class Key {
 public:
  static constexpr Key typed(char32_t character) { return Key(character, 0, false); }
  static constexpr Key extended(std::uint8_t scan_code) { return Key(0, scan_code, true); }

  constexpr bool is_extended() const { return extended_; }
  // The key's one character; for an extended key, the 0 that comes first.
  constexpr char32_t character() const { return character_; }
  // What follows the 0 of an extended key; 0 for an ordinary key.
  constexpr std::uint8_t scan_code() const { return scan_code_; }

  friend bool operator==(const Key&, const Key&) = default;

 private:
  constexpr Key(char32_t character, std::uint8_t scan_code, bool extended)
      : character_(character), scan_code_(scan_code), extended_(extended) {}

  char32_t character_;
  std::uint8_t scan_code_;
  bool extended_;
};

inline constexpr char32_t enter_key = 13;
inline constexpr char32_t backspace_key = 8;
inline constexpr char32_t tab_key = 9;
inline constexpr char32_t escape_key = 27;

// PC scan codes of the extended keys.
namespace scan_code {
inline constexpr std::uint8_t shift_tab = 15;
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

// F1 to F12 by their number: F11 and F12 came later and sit apart.
constexpr std::uint8_t function_key(int number) {
  if (number <= 10) return static_cast<std::uint8_t>(f1 + number - 1);
  return number == 11 ? f11 : f12;
}
static_assert(function_key(10) == f10, "F1 to F10 are ten scan codes in a row");
}  // namespace scan_code

// The scan code the PC gives a letter, a digit, '-' or '=' typed with Alt
// held (Alt-X is 0 then 45, as the X key's own scan code); nothing for the
// other characters, which the PC's keyboard gave no Alt form.
constexpr std::optional<std::uint8_t> alt_scan_code(char32_t character) {
  // The letters' keys in the order A to Z.
  constexpr std::uint8_t letter_keys[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                            49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (character >= U'a' && character <= U'z') return letter_keys[character - U'a'];
  if (character >= U'A' && character <= U'Z') return letter_keys[character - U'A'];
  if (character >= U'1' && character <= U'9') return static_cast<std::uint8_t>(120 + (character - U'1'));
  if (character == U'0') return 129;
  if (character == U'-') return 130;
  if (character == U'=') return 131;
  return std::nullopt;
}

}  // namespace hollowmere
