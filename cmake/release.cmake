# The release this tree holds, from CHANGELOG.md's top entry "## [X.Y.Z] - YYYY-MM-DD":
# NUMEXP_RELEASE_VERSION, which project() takes, and NUMEXP_RELEASE_DATE, which the manual pages
# and Debian's changelog carry. Read before project(); run as a script (cmake -P), it prints the
# two on one line for packaging/release.sh, the scripts' reader.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../CHANGELOG.md numexp_release REGEX "^## \\[" LIMIT_COUNT 1)
if(NOT numexp_release MATCHES "^## \\[([0-9]+\\.[0-9]+\\.[0-9]+)\\] - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
  message(FATAL_ERROR "CHANGELOG.md's top entry '${numexp_release}' is not a version and a date")
endif()
set(NUMEXP_RELEASE_VERSION ${CMAKE_MATCH_1})
set(NUMEXP_RELEASE_DATE ${CMAKE_MATCH_2})
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${NUMEXP_RELEASE_VERSION} ${NUMEXP_RELEASE_DATE}")
else()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../CHANGELOG.md)
endif()
