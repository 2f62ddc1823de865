# Expects the version of the project() call in CHANGELOG.md's top entry, dated, and in the
# footer of every manual page. Usage: cmake -DVERSION=X.Y.Z -DCHANGELOG=FILE -DPAGES=A;B -P this
string(REPLACE "." "\\." version "${VERSION}")
file(STRINGS "${CHANGELOG}" entries REGEX "^## \\[")
list(GET entries 0 top)
if(NOT top MATCHES "^## \\[${version}\\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
  message(FATAL_ERROR "CHANGELOG.md's top entry reads '${top}', not version ${VERSION} and a date")
endif()
foreach(page IN LISTS PAGES)
  file(STRINGS "${page}" heading REGEX "^\\.TH ")
  if(NOT heading MATCHES " \"numexp ${version}\" ")
    message(FATAL_ERROR "${page} reads '${heading}', not version ${VERSION}")
  endif()
endforeach()
