# Joins the page's scripts into one file, in the given order. Run as a
# script: cmake -D output=... -D scripts=a.js;b.js -P join_scripts.cmake
file(WRITE ${output} "")
foreach(script IN LISTS scripts)
  file(READ ${script} text)
  file(APPEND ${output} "${text}")
endforeach()
