#pragma once

#include <array>
#include <string_view>

namespace hollowmere {

// What the CGA's sixteen text colours look like, by colour number (the
// Colour names of screen.h), written as CSS and SVG take them. The page and
// the pictures draw in these.
// clang-format off
inline constexpr std::array<std::string_view, 16> cga_rgb = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF",
};
// clang-format on

}  // namespace hollowmere
