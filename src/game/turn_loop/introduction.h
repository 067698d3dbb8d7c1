#pragma once

#include <array>
#include <string_view>

namespace hollowmere {

// The story so far, shown on the title screen in three paragraphs. Row 2 of
// the third paragraph is exactly 80 characters: it fills its screen row.
extern const std::array<std::string_view, 3> introduction_paragraph_1;
extern const std::array<std::string_view, 4> introduction_paragraph_2;
extern const std::array<std::string_view, 3> introduction_paragraph_3;

}  // namespace hollowmere
