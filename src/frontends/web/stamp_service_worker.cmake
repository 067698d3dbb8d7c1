# Writes the page's service worker with the files it keeps, each with the
# SHA-256 digest of its contents, and a version made from them, so that any
# change to them makes a new worker. Run as a script: cmake -D
# page_directory=... -D template=... -D files=a;b;c -P stamp_service_worker.cmake
set(contents "")
set(kept_files "")
foreach(file IN LISTS files)
  file(SHA256 ${page_directory}/${file} digest)
  string(APPEND contents "${file} ${digest}\n")
  list(APPEND kept_files "[\"${file}\", \"${digest}\"]")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
list(JOIN kept_files ", " PAGE_FILES)
configure_file(${template} ${page_directory}/service-worker.js @ONLY)
