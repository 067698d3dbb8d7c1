// The PC's keys as the game receives them: the scan codes of the extended
// keys, and the scan code that comes with a letter, digit, '-' or '=' typed
// with Alt held.
#include "console/key.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

namespace hollowmere {
namespace {

TEST(ScanCodeTest, TheExtendedKeysHaveThePcsScanCodes) {
  const struct {
    std::string_view key;
    std::uint8_t game_code;
    int pc_code;
  } keys[] = {
      {"F1", scan_code::function_key(1), 59},
      {"F2", scan_code::function_key(2), 60},
      {"F3", scan_code::function_key(3), 61},
      {"F4", scan_code::function_key(4), 62},
      {"F5", scan_code::function_key(5), 63},
      {"F6", scan_code::function_key(6), 64},
      {"F7", scan_code::function_key(7), 65},
      {"F8", scan_code::function_key(8), 66},
      {"F9", scan_code::function_key(9), 67},
      {"F10", scan_code::function_key(10), 68},
      {"F11", scan_code::function_key(11), 133},
      {"F12", scan_code::function_key(12), 134},
      {"F1", scan_code::f1, 59},
      {"F10", scan_code::f10, 68},
      {"F11", scan_code::f11, 133},
      {"F12", scan_code::f12, 134},
      {"Insert", scan_code::insert, 82},
      {"Delete", scan_code::del, 83},
      {"Home", scan_code::home, 71},
      {"Up", scan_code::up, 72},
      {"Page Up", scan_code::page_up, 73},
      {"Left", scan_code::left, 75},
      {"Right", scan_code::right, 77},
      {"End", scan_code::end, 79},
      {"Down", scan_code::down, 80},
      {"Page Down", scan_code::page_down, 81},
      {"Shift+Tab", scan_code::shift_tab, 15},
  };
  for (const auto& k : keys) EXPECT_EQ(k.game_code, k.pc_code) << k.key;
}

// The keys of the PC's keyboard, row by row, with the scan code of the
// first key of each run; Alt with a digit, '-' or '=' gives codes of its own
// (Alt-1 is 120), Alt with a letter the letter key's code (Alt-Q is 16).
std::map<char32_t, std::uint8_t> pc_alt_scan_codes() {
  const struct {
    std::u32string_view keys;
    std::uint8_t first_code;
  } runs[] = {
      {U"1234567890-=", 120},
      {U"QWERTYUIOP", 16},
      {U"ASDFGHJKL", 30},
      {U"ZXCVBNM", 44},
  };
  std::map<char32_t, std::uint8_t> codes;
  for (const auto& run : runs) {
    for (std::size_t i = 0; i < run.keys.size(); ++i) {
      const char32_t key = run.keys[i];
      const auto code = static_cast<std::uint8_t>(run.first_code + i);
      codes[key] = code;
      if (key >= U'A' && key <= U'Z') codes[key - U'A' + U'a'] = code;  // with Shift or without
    }
  }
  return codes;
}

TEST(AltScanCodeTest, EveryLetterDigitHyphenAndEqualsSignHasThePcsCode) {
  const auto codes = pc_alt_scan_codes();
  ASSERT_EQ(codes.size(), 2u * 26u + 10u + 2u);
  for (const auto& [character, code] : codes)
    EXPECT_EQ(alt_scan_code(character), code) << static_cast<char>(character);
  EXPECT_EQ(alt_scan_code(U'm'), 50);
  EXPECT_EQ(alt_scan_code(U'0'), 129);
  EXPECT_EQ(alt_scan_code(U'='), 131);
}

TEST(AltScanCodeTest, NoOtherCharacterHasOne) {
  const auto codes = pc_alt_scan_codes();
  for (char32_t character = 0; character < 256; ++character) {
    if (!codes.contains(character)) {
      EXPECT_EQ(alt_scan_code(character), std::nullopt) << "character " << static_cast<unsigned>(character);
    }
  }
  for (char32_t beyond : {U'\u0131', U'\u212A', U'\uFF21', U'\U0001F47B'})
    EXPECT_EQ(alt_scan_code(beyond), std::nullopt) << "U+" << std::hex << static_cast<unsigned>(beyond);
}

}  // namespace
}  // namespace hollowmere
