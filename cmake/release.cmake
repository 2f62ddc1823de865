# The release this tree holds: NUMEXP_RELEASE_DATE, the date of CHANGELOG.md's top entry, which
# the manual pages and Debian's changelog carry beside the project() version.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md numexp_release REGEX "^## \\[[0-9.]+\\] - " LIMIT_COUNT 1)
if(NOT numexp_release MATCHES " - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
  message(FATAL_ERROR "CHANGELOG.md's top entry '${numexp_release}' has no date")
endif()
set(NUMEXP_RELEASE_DATE ${CMAKE_MATCH_1})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
