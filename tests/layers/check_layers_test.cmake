# The build's layering check (cmake/check_layers.cmake) on three libraries of
# a few lines: a world file that includes the turn loop's header is refused,
# with both named; so is a header that no library lists; without those the
# same files pass.
#   cmake -DCHECK=<check_layers.cmake> -DSCRATCH=<empty folder> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${SCRATCH})
set(src ${SCRATCH}/src)
file(WRITE ${src}/game/game_state.h "struct GameState {};\n")
file(WRITE ${src}/game/run_game.h "#include \"world/look_screen.h\"\n")
file(WRITE ${src}/world/look_screen.h "#include \"game/game_state.h\"\n")
file(WRITE ${src}/world/unlisted.h "\n")
file(WRITE ${SCRATCH}/libraries.cmake "
set(libraries shared world turn_loop)
set(shared_files ${src}/game/game_state.h)
set(shared_uses)
set(world_files ${src}/world/look_screen.h ${src}/world/look_screen.cpp)
set(world_uses shared)
set(turn_loop_files ${src}/game/run_game.h)
set(turn_loop_uses world)
")

function(expect includes outcome)
  string(JOIN ", " shown ${includes})
  list(TRANSFORM includes PREPEND "#include \"")
  list(TRANSFORM includes APPEND "\"\n")
  string(JOIN "" text ${includes})
  file(WRITE ${src}/world/look_screen.cpp "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DLIBRARIES=${SCRATCH}/libraries.cmake -DSOURCES=${src} -P ${CHECK}
                  RESULT_VARIABLE status ERROR_VARIABLE said)
  string(REGEX REPLACE "[ \n]+" " " said "${said}")
  if(outcome STREQUAL "passes" AND NOT status EQUAL 0)
    message(FATAL_ERROR "refused ${shown}: ${said}")
  elseif(NOT outcome STREQUAL "passes" AND (status EQUAL 0 OR NOT said MATCHES "${outcome}"))
    message(FATAL_ERROR "${shown}: expected a refusal saying \"${outcome}\", got (${status}) ${said}")
  endif()
endfunction()

expect("world/look_screen.h;game/game_state.h" passes)
expect("game/game_state.h;game/run_game.h"
       "src/world/look_screen.cpp includes \"game/run_game.h\" of turn_loop, which world does not use")
expect("../game/run_game.h" "includes \"../game/run_game.h\" of turn_loop")
expect("world/unlisted.h" "includes \"world/unlisted.h\", which no library lists")
