# Checks each #include "..." in the files of the game's libraries against
# the libraries they use (see layers.cmake). Run by the build:
#   cmake -DLIBRARIES=<libraries.cmake> -DSOURCES=<src directory> -P check_layers.cmake
# LIBRARIES sets `libraries`, and for each of them <name>_files (absolute
# paths) and <name>_uses. A header is found as the compiler finds it: beside
# the including file first, then from SOURCES.
cmake_minimum_required(VERSION 3.25)
include(${LIBRARIES})

foreach(library IN LISTS libraries)
  foreach(file IN LISTS ${library}_files)
    set("owner_${file}" ${library})
  endforeach()
endforeach()

# The library itself and every library under it.
function(reachable_from library result)
  set(reached ${library})
  set(waiting ${library})
  while(waiting)
    list(POP_FRONT waiting next)
    foreach(used IN LISTS ${next}_uses)
      if(NOT used IN_LIST reached)
        list(APPEND reached ${used})
        list(APPEND waiting ${used})
      endif()
    endforeach()
  endwhile()
  set(${result} ${reached} PARENT_SCOPE)
endfunction()

cmake_path(GET SOURCES PARENT_PATH project)
set(problems "")
foreach(library IN LISTS libraries)
  reachable_from(${library} may_use)
  foreach(used IN LISTS ${library}_uses)
    reachable_from(${used} under_used)
    if(library IN_LIST under_used)
      string(APPEND problems "${library} uses ${used}, which uses ${library} in turn: layers cannot go round.\n")
    endif()
  endforeach()
  foreach(file IN LISTS ${library}_files)
    cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${project} OUTPUT_VARIABLE shown_file)
    cmake_path(GET file PARENT_PATH beside)
    file(STRINGS ${file} include_lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS include_lines)
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
      cmake_path(ABSOLUTE_PATH included BASE_DIRECTORY ${beside} NORMALIZE OUTPUT_VARIABLE header)
      if(NOT EXISTS ${header})
        cmake_path(ABSOLUTE_PATH included BASE_DIRECTORY ${SOURCES} NORMALIZE OUTPUT_VARIABLE header)
      endif()
      cmake_path(IS_PREFIX SOURCES ${header} NORMALIZE among_sources)
      if(NOT EXISTS ${header} OR NOT among_sources)
        continue()  # not the game's: the compiler has the last word on it
      endif()
      set(owner "${owner_${header}}")
      if(owner STREQUAL "")
        string(APPEND problems "${shown_file} includes \"${included}\", which no library lists among its files.\n")
      elseif(NOT owner IN_LIST may_use)
        list(JOIN may_use ", " allowed)
        string(APPEND problems "${shown_file} includes \"${included}\" of ${owner}, which ${library} does not use"
                               " (it may include from ${allowed}).\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "The libraries do not keep to their layers:\n${problems}"
                      "Move the code to the layer it belongs to, or, if the library may use the other, name "
                      "that in its USES.")
endif()
