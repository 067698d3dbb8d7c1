// Bytes of the input to keys, whatever pieces the bytes arrive in.
#include "frontends/plain/plain_key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "console/utf8.h"

namespace hollowmere {
namespace {

// Takes the keys out after every piece, not just at the end, so the decoder has to carry a
// half-received character or line end over to the next piece by itself.
std::vector<char32_t> keys_of(const std::vector<std::string>& pieces) {
  PlainKeyDecoder decoder;
  std::vector<char32_t> keys;
  const auto take_keys = [&] {
    while (auto key = decoder.next_key()) keys.push_back(key->character());
  };
  for (const std::string& piece : pieces) {
    decoder.add_bytes(piece);
    take_keys();
  }
  // Bytes still waiting for the rest of their character come out as keys only after this call, so
  // the keys are taken once more.
  decoder.end_of_input();
  take_keys();
  return keys;
}

struct DecodingCase {
  const char* what;
  // A std::string, because one case holds a zero byte that a plain C string would end at.
  std::string bytes;
  std::vector<char32_t> keys;
};

constexpr char32_t bad = replacement_character;
constexpr char32_t enter = enter_key;

// clang-format off
const DecodingCase decoding_cases[] = {
    {"ASCII",                         "go n",                 {'g', 'o', ' ', 'n'}},
    {"two, three and four bytes",     "\xc3\xa9\xe2\x82\xac\xf0\x9f\x91\xbb", {U'\u00e9', U'\u20ac', U'\U0001F47B'}},
    {"a byte that starts nothing",    "a\xff" "b\x80",        {'a', bad, 'b', bad}},
    {"a character cut short",         "\xe2\x82" "a",         {bad, bad, 'a'}},
    {"cut short by the input's end",  "a\xf0\x9f\x91",        {'a', bad, bad, bad}},
    {"overlong",                      "\xc0\xaf\xe0\x80\xaf", {bad, bad, bad, bad, bad}},
    {"a surrogate",                   "\xed\xa0\x80",         {bad, bad, bad}},
    {"an encoded replacement",        "\xef\xbf\xbd",         {bad}},
    {"line feed",                     "a\nb",                 {'a', enter, 'b'}},
    {"carriage return",               "a\rb",                 {'a', enter, 'b'}},
    {"carriage return, line feed",    "a\r\nb",               {'a', enter, 'b'}},
    {"two line ends of each kind",    "\n\n\r\r\r\n\r\n",     {enter, enter, enter, enter, enter, enter}},
    {"line feed, carriage return",    "\n\r",                 {enter, enter}},
    // LF LF, LF CR, CR CR, CR CR-LF, CR-LF CR-LF, CR-LF LF, LF CR-LF, CR-LF CR
    {"every kind after every other",  "\n\n\r\r\r\n\r\n\n\r\n\r", {enter, enter, enter, enter, enter, enter, enter, enter, enter}},
    {"other control codes",           "\x01\x08\t\x1b\x7f",   {1, 8, 9, 27, 127}},
    {"a zero byte",                   std::string("a\0b", 3), {'a', 0, 'b'}},
};
// clang-format on

void PrintTo(const DecodingCase& test, std::ostream* out) { *out << test.what; }

class KeyDecoderTest : public ::testing::TestWithParam<DecodingCase> {};

// The split runs through every inner position. For "a\r\nb" a split at 2 parts the carriage return
// from its line feed, and the pair must still be one Enter. For a character of several bytes, some
// split falls inside it.
TEST_P(KeyDecoderTest, GivesTheSameKeysInOnePieceOrSplitAnywhere) {
  const DecodingCase& test = GetParam();
  EXPECT_EQ(keys_of({test.bytes}), test.keys) << "in one piece";
  // Starts at 1 and stops before the size, so neither piece is empty.
  for (std::size_t split = 1; split < test.bytes.size(); ++split) {
    EXPECT_EQ(keys_of({test.bytes.substr(0, split), test.bytes.substr(split)}), test.keys)
        << "split at " << split;
  }
  std::vector<std::string> bytes_one_by_one;
  for (char byte : test.bytes) bytes_one_by_one.emplace_back(1, byte);
  EXPECT_EQ(keys_of(bytes_one_by_one), test.keys) << "a byte at a time";
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must differ
// within the suite. "two, three and four bytes" becomes "two__three_and_four_bytes", so two
// descriptions that differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Bytes, KeyDecoderTest, ::testing::ValuesIn(decoding_cases), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.what; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
});

// The cases above compare only the final list of keys. This one checks when a key becomes
// available.
TEST(KeyDecoderTest, WaitsForTheRestOfACharacterUntilTheInputEnds) {
  PlainKeyDecoder decoder;
  decoder.add_bytes("\xe2\x82");
  // E2 opens a character of three bytes and two have arrived, so neither a key nor a replacement
  // may appear yet. AC completes the euro sign.
  EXPECT_FALSE(decoder.has_key());
  decoder.add_bytes("\xac");
  EXPECT_EQ(decoder.next_key(), Key::typed(U'\u20ac'));
  decoder.add_bytes("\xe2");
  EXPECT_FALSE(decoder.has_key());
  decoder.end_of_input();
  // The single byte left over gives a single replacement, and nothing remains after it.
  EXPECT_EQ(decoder.next_key(), Key::typed(bad));
  EXPECT_FALSE(decoder.has_key());
}

}  // namespace
}  // namespace hollowmere
