// Draws the README's pictures of the game from the console model itself:
//   hollowmere_screen_pictures DIRECTORY          writes them there
//   hollowmere_screen_pictures --check DIRECTORY  fails if those differ
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/script/key_stream.h"
#include "frontends/script/script_front_end.h"
#include "game/turn_loop/run_game.h"
#include "screen_svg.h"

namespace hollowmere {
namespace {

struct Picture {
  std::string file;
  std::string title;
  Snapshot shown;
};

// Plays one game through and returns its snapshots by value, so that they outlive the front end.
// Entry 0 is the screen before the first burst.
std::vector<Snapshot> screens_shown(std::vector<ScriptFrontEnd::Burst> bursts) {
  ScriptFrontEnd script(std::move(bursts));
  play(script);
  return script.snapshots();
}

std::optional<std::vector<Picture>> draw_pictures() {
  const auto opening = screens_shown({keys("\r"), keys("quit\r"), keys("x")});
  auto walkthrough = read_key_file(HOLLOWMERE_WALKTHROUGH);
  if (!walkthrough) return std::nullopt;
  // The ending is taken from the last snapshot but one, so the walkthrough must give at least two:
  // with one, size() - 2 wraps round and at() throws.
  const auto won = screens_shown(std::move(*walkthrough));
  return std::vector<Picture>{
      {"title-screen.svg", "Hollowmere: the title screen", opening.at(0)},
      {"room-1.svg", "Hollowmere: the first turn, in the ruins of the cabin", opening.at(1)},
      // The ending's own pause, before the closing row.
      {"ending.svg", "Hollowmere: the ending", won.at(won.size() - 2)},
  };
}

// A file that cannot be opened reads as empty, so --check counts a missing picture as one that
// differs. Binary mode keeps line ends from being translated before the comparison.
std::string contents_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Exit status 2 is for wrong usage; 1 is for an unreadable walkthrough, a picture that differs or
// one that cannot be written.
int run(int argc, char** argv) {
  const bool checking = argc == 3 && std::string_view(argv[1]) == "--check";
  if (argc != 2 && !checking) {
    std::fprintf(stderr, "usage: %s [--check] DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string directory = argv[argc - 1];
  // All the pictures are drawn before the first is written, so an unreadable walkthrough leaves
  // the directory untouched.
  const auto pictures = draw_pictures();
  if (!pictures) {
    std::fprintf(stderr, "cannot read the walkthrough, %s\n", HOLLOWMERE_WALKTHROUGH);
    return 1;
  }
  int stale = 0;
  for (const Picture& picture : *pictures) {
    const std::string path = directory + "/" + picture.file;
    const std::string svg = screen_svg(picture.shown.screen, picture.shown.cursor, picture.title);
    if (checking) {
      if (contents_of(path) != svg) {
        std::fprintf(stderr, "%s no longer shows what the game draws\n", path.c_str());
        // Counts on instead of returning, so that one check names every picture that differs.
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
