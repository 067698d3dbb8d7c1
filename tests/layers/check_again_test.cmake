# The layering check as a step of the build (cmake/layers.cmake), in a
# project of two libraries, base and top above it, built again after each
# change a developer makes: touching a library's file runs the check again;
# an include that points up, added to a file that already passed, fails the
# next build before anything is compiled, and taking it out mends it; so
# does a library that stops naming one it uses.
#   cmake -DLAYERS=<layers.cmake> -DSCRATCH=<empty folder> -DGENERATOR=<name>
#         -DMAKE_PROGRAM=<its tool> -DCXX=<compiler> -P check_again_test.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${SCRATCH})
set(project ${SCRATCH}/project)
set(build ${SCRATCH}/build)
file(WRITE ${project}/CMakeLists.txt "
cmake_minimum_required(VERSION 3.25)
project(layers_checked_again LANGUAGES CXX)
function(hollowmere_set_options target)
endfunction()
include(${LAYERS})
add_subdirectory(src/base)
add_subdirectory(src/top)
hollowmere_check_layers()
")
file(WRITE ${project}/src/base/CMakeLists.txt "hollowmere_library(base FILES base.cpp base.h)\n")
set(base_header "#pragma once\nint base();\n")
file(WRITE ${project}/src/base/base.h "${base_header}")
file(WRITE ${project}/src/base/base.cpp "#include \"base/base.h\"\nint base() { return 1; }\n")
set(top_uses_base "hollowmere_library(top FILES top.cpp top.h USES base)\n")
file(WRITE ${project}/src/top/CMakeLists.txt "${top_uses_base}")
file(WRITE ${project}/src/top/top.h "#pragma once\n#include \"base/base.h\"\nint top();\n")
file(WRITE ${project}/src/top/top.cpp "#include \"top/top.h\"\nint top() { return base() + 1; }\n")

execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${build} -G ${GENERATOR}
                        -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_CXX_COMPILER=${CXX}
                RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot configure the project: ${said}")
endif()

set(checking "Checking that every library includes only what its layer may use")

# Builds after the step, expecting it to pass or to fail saying `outcome`,
# and the check to have run or not.
function(build_after step outcome check_runs)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} RESULT_VARIABLE status OUTPUT_VARIABLE said
                  ERROR_VARIABLE said)
  string(REGEX REPLACE "[ \n]+" " " said "${said}")
  string(FIND "${said}" "${checking}" at)
  if(outcome STREQUAL "passes" AND NOT status EQUAL 0)
    message(SEND_ERROR "${step}: the build failed: ${said}")
  elseif(NOT outcome STREQUAL "passes" AND (status EQUAL 0 OR NOT said MATCHES "${outcome}"))
    message(SEND_ERROR "${step}: expected the build to fail saying \"${outcome}\", got (${status}) ${said}")
  elseif(NOT outcome STREQUAL "passes" AND said MATCHES "Building CXX")
    message(SEND_ERROR "${step}: compiled before the check refused it: ${said}")
  elseif(check_runs AND at EQUAL -1)
    message(SEND_ERROR "${step}: the check did not run: ${said}")
  elseif(NOT check_runs AND NOT at EQUAL -1)
    message(SEND_ERROR "${step}: the check ran though nothing changed: ${said}")
  endif()
endfunction()

build_after("the first build" passes TRUE)
build_after("nothing changed" passes FALSE)

file(TOUCH ${project}/src/top/top.h)
build_after("top.h touched" passes TRUE)

file(APPEND ${project}/src/base/base.h "#include \"top/top.h\"\n")
build_after("an include of top added to base.h"
            "src/base/base.h includes \"top/top.h\" of top, which base does not use" TRUE)
file(WRITE ${project}/src/base/base.h "${base_header}")
build_after("the include taken out again" passes TRUE)

file(WRITE ${project}/src/top/CMakeLists.txt "hollowmere_library(top FILES top.cpp top.h)\n")
build_after("top no longer using base" "src/top/top.h includes \"base/base.h\" of base, which top does not use" TRUE)
file(WRITE ${project}/src/top/CMakeLists.txt "${top_uses_base}")
build_after("top using base again" passes TRUE)
