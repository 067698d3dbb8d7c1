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

std::string test_name(const char* what) {
  std::string name;
  for (const char* c = what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Bytes, TerminalKeyDecoderTest, ::testing::ValuesIn(decoding_cases),
                         [](const auto& info) { return test_name(info.param.what); });

Key f(int number) { return extended(scan_code::function_key(number)); }

// Each kind of terminal's keys at the ends and in the gaps of its numbering,
// as its terminfo entry (vt220, rxvt, linux, xterm) and xterm's list of
// control sequences give them; a sequence no key sends is no key.
// clang-format off
const DecodingCase table_end_cases[] = {
    // vt220 and rxvt: Esc [ n ~, F1 to F5 at 11 to 15 (rxvt), F6 to F10 at
    // 17 to 21, F11 and F12 at 23 and 24; 16 and 22 are no key. Beyond 24,
    // the vt220's F13 to F20, keys the PC does not have.
    {"vt220 find is home",        "\033[1~",  {extended(scan_code::home)}},
    {"vt220 insert",              "\033[2~",  {extended(scan_code::insert)}},
    {"vt220 remove is delete",    "\033[3~",  {extended(scan_code::del)}},
    {"vt220 select is end",       "\033[4~",  {extended(scan_code::end)}},
    {"vt220 prev screen",         "\033[5~",  {extended(scan_code::page_up)}},
    {"vt220 next screen",         "\033[6~",  {extended(scan_code::page_down)}},
    {"rxvt home",                 "\033[7~",  {extended(scan_code::home)}},
    {"rxvt end",                  "\033[8~",  {extended(scan_code::end)}},
    {"9 is no key",               "\033[9~",  {}},
    {"10 is no key",              "\033[10~", {}},
    {"rxvt f1",                   "\033[11~", {f(1)}},
    {"rxvt f2",                   "\033[12~", {f(2)}},
    {"rxvt f3",                   "\033[13~", {f(3)}},
    {"rxvt f4",                   "\033[14~", {f(4)}},
    {"f5",                        "\033[15~", {f(5)}},
    {"16 is no key",              "\033[16~", {}},
    {"f6",                        "\033[17~", {f(6)}},
    {"f7",                        "\033[18~", {f(7)}},
    {"f8",                        "\033[19~", {f(8)}},
    {"f9",                        "\033[20~", {f(9)}},
    {"f10",                       "\033[21~", {f(10)}},
    {"22 is no key",              "\033[22~", {}},
    {"f11",                       "\033[23~", {f(11)}},
    {"f12",                       "\033[24~", {f(12)}},
    {"vt220 f13",                 "\033[25~", {}},
    {"vt220 f14",                 "\033[26~", {}},
    {"vt220 f20",                 "\033[34~", {}},
    {"xterm shift f5",            "\033[15;2~", {f(5)}},
    {"rxvt ctrl f1",              "\033[11^", {f(1)}},
    {"rxvt ctrl shift f12",       "\033[24@", {f(12)}},
    // The Linux console: F1 to F5 as Esc [ [ A to E; nothing after E.
    {"linux f1",                  "\033[[A",  {f(1)}},
    {"linux f2",                  "\033[[B",  {f(2)}},
    {"linux f3",                  "\033[[C",  {f(3)}},
    {"linux f4",                  "\033[[D",  {f(4)}},
    {"linux f5",                  "\033[[E",  {f(5)}},
    {"linux beyond f5",           "\033[[F",  {}},
    // xterm: F1 to F4 as Esc O P to S, and with a modifier (2 to 16, one
    // more than its bits for Shift, Alt, Ctrl and Meta) as Esc [ 1 ; m P to S.
    {"xterm f1",                  "\033OP",   {f(1)}},
    {"xterm f4",                  "\033OS",   {f(4)}},
    {"xterm shift f1",            "\033[1;2P", {f(1)}},
    {"xterm ctrl f3",             "\033[1;5R", {f(3)}},
    {"xterm meta ctrl shift alt f4", "\033[1;16S", {f(4)}},
    // The keypad in application mode: Esc O and p to y for 0 to 9, j to o
    // for * + , - . /, M for Enter, X for =, I for Tab and a blank for the
    // space bar; the letters before j and after y are no key of its.
    {"keypad 0",                  "\033Op",   {typed('0')}},
    {"keypad 1",                  "\033Oq",   {typed('1')}},
    {"keypad 2",                  "\033Or",   {typed('2')}},
    {"keypad 3",                  "\033Os",   {typed('3')}},
    {"keypad 4",                  "\033Ot",   {typed('4')}},
    {"keypad 5",                  "\033Ou",   {typed('5')}},
    {"keypad 6",                  "\033Ov",   {typed('6')}},
    {"keypad 7",                  "\033Ow",   {typed('7')}},
    {"keypad 8",                  "\033Ox",   {typed('8')}},
    {"keypad 9",                  "\033Oy",   {typed('9')}},
    {"keypad times",              "\033Oj",   {typed('*')}},
    {"keypad plus",               "\033Ok",   {typed('+')}},
    {"keypad comma",              "\033Ol",   {typed(',')}},
    {"keypad minus",              "\033Om",   {typed('-')}},
    {"keypad point",              "\033On",   {typed('.')}},
    {"keypad divide",             "\033Oo",   {typed('/')}},
    {"keypad enter",              "\033OM",   {enter}},
    {"keypad equals",             "\033OX",   {typed('=')}},
    {"keypad tab",                "\033OI",   {typed(tab_key)}},
    {"keypad space",              "\033O ",   {typed(' ')}},
    {"before the keypad",         "\033Oi",   {}},
    {"after the keypad",          "\033Oz",   {}},
    // A cursor-position report, Esc [ row ; column R, answers another
    // program's question: never a key, wherever the cursor stood, but
    // where it is also xterm's F3 with a modifier (row 1, columns 2 to 16).
    {"cursor report from the home", "\033[1;1R",   {}},
    {"cursor report on row 1 beyond the modifiers", "\033[1;17R", {}},
    {"cursor report at the end of row 1", "\033[1;80R", {}},
    {"cursor report mid screen",  "\033[12;40R", {}},
    {"cursor report bottom right", "\033[25;80R", {}},
    {"cursor report then a key",  "\033[1;1Rx", {typed('x')}},
    // The replies of the terminal's texts: OSC ends with BEL or ST; DCS
    // and APC with ST.
    {"osc ended by bel",          "\033]11;rgb:0000/0000/aaaa\ax", {typed('x')}},
    {"osc ended by st",           "\033]11;rgb:0000/0000/aaaa\033\\x", {typed('x')}},
    {"osc title ended by bel",    "\033]0;Hollowmere\ax", {typed('x')}},
    {"dcs ended by st",           "\033P1$r0m\033\\x", {typed('x')}},
    {"apc ended by st",           "\033_Gi=1;OK\033\\x", {typed('x')}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(TableEnds, TerminalKeyDecoderTest, ::testing::ValuesIn(table_end_cases),
                         [](const auto& info) { return test_name(info.param.what); });

// After a reply read whole, nothing is left waiting: the next read starts
// afresh, whatever came before it.
class ReplyThenKeysTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ReplyThenKeysTest, LeavesNothingWaitingForTheNextRead) {
  TerminalKeyDecoder decoder(Encoding::utf8, {});
  decoder.add_bytes(GetParam());
  EXPECT_TRUE(take(decoder).keys.empty()) << "the reply is no key";
  EXPECT_FALSE(decoder.waits_for_more()) << "after the reply";
  decoder.add_bytes("ab\033[A");
  EXPECT_EQ(take(decoder).keys, (std::vector<Key>{typed('a'), typed('b'), up}));
}

INSTANTIATE_TEST_SUITE_P(Replies, ReplyThenKeysTest,
                         ::testing::Values("\033]11;rgb:0000/0000/aaaa\a", "\033]10;rgb:ffff/ffff/ffff\033\\",
                                           "\033P1$r0m\033\\", "\033_Gi=1;OK\033\\", "\033[12;40R",
                                           "\033[1;1R", "\033[?1;2c", "\033[M !!", "\033[<0;10;5M", "\033[I",
                                           "\033[201~"));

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
