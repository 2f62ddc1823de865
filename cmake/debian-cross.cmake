# Cross-compiles for Linux on the processor of the Debian triple NUMEXP_TRIPLE, with Debian's
# g++-TRIPLE; everything else comes from the triple's row of debian-architectures.txt, whose
# columns this file leaves in the NUMEXP_ARCH_* variables.
set(NUMEXP_TRIPLE "${NUMEXP_TRIPLE}" CACHE STRING "Debian triple of the cross build, as s390x-linux-gnu")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NUMEXP_TRIPLE)
include(${CMAKE_CURRENT_LIST_DIR}/debian-architectures.cmake)
numexp_debian_architecture("${NUMEXP_TRIPLE}")

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${NUMEXP_ARCH_CPU})
set(CMAKE_C_COMPILER ${NUMEXP_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${NUMEXP_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${NUMEXP_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Built programs run on this machine through qemu's user-mode emulator, a dynamically linked one
# on the cross compiler's loader and libraries.
set(CMAKE_CROSSCOMPILING_EMULATOR ${NUMEXP_ARCH_LAUNCHER})
