# Cross-compiles for Linux on the processor of the Debian triple NUMEXP_TRIPLE, with Debian's
# g++-TRIPLE. Everything else follows from the triple's row of debian-architectures.txt, which
# this file leaves in NUMEXP_DEBIAN_ARCH, NUMEXP_MULTIARCH, NUMEXP_DEBIAN_RELEASE and
# NUMEXP_VECTOR_UNIT.
set(NUMEXP_TRIPLE "${NUMEXP_TRIPLE}" CACHE STRING "Debian triple of the cross build, as s390x-linux-gnu")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NUMEXP_TRIPLE)

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian-architectures.txt rows REGEX "^[^#]")
set(triples "")
foreach(row IN LISTS rows)
  string(REGEX MATCHALL "[^ ]+" row "${row}")
  list(GET row 1 triple)
  list(APPEND triples ${triple})
  if(triple STREQUAL NUMEXP_TRIPLE)
    list(GET row 0 NUMEXP_DEBIAN_ARCH)
    list(GET row 2 CMAKE_SYSTEM_PROCESSOR)
    list(GET row 3 qemu)
    list(GET row 4 NUMEXP_MULTIARCH)
    list(GET row 5 NUMEXP_DEBIAN_RELEASE)
    list(GET row 6 NUMEXP_VECTOR_UNIT)
  endif()
endforeach()
if(NOT NUMEXP_DEBIAN_ARCH)
  list(JOIN triples ", " triples)
  message(FATAL_ERROR "NUMEXP_TRIPLE is '${NUMEXP_TRIPLE}': set it to one of ${triples}")
endif()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${NUMEXP_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${NUMEXP_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${NUMEXP_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Built programs run on this machine through qemu's user-mode emulator. A dynamically linked one
# takes its loader and libraries from Debian's packages of the architecture where they are
# installed beside the native ones (multiarch), else from the cross compiler's under -L; never a
# mix of the two, whose loader and C library differ in version (a forked child then hangs).
if(EXISTS /lib/${NUMEXP_MULTIARCH}/libc.so.6)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu} -L /usr/${NUMEXP_TRIPLE})
endif()
