#pragma once

#include "console/text_console.h"

namespace hollowmere {

// Waits for one key press and throws the key away. Prints nothing: the
// screens that want "PRESS ANY KEY..." print it first.
void wait_for_key(TextConsole& console);

}  // namespace hollowmere
