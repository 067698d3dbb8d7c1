// The game's prose as a proofreader checks it by rule rather than by ear:
// every word spelt as British English spells it, wherever the rows split
// the text; no sentence said twice in two places; no row padded with blanks
// to reach its length.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/story/message_texts.h"
#include "game/turn_loop/introduction.h"
#include "game/world/room_descriptions.h"

namespace hollowmere {
namespace {

// Debian's British English word list (wbritish), which holds no American
// spellings: "colour" but not "color".
constexpr char word_list[] = "/usr/share/dict/british-english";

// Words of the prose the list lacks.
const std::set<std::string> words_of_our_own = {"lamplight", "ribboned"};

struct Text {
  std::string name;
  std::vector<std::string_view> rows;
};

// Every text of prose the game shows: a room's description, an object's
// screen, the introduction's paragraphs, the ending.
std::vector<Text> all_prose() {
  std::vector<Text> texts;
  std::map<int, Text> rooms;
  for (const DescriptionRow& row : room_description_rows) {
    rooms[row.room].name = "room " + std::to_string(row.room);
    if (!row.text.empty()) rooms[row.room].rows.push_back(row.text);
  }
  for (auto& [room, text] : rooms) texts.push_back(std::move(text));
  const auto add = [&](const char* name, std::span<const std::string_view> rows) {
    texts.push_back({name, {rows.begin(), rows.end()}});
  };
  add("the diary's cover", diary_cover_text);
  add("the cellar door", cellar_door_text);
  add("the cellar", cellar_text);
  add("the teddy bears", teddy_bears_text);
  add("the pictures of kids", pictures_of_kids_text);
  add("the music box", music_box_text);
  add("the messages", blood_messages_text);
  add("the hand prints", hand_prints_text);
  add("the key", key_text);
  add("the ghost", ghost_text);
  add("taking the music box", taking_music_box_text);
  add("the diary's pages", diary_pages_text);
  add("talking to the ghost", ghost_talk_text);
  add("the rotten cellar door", rotten_cellar_door_text);
  add("the ending", ending_passage);
  add("the introduction's first paragraph", introduction_paragraph_1);
  add("the introduction's second paragraph", introduction_paragraph_2);
  add("the introduction's third paragraph", introduction_paragraph_3);
  return texts;
}

// The rows read as one line, as a player reads them: a word cut by a row's
// end reads as two.
std::string joined(const Text& text) {
  std::string prose;
  for (std::string_view row : text.rows) (prose += row) += ' ';
  return prose;
}

std::string lower_case(std::string_view text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The words: runs of letters, with the apostrophes inside them ("man's").
std::vector<std::string> words_of(const std::string& prose) {
  std::vector<std::string> words;
  std::string word;
  for (std::size_t at = 0; at <= prose.size(); ++at) {
    const char c = at < prose.size() ? prose[at] : ' ';
    const bool inside_a_word = std::isalpha(static_cast<unsigned char>(c)) ||
                               (c == '\'' && !word.empty() && at + 1 < prose.size() &&
                                std::isalpha(static_cast<unsigned char>(prose[at + 1])));
    if (inside_a_word) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

TEST(ProseTest, EveryWordIsSpeltAsBritishEnglishSpellsIt) {
  std::ifstream list(word_list);
  ASSERT_TRUE(list) << "cannot read " << word_list << " (Debian's wbritish)";
  std::unordered_set<std::string> known(words_of_our_own.begin(), words_of_our_own.end());
  for (std::string word; std::getline(list, word);) known.insert(word);
  for (const Text& text : all_prose()) {
    for (const std::string& word : words_of(joined(text)))
      EXPECT_TRUE(known.contains(word) || known.contains(lower_case(word)))
          << "\"" << word << "\" in " << text.name << ":\n"
          << joined(text);
  }
}

// A sentence ends with a full stop, a question or an exclamation mark, with
// the quotation mark that may close it.
std::vector<std::string> sentences_of(const std::string& prose) {
  std::vector<std::string> sentences;
  std::string sentence;
  for (std::size_t at = 0; at < prose.size(); ++at) {
    if (sentence.empty() && prose[at] == ' ') continue;
    sentence += prose[at];
    const bool ends = (prose[at] == '.' || prose[at] == '?' || prose[at] == '!') &&
                      (at + 1 == prose.size() || prose[at + 1] == ' ' || prose[at + 1] == '"');
    if (ends) {
      if (at + 1 < prose.size() && prose[at + 1] == '"') sentence += prose[++at];
      sentences.push_back(lower_case(sentence));
      sentence.clear();
    }
  }
  return sentences;
}

TEST(ProseTest, NoTwoTextsShareASentence) {
  std::map<std::string, std::string> where;  // each sentence, and the first text that says it
  for (const Text& text : all_prose()) {
    for (const std::string& sentence : sentences_of(joined(text))) {
      const auto [said, first] = where.try_emplace(sentence, text.name);
      EXPECT_TRUE(first || said->second == text.name)
          << "\"" << sentence << "\" in both " << said->second << " and " << text.name;
    }
  }
}

TEST(ProseTest, NoRowIsPaddedWithBlanks) {
  for (const Text& text : all_prose()) {
    for (std::string_view row : text.rows) {
      EXPECT_FALSE(row.starts_with(' ') || row.ends_with(' ')) << text.name << ": \"" << row << "\"";
      EXPECT_EQ(row.find("  "), std::string_view::npos) << text.name << ": \"" << row << "\"";
    }
  }
}

}  // namespace
}  // namespace hollowmere
