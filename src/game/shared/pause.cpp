#include "game/shared/pause.h"

namespace hollowmere {

void wait_for_key(TextConsole& console) {
  // Blocks between polls, so the pause costs no processor time.
  while (!console.poll_key()) console.await_key();
}

}  // namespace hollowmere
