#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace hollowmere {

// The few texts that one command answers to. A command is taken only when
// the whole of it equals one of them, character for character.
class CommandTexts {
 public:
  template <typename... Texts>
  constexpr CommandTexts(Texts... texts) : texts_{std::string_view(texts)...}, count_{sizeof...(texts)} {
    static_assert(sizeof...(texts) >= 1 && sizeof...(texts) <= 4);
  }

  constexpr bool contains(std::string_view command) const {
    const auto end = texts_.begin() + count_;
    return std::find(texts_.begin(), end, command) != end;
  }

 private:
  std::array<std::string_view, 4> texts_;
  std::size_t count_;
};

}  // namespace hollowmere
