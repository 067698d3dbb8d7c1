#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/key.h"

namespace hollowmere {

// Turns the bytes of a stream into keys as they arrive, in whatever pieces:
// each UTF-8 character is one key, each byte that is not part of a valid one
// is a key of its own (the replacement character), and a line feed, a
// carriage return, or a carriage return and line feed together are one
// Enter. A character split between two pieces waits for the rest.
class PlainKeyDecoder {
 public:
  void add_bytes(std::string_view bytes);
  // No more bytes will come: a character left unfinished gives up its bytes
  // one key each.
  void end_of_input();

  std::optional<Key> next_key();
  bool has_key() const { return !keys_.empty(); }

 private:
  void decode_complete_characters();
  void add_character(char32_t character);

  std::string unfinished_;  // bytes of a character that may still be completed
  bool ended_ = false;
  bool after_carriage_return_ = false;
  std::deque<Key> keys_;
};

}  // namespace hollowmere
