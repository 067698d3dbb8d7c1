# The game's libraries and the layers between them. A library names the
# libraries it USES; its files may include its own headers and those of the
# libraries it uses, directly or through one another, and nothing else. The
# build checks every include against that (check_layers.cmake) before it
# compiles any library, so an include that points up a layer fails the build.

# hollowmere_library(NAME FILES <sources and headers> [USES <libraries>])
function(hollowmere_library name)
  cmake_parse_arguments(PARSE_ARGV 1 library "" "" "FILES;USES")
  add_library(${name} STATIC ${library_FILES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(library_USES)
    target_link_libraries(${name} PUBLIC ${library_USES})
  endif()
  hollowmere_set_options(${name})
  list(TRANSFORM library_FILES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_property(GLOBAL APPEND PROPERTY hollowmere_libraries ${name})
  set_property(GLOBAL PROPERTY hollowmere_${name}_files ${library_FILES})
  set_property(GLOBAL PROPERTY hollowmere_${name}_uses ${library_USES})
endfunction()

# Once every library is declared: the check, as a step of the build that
# each library waits for.
function(hollowmere_check_layers)
  set(directory ${CMAKE_BINARY_DIR}/layers)
  set(checked ${directory}/checked)
  add_custom_target(hollowmere_layers ALL DEPENDS ${checked})
  get_property(libraries GLOBAL PROPERTY hollowmere_libraries)
  set(declared "set(libraries ${libraries})\n")
  set(all_files)
  foreach(library IN LISTS libraries)
    get_property(files GLOBAL PROPERTY hollowmere_${library}_files)
    get_property(uses GLOBAL PROPERTY hollowmere_${library}_uses)
    list(JOIN files "\"\n  \"" quoted_files)
    string(APPEND declared "set(${library}_files\n  \"${quoted_files}\")\nset(${library}_uses ${uses})\n")
    list(APPEND all_files ${files})
    add_dependencies(${library} hollowmere_layers)
  endforeach()
  file(CONFIGURE OUTPUT ${directory}/libraries.cmake CONTENT "${declared}" @ONLY)
  set(check ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_layers.cmake)
  add_custom_command(
    OUTPUT ${checked}
    COMMAND ${CMAKE_COMMAND} -DLIBRARIES=${directory}/libraries.cmake -DSOURCES=${PROJECT_SOURCE_DIR}/src
            -P ${check}
    COMMAND ${CMAKE_COMMAND} -E touch ${checked}
    DEPENDS ${all_files} ${directory}/libraries.cmake ${check}
    COMMENT "Checking that every library includes only what its layer may use"
    VERBATIM)
endfunction()
