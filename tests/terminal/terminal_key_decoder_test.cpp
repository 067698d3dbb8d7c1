// A terminal's bytes to the game's keys: what each kind of key and report
// comes to, whatever pieces the bytes arrive in, and what the escape
// delay's end makes of bytes left waiting.
#include "frontends/terminal_keys/terminal_key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "console/utf8.h"

namespace hollowmere {
namespace {

using Encoding = TerminalKeyDecoder::Encoding;

constexpr Key typed(char32_t character) { return Key::typed(character); }
constexpr Key extended(std::uint8_t scan) { return Key::extended(scan); }

const Key enter = typed(enter_key);
const Key backspace = typed(backspace_key);
const Key escape = typed(escape_key);
const Key replacement = typed(replacement_character);
const Key up = extended(scan_code::up);
const Key down = extended(scan_code::down);
const Key left = extended(scan_code::left);
const Key right = extended(scan_code::right);
const Key f1 = extended(scan_code::f1);

// A VT52's keys, which break the common forms: Esc A is Up, Esc ? p the
// keypad's 0.
const std::vector<KeySequence> vt52_like = {{"\033A", up}, {"\033?p", typed(U'0')}};

struct Decoded {
  std::vector<Key> keys;
  std::size_t bytes = 0;  // of everything decoded, keys and sequences dropped
};

Decoded take(TerminalKeyDecoder& decoder, Decoded so_far = {}) {
  while (const auto decoded = decoder.next()) {
    if (decoded->key) so_far.keys.push_back(*decoded->key);
    so_far.bytes += decoded->length;
  }
  return so_far;
}

Decoded decode(const std::vector<std::string>& pieces, Encoding encoding,
               const std::vector<KeySequence>& sequences = {}) {
  TerminalKeyDecoder decoder(encoding, sequences);
  Decoded decoded;
  for (const std::string& piece : pieces) {
    decoder.add_bytes(piece);
    decoded = take(decoder, decoded);
  }
  return decoded;
}

struct DecodingCase {
  const char* what;
  std::string bytes;
  std::vector<Key> keys;
  Encoding encoding = Encoding::utf8;
  std::vector<KeySequence> terminal_sequences = {};
};

void PrintTo(const DecodingCase& test, std::ostream* out) { *out << test.what; }

// clang-format off
const DecodingCase decoding_cases[] = {
    {"ascii",                           "go n",                     {typed('g'), typed('o'), typed(' '), typed('n')}},
    {"enter and backspace both ways",   "\r\n\x7f\x08",             {enter, enter, backspace, backspace}},
    {"control codes and a zero byte",   std::string("\x01\t\0", 3), {typed(1), typed(9), typed(0)}},
    {"utf8 characters",                 "\xc3\xa9\xe2\x82\xac\xf0\x9f\x91\xbb",
                                        {typed(U'\u00e9'), typed(U'\u20ac'), typed(U'\U0001F47B')}},
    {"a stray byte before ascii",       "\xc3" "l",                 {replacement, typed('l')}},
    {"a character outside utf8",        "\xc3\xa9",                 {replacement},              Encoding::ascii},
    {"a stray byte outside utf8",       "\xc3" "l",                 {replacement, typed('l')},  Encoding::ascii},
    {"arrows in both cursor modes",     "\033[A\033OB\033[C\033OD", {up, down, right, left}},
    {"arrows with modifiers",           "\033[1;5A\033[1;2D\033Oa", {up, left, up}},
    {"the vt220 editing keys",          "\033[2~\033[3~\033[5~\033[6~\033[1~\033[4~",
                                        {extended(scan_code::insert), extended(scan_code::del),
                                         extended(scan_code::page_up), extended(scan_code::page_down),
                                         extended(scan_code::home), extended(scan_code::end)}},
    {"function keys",                   "\033OP\033[15~\033[24~\033[11~\033[1;2P\033[[A",
                                        {f1, extended(scan_code::f1 + 4), extended(scan_code::f12), f1, f1, f1}},
    {"the keypad in application mode",  "\033OM\033Oq\033Ok\033On", {enter, typed('1'), typed('+'), typed('.')}},
    {"shift tab",                       "\033[Z",                   {extended(scan_code::shift_tab)}},
    {"alt with letters and digits",     "\033x\033X\0331",          {extended(45), extended(45), extended(120)}},
    {"alt with what the pc gave none",  "\033,\033 ",               {}},
    {"a key the game does not know",    "\033[99~\033[97;5u",       {}},
    {"device attributes and cursor",    "\033[?1;2c\033[12;40R",    {}},
    {"paste brackets keep the paste",   "\033[200~ab\033[201~",     {typed('a'), typed('b')}},
    {"focus and mouse reports",         "\033[I\033[O\033[M !!\033[<0;10;5M\033[<0;10;5m", {}},
    {"texts ended by bell and by st",   "\033]11;rgb:0/0/0\a\033]10;x\033\\\033P1$r0m\033\\", {}},
    {"a sequence cut by a control",     "\033[1\r",                 {enter}},
    {"a sequence cut by another",       "\033[1\033[A",             {up}},
    {"esc before a sequence",           "\033\033[A",               {escape, up}},
    {"esc before a control code",       "\033\x01",                 {escape, typed(1)}},
    {"the terminal's own first",        "\033A\033?p",              {up, typed('0')},           Encoding::utf8, vt52_like},
    {"the common forms without it",     "\033A",                    {extended(30)}},
    {"a start of the terminal's own",   "\033?x",                   {typed('x')},               Encoding::utf8, vt52_like},
};
// clang-format on

class TerminalKeyDecoderTest : public ::testing::TestWithParam<DecodingCase> {};

TEST_P(TerminalKeyDecoderTest, GivesTheKeysAndAccountsForEveryByteHoweverTheyAreSplit) {
  const DecodingCase& test = GetParam();
  const Decoded whole = decode({test.bytes}, test.encoding, test.terminal_sequences);
  EXPECT_EQ(whole.keys, test.keys) << "in one piece";
  EXPECT_EQ(whole.bytes, test.bytes.size()) << "every byte a key's or a dropped sequence's";
  for (std::size_t split = 1; split < test.bytes.size(); ++split) {
    const auto two_pieces = decode({test.bytes.substr(0, split), test.bytes.substr(split)}, test.encoding,
                                   test.terminal_sequences);
    EXPECT_EQ(two_pieces.keys, test.keys) << "split at " << split;
  }
  std::vector<std::string> bytes_one_by_one;
  for (char byte : test.bytes) bytes_one_by_one.emplace_back(1, byte);
  EXPECT_EQ(decode(bytes_one_by_one, test.encoding, test.terminal_sequences).keys, test.keys)
      << "a byte at a time";
}

INSTANTIATE_TEST_SUITE_P(Bytes, TerminalKeyDecoderTest, ::testing::ValuesIn(decoding_cases),
                         [](const auto& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

// What is left waiting when nothing more comes within the escape delay.
struct TimeOutCase {
  const char* what;
  std::string bytes;
  std::vector<Key> keys;
};

void PrintTo(const TimeOutCase& test, std::ostream* out) { *out << test.what; }

class TimeOutTest : public ::testing::TestWithParam<TimeOutCase> {};

TEST_P(TimeOutTest, GivesWhatWasWaitingAndWaitsNoMore) {
  const TimeOutCase& test = GetParam();
  TerminalKeyDecoder decoder(Encoding::utf8, vt52_like);
  decoder.add_bytes(test.bytes);
  EXPECT_TRUE(decoder.waits_for_more());
  EXPECT_TRUE(take(decoder).keys.empty()) << "nothing before the delay ends";
  decoder.time_out();
  const Decoded decoded = take(decoder);
  EXPECT_EQ(decoded.keys, test.keys);
  EXPECT_EQ(decoded.bytes, test.bytes.size());
  EXPECT_FALSE(decoder.waits_for_more());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bytes, TimeOutTest, ::testing::Values(
    TimeOutCase{"esc_alone",                    "\033",            {escape}},
    TimeOutCase{"esc_and_what_begins_a_sequence", "\033O",         {extended(24)}},
    TimeOutCase{"esc_and_a_bracket",            "\033[",           {}},
    TimeOutCase{"a_sequence_cut_short",         "\033[1;5",        {}},
    TimeOutCase{"a_text_cut_short",             "\033]11;rgb:0",   {}},
    TimeOutCase{"a_start_of_the_terminals_own", "\033?",           {}},
    TimeOutCase{"a_character_cut_short",        "\xe2\x82",        {replacement, replacement}}),
    [](const auto& info) { return std::string(info.param.what); });
// clang-format on

TEST(TerminalKeyDecoderTest, ACharacterSplitOnlyByAReadWaitsForItsRest) {
  TerminalKeyDecoder decoder(Encoding::utf8, {});
  decoder.add_bytes("\xc3");
  EXPECT_TRUE(decoder.waits_for_more());
  EXPECT_TRUE(take(decoder).keys.empty());
  decoder.add_bytes("\xa9");
  EXPECT_EQ(take(decoder).keys, std::vector<Key>{typed(U'\u00e9')});
  EXPECT_FALSE(decoder.waits_for_more());
}

}  // namespace
}  // namespace hollowmere
