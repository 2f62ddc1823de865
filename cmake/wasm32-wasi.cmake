# Cross-compiles WebAssembly programs for the WebAssembly System Interface (wasm32-wasi) with the
# newest clang of this machine's Debian release, whose default sysroot holds wasi-libc and libc++
# in wasm32-wasi folders.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})  # Platform/WASI.cmake

include(${CMAKE_CURRENT_LIST_DIR}/debian-releases.cmake)
numexp_debian_release()
set(version ${NUMEXP_RELEASE_NEWEST_CLANG})
set(triple wasm32-wasi)
set(CMAKE_C_COMPILER clang-${version})
set(CMAKE_CXX_COMPILER clang++-${version})
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})
set(CMAKE_AR llvm-ar-${version})
set(CMAKE_RANLIB llvm-ranlib-${version})
set(CMAKE_NM llvm-nm-${version})
set(CMAKE_STRIP llvm-strip-${version})

# 128-bit vectors, so that the sweep judges 4 arrangements at once (the level table's wasm32 row);
# Debian's wasm32 libc++abi is built without exceptions, so nothing may throw.
set(CMAKE_C_FLAGS_INIT "-msimd128")
set(CMAKE_CXX_FLAGS_INIT "-msimd128 -fno-exceptions")

# Built programs run on this machine under node's WASI.
get_filename_component(runner ${CMAKE_CURRENT_LIST_DIR}/../tools/wasi-run ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${runner})
