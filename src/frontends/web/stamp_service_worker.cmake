# Writes the page's service worker with the list of files it keeps and a
# version made from their contents, so that any change to them makes a new
# worker. Run as a script: cmake -D page_directory=... -D template=...
# -D files=a;b;c -P stamp_service_worker.cmake
set(contents "")
set(quoted_files "")
foreach(file IN LISTS files)
  file(SHA256 ${page_directory}/${file} digest)
  string(APPEND contents "${file} ${digest}\n")
  list(APPEND quoted_files "\"${file}\"")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
list(JOIN quoted_files ", " PAGE_FILES)
configure_file(${template} ${page_directory}/service-worker.js @ONLY)
