# How tests start a program that the build made. Natively that is the program itself; in a cross build the host
# cannot run it, so a small shell launcher beside it starts it through the toolchain's emulator. Tests that build a
# command line or exec a path take the launcher, which works both ways.
#   cellbreak_launcher(<variable> <target>)  sets <variable> to the path to start <target> by
function(cellbreak_launcher variable target)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${variable} "$<TARGET_FILE:${target}>" PARENT_SCOPE)
    return()
  endif()
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  set(launcher ${CMAKE_BINARY_DIR}/launchers/${target})
  file(GENERATE OUTPUT ${launcher} CONTENT "#!/bin/sh\nexec ${emulator} \"$<TARGET_FILE:${target}>\" \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(${variable} ${launcher} PARENT_SCOPE)
endfunction()
