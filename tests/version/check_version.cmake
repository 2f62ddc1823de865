# Expects CHANGELOG.md's top entry to be the version of the project() call with a date, and every
# manual page's heading to carry that version and that date.
# Usage: cmake -DVERSION=X.Y.Z -DCHANGELOG=FILE -DPAGES=A;B -P this
string(REPLACE "." "\\." version "${VERSION}")
file(STRINGS "${CHANGELOG}" entries REGEX "^## \\[")
list(GET entries 0 top)
if(NOT top MATCHES "^## \\[${version}\\] - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
  message(FATAL_ERROR "CHANGELOG.md's top entry reads '${top}', not version ${VERSION} and a date")
endif()
set(date ${CMAKE_MATCH_1})
foreach(page IN LISTS PAGES)
  file(STRINGS "${page}" heading REGEX "^\\.TH ")
  if(NOT heading MATCHES "^\\.TH [A-Z]+ 1 ${date} \"numexp ${version}\" ")
    message(FATAL_ERROR "${page} reads '${heading}', not the date ${date} and version ${VERSION}")
  endif()
endforeach()
