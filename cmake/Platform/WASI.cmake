# The WebAssembly System Interface, which CMake 3.25 does not know: statically linked programs
# only, in the toolchain's own multiarch folders.
set(WASI 1)
set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS FALSE)
