# Assembles the web page in SITE: the program (scopa.js, scopa.wasm, scopa.data), the page and
# its manifest, the icons and the shipped pages, and the service worker with the list of them
# all and a version made from their contents, so that a phone that keeps them offline takes a
# new build the next time it is online.
# Run with -DSITE= -DSOURCE= (web/) -DPROGRAM= (where scopa.js is) -DRESOURCES= -DICONS=
# -DICON_SIZES= -DVERSION=.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/icons)
set(files index.html manifest.webmanifest scopa.js scopa.wasm scopa.data)
foreach(f scopa.js scopa.wasm scopa.data)
  file(COPY_FILE ${PROGRAM}/${f} ${SITE}/${f})
endforeach()
foreach(f index.html manifest.webmanifest)
  file(COPY_FILE ${SOURCE}/${f} ${SITE}/${f})
endforeach()
foreach(size IN LISTS ICON_SIZES)
  file(COPY_FILE ${ICONS}/app_icon_${size}.png ${SITE}/icons/icon-${size}.png)
  list(APPEND files icons/icon-${size}.png)
endforeach()
file(COPY ${RESOURCES}/privacy DESTINATION ${SITE})
file(GLOB pages RELATIVE ${SITE} ${SITE}/privacy/*)
list(SORT pages)
list(APPEND files ${pages})

set(hashes "${VERSION}")
set(SITE_FILES "    \"./\"")
foreach(f IN LISTS files)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND hashes "${f} ${h}\n")
  string(APPEND SITE_FILES ",\n    \"${f}\"")
endforeach()
string(SHA256 SITE_VERSION "${hashes}")
string(SUBSTRING ${SITE_VERSION} 0 16 SITE_VERSION)
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)
file(WRITE ${SITE}/version.txt "${SITE_VERSION}\n")
