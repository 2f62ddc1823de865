# Compiles as CMake asks the C++ compiler to, with another compiler: a target's
# CXX_COMPILER_LAUNCHER runs `cmake -DCOMPILER=COMMAND -P compile_with.cmake -- CXX ARGUMENTS...`,
# and this runs COMMAND (a compiler and its options, between spaces) with the ARGUMENTS, in place
# of CXX, exiting with its status.
set(arguments "")
set(command_at "")
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(command_at AND i GREATER command_at)
    list(APPEND arguments "${CMAKE_ARGV${i}}")
  elseif(NOT command_at AND CMAKE_ARGV${i} STREQUAL "--")
    math(EXPR command_at "${i} + 1")
  endif()
endforeach()
separate_arguments(compiler UNIX_COMMAND "${COMPILER}")
execute_process(COMMAND ${compiler} ${arguments} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${COMPILER}: exit status ${status}")
endif()
