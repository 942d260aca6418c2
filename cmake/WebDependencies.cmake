# The libraries of a WebAssembly build, compiled from Debian's sources into a prefix by
# web/build-libraries. They get the target names the desktop build takes from pkg-config, so
# that the rest of the build is the same for both.
set(SCOPA_WEB_PREFIX "" CACHE PATH "The prefix web/build-libraries built the WebAssembly libraries into")
if(NOT SCOPA_WEB_PREFIX OR NOT EXISTS ${SCOPA_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "A WebAssembly build needs its libraries: run web/build-libraries, then configure with "
                      "-DSCOPA_WEB_PREFIX=<its prefix> (scripts/web does both)")
endif()

function(scopa_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(lib ${ARG_LIBS})
    list(APPEND files ${SCOPA_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
  set(includes)
  foreach(dir ${ARG_INCLUDES})
    list(APPEND includes ${SCOPA_WEB_PREFIX}/${dir})
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${files}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                           INTERFACE_LINK_OPTIONS "${ARG_OPTIONS}")
endfunction()

# Static libraries are linked in this order: each before those it uses.
scopa_web_library(PkgConfig::SDL2_CORE LIBS SDL2 INCLUDES include include/SDL2)
scopa_web_library(PkgConfig::SDL2
  LIBS SDL2_mixer vorbisfile vorbis ogg SDL2_ttf freetype SDL2_image png16 z SDL2
  INCLUDES include include/SDL2)
scopa_web_library(PkgConfig::PIXMAN LIBS pixman-1 INCLUDES include/pixman-1)
scopa_web_library(PkgConfig::NETTLE LIBS nettle INCLUDES include)
scopa_web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES include)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)  # a build without threads

# nlohmann-json is headers only, the same for every target: the host's copy.
find_path(SCOPA_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
# A folder holding only nlohmann/, so that no other host header is seen.
set(_nlohmann_root ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${_nlohmann_root})
file(CREATE_LINK ${SCOPA_NLOHMANN_INCLUDE}/nlohmann ${_nlohmann_root}/nlohmann SYMBOLIC)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_nlohmann_root})
