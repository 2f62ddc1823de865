# Prints, one line each, the values that the variables named in PRINT hold once the file INCLUDE
# has been read: for scripts that need a fact the build's own files state, such as the release
# (cmake/release.cmake) or a cross build's emulator (its toolchain file).
# Usage: cmake -DINCLUDE=FILE -DPRINT=NAME;... -P this
include(${INCLUDE})
foreach(name IN LISTS PRINT)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${${name}})
endforeach()
