#pragma once

#include "console/text_console.h"

namespace hollowmere {

// The curse lifted, in yellow; then the console's closing row. Never returns.
[[noreturn]] void show_ending(TextConsole& console);

}  // namespace hollowmere
