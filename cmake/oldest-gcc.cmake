# This machine's compilers, in the oldest version of GCC its Debian release ships at or above
# the supported floor.
include(${CMAKE_CURRENT_LIST_DIR}/debian-releases.cmake)
numexp_debian_release()
set(CMAKE_C_COMPILER gcc-${NUMEXP_RELEASE_GCC})
set(CMAKE_CXX_COMPILER g++-${NUMEXP_RELEASE_GCC})
