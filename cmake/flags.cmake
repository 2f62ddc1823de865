# Read by project() once it knows each compiler (CMAKE_USER_MAKE_RULES_OVERRIDE), so that every
# optimized build, a preset's or a packager's plain one, starts from the same flags: -O2 runs the
# sweep faster than CMake's default -O3 with GCC and clang. A CMAKE_<LANG>_FLAGS_RELEASE given on
# the command line still wins, but for the sweep's own optimization, numexp_<LANG>_optimization,
# which permsweep/CMakeLists.txt holds whatever the build type and flags.
foreach(lang IN ITEMS C CXX)
  if(CMAKE_${lang}_COMPILER_ID MATCHES "GNU|Clang")
    set(numexp_${lang}_optimization -O2)
    set(CMAKE_${lang}_FLAGS_RELEASE_INIT "${numexp_${lang}_optimization} -DNDEBUG")
  endif()
endforeach()
