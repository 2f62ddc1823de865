# The one CMake reader of debian-releases.txt, for the toolchain files of the suites whose
# compiler is a version the release ships, and the compiler of a level the C++ compiler cannot
# build.
set(numexp_releases_table ${CMAKE_CURRENT_LIST_DIR}/debian-releases.txt)

# Sets NUMEXP_RELEASE_GCC, NUMEXP_RELEASE_CLANG and NUMEXP_RELEASE_NEWEST_CLANG to the columns of
# this machine's release (VERSION_CODENAME in /etc/os-release); stops, naming the table's
# releases, on another system.
macro(numexp_debian_release)
  numexp_debian_release_if_known()
  if(NOT NUMEXP_RELEASE_GCC)
    list(JOIN numexp_known ", " numexp_known)
    message(FATAL_ERROR "This toolchain takes its compiler's version from the Debian release "
                        "('${numexp_codename}' is none of ${numexp_known}): cmake/debian-releases.txt")
  endif()
endmacro()

# Sets the same, empty on a system that is none of the table's releases.
macro(numexp_debian_release_if_known)
  set(NUMEXP_RELEASE_GCC "")
  set(NUMEXP_RELEASE_CLANG "")
  set(NUMEXP_RELEASE_NEWEST_CLANG "")
  set(numexp_codename "")
  if(EXISTS /etc/os-release)
    file(STRINGS /etc/os-release numexp_codename REGEX "^VERSION_CODENAME=")
    string(REGEX REPLACE "^VERSION_CODENAME=\"?([^\"]*)\"?$" "\\1" numexp_codename "${numexp_codename}")
  endif()
  file(STRINGS ${numexp_releases_table} numexp_releases REGEX "^[^#]")
  set(numexp_known "")
  foreach(numexp_row IN LISTS numexp_releases)
    string(REGEX MATCHALL "[^ ]+" numexp_row "${numexp_row}")
    list(GET numexp_row 0 numexp_name)
    list(APPEND numexp_known ${numexp_name})
    if(numexp_name STREQUAL numexp_codename)
      list(GET numexp_row 2 NUMEXP_RELEASE_GCC)
      list(GET numexp_row 3 NUMEXP_RELEASE_CLANG)
      list(GET numexp_row 4 NUMEXP_RELEASE_NEWEST_CLANG)
    endif()
  endforeach()
endmacro()
