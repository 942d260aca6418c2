# The program's folders from the bottom up. scopa_layer(target folder) gives the target an
# include root in which only that folder and the ones below it exist (symbolic links to them),
# so that an include of a folder above fails to compile; with ONLY, the folder alone.
set(SCOPA_LAYERS engine platform rules settings presentation services progression match tutorial scoring session
                 scenes app)

function(scopa_layer target folder)
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  set(seen)
  if(ARGV2 STREQUAL "ONLY")
    set(seen ${folder})
  else()
    foreach(f IN LISTS SCOPA_LAYERS)
      list(APPEND seen ${f})
      if(f STREQUAL folder)
        break()
      endif()
    endforeach()
  endif()
  foreach(f IN LISTS seen)
    if(NOT EXISTS ${root}/${f})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${f} ${root}/${f} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()
