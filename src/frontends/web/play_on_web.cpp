#include <emscripten.h>

#include "frontends/web/web_front_end.h"
#include "game/turn_loop/run_game.h"

namespace {

// clang-format off
EM_JS(void, tell_page_run_ended, (int finished), {
  Module.runEnded(finished !== 0);
});
// clang-format on

}  // namespace

// The page starts a run when it has loaded, and again when the player asks
// for another game after one has ended. Every run starts afresh.
extern "C" EMSCRIPTEN_KEEPALIVE void play_on_web() {
  hollowmere::WebFrontEnd page;
  const hollowmere::RunEnded::How how = hollowmere::play(page);
  if (how == hollowmere::RunEnded::How::finished) page.show_run_over();
  tell_page_run_ended(how == hollowmere::RunEnded::How::finished ? 1 : 0);
}
