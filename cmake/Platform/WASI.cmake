# The WebAssembly System Interface, which CMake 3.25 does not know: statically linked programs only.
set(WASI 1)
set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS FALSE)
