# The build's layering check (cmake/check_layers.cmake) on four libraries of
# a few lines: a world file that includes the turn loop's header is refused,
# with both named, however the #include is spaced or bracketed; so is a
# header that no library lists, and one that lies outside src/; libraries
# that use one another round a circle are refused, however long the circle;
# without those the same files pass.
#   cmake -DCHECK=<check_layers.cmake> -DSCRATCH=<empty folder> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${SCRATCH})
set(src ${SCRATCH}/src)
file(WRITE ${src}/game/game_state.h "struct GameState {};\n")
file(WRITE ${src}/game/run_game.h "#include \"world/look_screen.h\"\n")
file(WRITE ${src}/world/look_screen.h "#include \"game/game_state.h\"\n")
file(WRITE ${src}/world/unlisted.h "\n")
file(WRITE ${src}/story/help.h "#include \"game/game_state.h\"\n")
file(WRITE ${SCRATCH}/tests/support/screen_text.h "#include \"game/run_game.h\"\n")

# The libraries, each with the libraries it uses.
function(declare name shared_uses world_uses story_uses turn_loop_uses)
  file(WRITE ${SCRATCH}/${name}.cmake "
set(libraries shared world story turn_loop)
set(shared_files ${src}/game/game_state.h)
set(shared_uses ${shared_uses})
set(world_files ${src}/world/look_screen.h ${src}/world/look_screen.cpp)
set(world_uses ${world_uses})
set(story_files ${src}/story/help.h)
set(story_uses ${story_uses})
set(turn_loop_files ${src}/game/run_game.h)
set(turn_loop_uses ${turn_loop_uses})
")
endfunction()
declare(layered "" shared shared "world;story")
declare(two_round "world" shared shared "world;story")
declare(three_round "turn_loop" shared shared "world;story")
declare(four_round world turn_loop shared story)

# Checks the libraries with world/look_screen.cpp made of the given lines.
function(expect libraries lines outcome)
  string(JOIN "\n" text ${lines})
  file(WRITE ${src}/world/look_screen.cpp "${text}\n")
  string(REPLACE "\t" "<tab>" shown "${libraries}: ${text}")
  string(REPLACE "\n" " | " shown "${shown}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DLIBRARIES=${SCRATCH}/${libraries}.cmake -DSOURCES=${src} -P ${CHECK}
                  RESULT_VARIABLE status ERROR_VARIABLE said)
  string(REGEX REPLACE "[ \n]+" " " said "${said}")
  if(outcome STREQUAL "passes" AND NOT status EQUAL 0)
    message(SEND_ERROR "refused ${shown}: ${said}")
  elseif(NOT outcome STREQUAL "passes" AND (status EQUAL 0 OR NOT said MATCHES "${outcome}"))
    message(SEND_ERROR "${shown}: expected a refusal saying \"${outcome}\", got (${status}) ${said}")
  endif()
endfunction()

set(up "of turn_loop, which world does not use")
expect(layered "#include \"world/look_screen.h\";#include \"game/game_state.h\";#include <string>" passes)
expect(layered "#include \"game/game_state.h\";#include \"game/run_game.h\""
       "src/world/look_screen.cpp includes \"game/run_game.h\" ${up}")
expect(layered "#include \"../game/run_game.h\"" "includes \"../game/run_game.h\" ${up}")
expect(layered "#include \"world/unlisted.h\"" "includes \"world/unlisted.h\", which no library lists")

# However the directive is written, as the compiler reads it.
expect(layered "  #  include \"game/game_state.h\";\t#\tinclude\t<game/game_state.h>" passes)
expect(layered "  #  include \"game/run_game.h\"" "includes \"game/run_game.h\" ${up}")
expect(layered "\t#\tinclude\t\"game/run_game.h\"" "includes \"game/run_game.h\" ${up}")
expect(layered "#include\"game/run_game.h\"" "includes \"game/run_game.h\" ${up}")
expect(layered "#include <game/run_game.h>" "includes <game/run_game.h> ${up}")
expect(layered "#include<game/run_game.h>" "includes <game/run_game.h> ${up}")

# A header of the project's outside src/, reached beside the file or from src/.
set(outside "which lies outside src/")
expect(layered "#include \"../../tests/support/screen_text.h\""
       "includes \"../../tests/support/screen_text.h\", ${outside}")
expect(layered "#include \"../tests/support/screen_text.h\"" "includes \"../tests/support/screen_text.h\", ${outside}")
expect(layered "#include <../tests/support/screen_text.h>" "includes <../tests/support/screen_text.h>, ${outside}")
expect(layered "#include \"gtest/gtest.h\"" passes)  # found by the compiler elsewhere, if at all

# Layers that go round, by two, three or four libraries, are named in order.
set(round "layers cannot go round")
expect(two_round "" "shared uses world uses shared: ${round}")
expect(three_round "" "shared uses turn_loop uses world uses shared: ${round}")
expect(three_round "" "world uses shared uses turn_loop uses world: ${round}")
expect(four_round "" "world uses turn_loop uses story uses shared uses world: ${round}")
