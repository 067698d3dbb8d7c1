# Joins the page's scripts into one file, in the given order, without their
# comment lines and indents, which the browser need not download. Run as a
# script: cmake -D output=... -D scripts=a.js;b.js -P join_scripts.cmake
file(WRITE ${output} "")
foreach(script IN LISTS scripts)
  file(READ ${script} text)
  string(REGEX REPLACE "(^|\n)[ ]*//[^\n]*" "" text "${text}")
  string(REGEX REPLACE "\n[ ]+" "\n" text "${text}")
  file(APPEND ${output} "${text}")
endforeach()
