#pragma once

#include <span>
#include <string_view>

#include "console/text_console.h"

namespace hollowmere {

// A screen of text that stays until a key is pressed; it shows no prompt.
void show_message_screen(TextConsole& console, std::span<const std::string_view> lines);

}  // namespace hollowmere
