# The release this tree holds, from CHANGELOG.md's top entry: NUMEXP_RELEASE_VERSION and
# NUMEXP_RELEASE_DATE, which the manual pages, Debian's changelog and the package checks carry.
# Read by the project, which must have the same version, and by cmake/query.cmake.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../CHANGELOG.md numexp_release REGEX "^## \\[" LIMIT_COUNT 1)
if(NOT numexp_release MATCHES "^## \\[([0-9]+\\.[0-9]+\\.[0-9]+)\\] - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
  message(FATAL_ERROR "CHANGELOG.md's top entry '${numexp_release}' is not a version and a date")
endif()
set(NUMEXP_RELEASE_VERSION ${CMAKE_MATCH_1})
set(NUMEXP_RELEASE_DATE ${CMAKE_MATCH_2})
if(NOT CMAKE_SCRIPT_MODE_FILE)
  if(NOT NUMEXP_RELEASE_VERSION STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "CHANGELOG.md's top entry is version ${NUMEXP_RELEASE_VERSION}, project() says ${PROJECT_VERSION}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../CHANGELOG.md)
endif()
