# What the configured target processor and platform allow: the x86-64 -march level and static
# programs. Decided from the target, not the build machine, so cross builds come out right.

# Sets numexp_x86_64 to whether the target processor is x86-64, numexp_i386 to whether it is
# 32-bit x86, and numexp_universal to whether an Apple build has more than one processor.
set(numexp_x86_64_names x86_64 AMD64 amd64 x64)
set(numexp_universal OFF)
if(APPLE AND CMAKE_OSX_ARCHITECTURES)
  set(numexp_processors ${CMAKE_OSX_ARCHITECTURES})
else()
  set(numexp_processors ${CMAKE_SYSTEM_PROCESSOR})
endif()
list(LENGTH numexp_processors numexp_processor_count)
if(numexp_processor_count GREATER 1)
  set(numexp_universal ON)
endif()
set(numexp_x86_64 OFF)
foreach(processor IN LISTS numexp_processors)
  if(processor IN_LIST numexp_x86_64_names)
    set(numexp_x86_64 ON)
  endif()
endforeach()
set(numexp_i386 OFF)
if(NOT numexp_universal AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(i[3-6]86|x86|X86)$")
  set(numexp_i386 ON)
endif()

# Compiles for -march=level where the target is x86-64. ARM64's baseline (NEON) already has the
# signed 32-bit minimum and maximum that x86-64 gains with SSE4.1. MSVC has no such level.
function(numexp_x86_64_march level)
  if(NOT level OR NOT numexp_x86_64 OR MSVC)
    return()
  endif()
  if(numexp_universal)
    add_compile_options("SHELL:-Xarch_x86_64 -march=${level}")  # the x86-64 half of a universal build
  else()
    add_compile_options(-march=${level})
  endif()
  message(STATUS "x86-64 target: -march=${level}")
endfunction()

# Sets out to whether programs are linked statically: when asked, and the platform does so.
# Apple's linker cannot, and FreeBSD's and others' users expect normal programs. Some systems
# install no static C or C++ library (Fedora without glibc-static), so a GNU-style linker is
# first asked to link a C++ program -static; where it cannot, the programs are linked normally
# and print the same bytes, but an archive's programs must be static.
function(numexp_static_linking wanted out)
  set(static OFF)
  if(wanted AND CMAKE_SYSTEM_NAME MATCHES "^(Linux|Windows)$")
    set(static ON)
    if(NOT MSVC)
      include(CheckCXXSourceCompiles)
      set(CMAKE_REQUIRED_LINK_OPTIONS -static)
      set(CMAKE_REQUIRED_QUIET ON)
      check_cxx_source_compiles("#include <iostream>\nint main() { std::cout << 0.5 << std::endl; }"
                                NUMEXP_STATIC_LINKS)
      if(NOT NUMEXP_STATIC_LINKS)
        set(static OFF)
        set(why "-static links no C++ program here (no static C or C++ library)")
        if(NUMEXP_PACKAGE STREQUAL "archive")
          message(FATAL_ERROR "An archive's programs are static, but ${why}")
        endif()
        message(STATUS "${CMAKE_SYSTEM_NAME} programs are linked normally: ${why}")
      endif()
    endif()
  elseif(wanted)
    message(STATUS "${CMAKE_SYSTEM_NAME} programs are linked normally, not statically")
  endif()
  set(${out} ${static} PARENT_SCOPE)
  numexp_mingw_runtime(${static})
endfunction()

# A MinGW-w64 program that is not static loads the toolchain's C++ runtime DLLs, which Windows
# (and wine) look for in the program's folder: they are copied beside the built programs, and
# installed beside the programs when these are linked against them.
function(numexp_mingw_runtime static)
  if(NOT MINGW)
    return()
  endif()
  foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
      message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${dll}")
    endif()
    file(COPY ${path} DESTINATION ${CMAKE_BINARY_DIR}/bin)
    if(NOT static)
      install(FILES ${path} DESTINATION ${numexp_bindir})
    endif()
  endforeach()
endfunction()

# Links the program target statically when numexp_static says so: the whole program with
# GNU-style linkers, the C and C++ runtimes with MSVC (Windows itself is always a DLL).
function(numexp_link_program target)
  if(NOT numexp_static)
    return()
  elseif(MSVC)
    set_target_properties(${target} PROPERTIES MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  else()
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
