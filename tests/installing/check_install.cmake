# Run as cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}" COMMAND_ERROR_IS_FATAL ANY
                OUTPUT_QUIET)

foreach(installed bin/hollowmere share/man/man6/hollowmere.6)
  if(NOT EXISTS "${PREFIX}/${installed}")
    message(FATAL_ERROR "cmake --install left no ${installed}")
  endif()
endforeach()

execute_process(COMMAND man --warnings -l "${PREFIX}/share/man/man6/hollowmere.6" OUTPUT_VARIABLE page
                ERROR_VARIABLE warnings RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "" OR NOT page MATCHES "PLAIN-TEXT MODE")
  message(FATAL_ERROR "the manual page does not render cleanly (${status}): ${warnings}")
endif()

file(WRITE "${PREFIX}/quit.txt" "\nquit\n\n")
execute_process(COMMAND "${PREFIX}/bin/hollowmere" INPUT_FILE "${PREFIX}/quit.txt" OUTPUT_VARIABLE played
                RESULT_VARIABLE status)
# The log ends with the closing row and, below it, the empty line typed there.
if(NOT status EQUAL 0 OR NOT played MATCHES "\n> quit\n.*\nPress any key to continue\n\n$")
  message(FATAL_ERROR "the installed game did not play to its closing row (${status}):\n${played}")
endif()
