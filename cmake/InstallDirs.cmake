# scopa_install_dir(VAR DEFAULT HELP): an install folder as a PATH cache variable, relative to
# the prefix unless given absolute. A value set on the command line without a type
# (-DVAR=share/games/scopa) would otherwise be made absolute against the folder cmake runs in
# by set(CACHE PATH); like GNUInstallDirs, this gives such an entry its type and keeps its value.
function(scopa_install_dir var default help)
  if(NOT DEFINED ${var})
    set(${var} "${default}" CACHE PATH "${help}")
  endif()
  get_property(type CACHE ${var} PROPERTY TYPE)
  if(type STREQUAL "UNINITIALIZED")
    file(TO_CMAKE_PATH "${${var}}" value)
    set_property(CACHE ${var} PROPERTY TYPE PATH)
    set_property(CACHE ${var} PROPERTY VALUE "${value}")
    set_property(CACHE ${var} PROPERTY HELPSTRING "${help}")
  endif()
endfunction()
