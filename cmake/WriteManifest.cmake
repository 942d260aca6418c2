# Writes DIR/files.txt, the list of the resources: "<size in bytes> <path>" a line, sorted.
# The game lists folders and checks its resources by it (an Android package cannot be listed).
#   cmake -DDIR=<resources folder> -P WriteManifest.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${DIR} ${DIR}/*)
list(REMOVE_ITEM files files.txt)
list(SORT files)
set(text "")
foreach(f IN LISTS files)
  file(SIZE ${DIR}/${f} size)
  string(APPEND text "${size} ${f}\n")
endforeach()
file(WRITE ${DIR}/files.txt.new "${text}")
file(RENAME ${DIR}/files.txt.new ${DIR}/files.txt)
