# Finds what developer mode and the benchmarks need, and names in one message all that is missing,
# instead of one bare "Could not find" at a time. GoogleTest, Google Benchmark, a cross build's
# emulator and clang-tidy are needed to build or run anything; a missing tool of the others only
# keeps the cases that run it from running, unless the environment's NUMEXP_REQUIRE_TOOLS is set
# (as .ci/run sets it, so that every case runs there), which makes it stop the configure too.
set(NUMEXP_GTEST_SOURCE_DIR "" CACHE PATH "GoogleTest sources to build with the project instead of an installed GoogleTest")

# What provides each on the systems beyond Debian and Ubuntu (where tools/setup.sh installs them
# all); "-" where the system has none, so its cases never run there.
#   needed             Fedora                  Homebrew          FreeBSD
set(numexp_tool_packages
    GoogleTest         gtest-devel             googletest        googletest
    "Google Benchmark" google-benchmark-devel  google-benchmark  benchmark
    man                man-db                  man-db            -
    strace             strace                  -                 -
    qemu-x86_64        qemu-user               -                 -)
set(numexp_tool_systems "Fedora: sudo dnf install" "macOS: brew install" "FreeBSD: pkg install")

# Sets out to the ways each system gets the needed items given.
function(numexp_ways_to_get out)
  set(ways "Debian or Ubuntu: tools/setup.sh test (dev for every preset's tools)")
  foreach(column RANGE 1 3)
    set(packages "")
    foreach(item IN LISTS ARGN)
      list(FIND numexp_tool_packages "${item}" row)
      if(row GREATER_EQUAL 0)
        math(EXPR index "${row} + ${column}")
        list(GET numexp_tool_packages ${index} package)
        if(NOT package STREQUAL "-")
          list(APPEND packages ${package})
        endif()
      endif()
    endforeach()
    if(packages)
      math(EXPR index "${column} - 1")
      list(GET numexp_tool_systems ${index} system)
      list(JOIN packages " " packages)
      list(APPEND ways "${system} ${packages}")
    endif()
  endforeach()
  list(JOIN ways "; " ways)
  set(${out} "${ways}" PARENT_SCOPE)
endfunction()

# Finds each tool into NUMEXP_TOOL_<tool> (as a C identifier), appending those missing to the
# list named by out.
function(numexp_find_tools out)
  set(missing ${${out}})
  foreach(tool IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "NUMEXP_TOOL_${tool}" variable)
    if(tool STREQUAL man)
      # The page check renders with man-db's warnings, which Homebrew's man-db installs as gman.
      find_program(${variable} NAMES man gman VALIDATOR numexp_is_man_db)
    else()
      find_program(${variable} ${tool})
    endif()
    if(NOT ${variable})
      list(APPEND missing ${tool})
    endif()
  endforeach()
  set(${out} ${missing} PARENT_SCOPE)
endfunction()

function(numexp_is_man_db result candidate)
  execute_process(COMMAND ${candidate} --warnings --version RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Keeps the tests given from running where the program (a find_program result) was not found:
# CTest lists them as not run, and the configure has named the tool.
function(numexp_tests_need program)
  if(NOT program)
    set_tests_properties(${ARGN} PROPERTIES DISABLED ON)
  endif()
endfunction()

set(numexp_missing "")
set(numexp_missing_tools "")
if(NUMEXP_DEVELOPER_MODE)
  if(NUMEXP_GTEST_SOURCE_DIR)
    if(NOT EXISTS ${NUMEXP_GTEST_SOURCE_DIR}/CMakeLists.txt)
      list(APPEND numexp_missing "GoogleTest's sources in ${NUMEXP_GTEST_SOURCE_DIR}")
    endif()
  else()
    find_package(GTest QUIET)
    if(NOT GTest_FOUND)
      list(APPEND numexp_missing "GoogleTest")
    endif()
  endif()
  # A cross build's programs all run through its emulator (WASI's runner starts node), and a
  # build with CMAKE_CXX_CLANG_TIDY runs the checker on every source it compiles.
  set(tools "")
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 emulator)
    list(APPEND tools ${emulator})
    if(WASI)
      list(APPEND tools node)
    endif()
  endif()
  if(CMAKE_CXX_CLANG_TIDY)
    list(GET CMAKE_CXX_CLANG_TIDY 0 tidy)
    list(APPEND tools ${tidy})
  endif()
  numexp_find_tools(numexp_missing ${tools})
  # man renders the manual pages; on a Linux machine strace counts the write calls where the
  # programs make their own, and qemu-x86_64 runs a native x86-64 build on older processors
  # unless NUMEXP_TEST_EMULATED_X86 is OFF.
  set(tools man)
  if(NOT WIN32 AND CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux")
    list(APPEND tools strace)
  endif()
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR AND numexp_x86_64 AND NUMEXP_TEST_EMULATED_X86
     AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    list(APPEND tools qemu-x86_64)
  endif()
  numexp_find_tools(numexp_missing_tools ${tools})
endif()
if(NUMEXP_BUILD_BENCHMARKS AND NOT CMAKE_CROSSCOMPILING)  # a cross build counts, never times
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    list(APPEND numexp_missing "Google Benchmark")
  endif()
endif()
if(numexp_missing_tools AND "$ENV{NUMEXP_REQUIRE_TOOLS}")
  list(APPEND numexp_missing ${numexp_missing_tools})
  set(numexp_missing_tools "")
endif()
if(numexp_missing)
  list(JOIN numexp_missing ", " listing)
  numexp_ways_to_get(ways ${numexp_missing})
  message(FATAL_ERROR "The tests and benchmarks need what this machine lacks: ${listing}. ${ways}.")
endif()
if(numexp_missing_tools)
  list(JOIN numexp_missing_tools ", " listing)
  numexp_ways_to_get(ways ${numexp_missing_tools})
  message(WARNING "The cases that run ${listing} are skipped: this machine lacks them. ${ways}.")
endif()
