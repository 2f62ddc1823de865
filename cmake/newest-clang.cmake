# This machine's compilers, in the newest version of clang its Debian release ships.
include(${CMAKE_CURRENT_LIST_DIR}/debian-releases.cmake)
numexp_debian_release()
set(CMAKE_C_COMPILER clang-${NUMEXP_RELEASE_NEWEST_CLANG})
set(CMAKE_CXX_COMPILER clang++-${NUMEXP_RELEASE_NEWEST_CLANG})
