#pragma once

#include <string>
#include <string_view>

#include "console/screen.h"

namespace hollowmere {

// A picture of the 80 by 25 cells as the PC showed them: each cell 9 by 16
// pixels in its CGA colours, the text in a monospaced font, and the cursor,
// when it is shown, as the PC's underline. `title` names the picture for
// readers that cannot see it.
std::string screen_svg(const Screen& screen, Cursor cursor, std::string_view title);

}  // namespace hollowmere
