// Draws the README's pictures of the game from the console model itself:
//   hollowmere_screen_pictures DIRECTORY          writes them there
//   hollowmere_screen_pictures --check DIRECTORY  fails if those differ
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/script/script_front_end.h"
#include "game/run_game.h"
#include "screen_svg.h"

namespace hollowmere {
namespace {

struct Picture {
  std::string file;
  std::string title;
  Snapshot shown;
};

std::vector<Snapshot> play_typing(const std::vector<std::string_view>& bursts) {
  std::vector<ScriptFrontEnd::Burst> keyed;
  for (std::string_view burst : bursts) keyed.push_back(keys(burst));
  ScriptFrontEnd script(std::move(keyed));
  play(script);
  return script.snapshots();
}

std::vector<Picture> draw_pictures() {
  const auto opening = play_typing({"\r", "quit\r", "x"});
  // From room 1 down to the tunnels and along them to the music box, then
  // down the stairs and through the halls to the ghost.
  const auto won = play_typing({"\r",  "d\r",
                                "e\r", "e\r",
                                "s\r", "s\r",
                                "s\r", "e\r",
                                "e\r", "e\r",
                                "s\r", "s\r",
                                "s\r", "w\r",
                                "w\r", "take music box\r",
                                "\r",  "d\r",
                                "s\r", "e\r",
                                "s\r", "s\r",
                                "s\r", "s\r",
                                "w\r", "use music box\r",
                                "\r",  "\r"});
  return {
      {"title-screen.svg", "Hollowmere: the title screen", opening.at(0)},
      {"room-1.svg", "Hollowmere: the first turn, in the ruins of the cabin", opening.at(1)},
      // The ending's own pause, before the closing row.
      {"ending.svg", "Hollowmere: the ending", won.at(won.size() - 2)},
  };
}

std::string contents_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int run(int argc, char** argv) {
  const bool checking = argc == 3 && std::string_view(argv[1]) == "--check";
  if (argc != 2 && !checking) {
    std::fprintf(stderr, "usage: %s [--check] DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string directory = argv[argc - 1];
  int stale = 0;
  for (const Picture& picture : draw_pictures()) {
    const std::string path = directory + "/" + picture.file;
    const std::string svg = screen_svg(picture.shown.screen, picture.shown.cursor, picture.title);
    if (checking) {
      if (contents_of(path) != svg) {
        std::fprintf(stderr, "%s no longer shows what the game draws\n", path.c_str());
        ++stale;
      }
    } else if (!(std::ofstream(path, std::ios::binary) << svg)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  if (stale > 0)
    std::fprintf(stderr, "draw them again with: cmake --build <build directory> --target pictures\n");
  return stale > 0 ? 1 : 0;
}

}  // namespace
}  // namespace hollowmere

int main(int argc, char** argv) { return hollowmere::run(argc, argv); }
