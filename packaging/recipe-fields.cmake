# Writes what every family's recipe is filled with, as set() lines for packaging/fill.cmake to
# include, so that each recipe states its facts from their one source:
#   cmake [-D maintainer=NAME <ADDRESS>] [-D url=URL] -D output=FILE -P packaging/recipe-fields.cmake
# version and Debian's date of the release (CHANGELOG.md's top entry), maintainer
# and home page (the placeholders below where none is given: packaging/publish.sh refuses them),
# summary and description (description.txt: its first line, then paragraphs), and the license's
# holders and terms (LICENSE).
set(placeholder_maintainer "unifdraw and permsweep authors <numexp@example.org>")
set(placeholder_url "https://numexp.example.org/")
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/release.cmake)
if(NOT maintainer)
  set(maintainer "${placeholder_maintainer}")
endif()
if(NOT url)
  set(url "${placeholder_url}")
endif()

file(READ ${CMAKE_CURRENT_LIST_DIR}/description.txt description)
string(FIND "${description}" "\n" end)
string(SUBSTRING "${description}" 0 ${end} summary)
math(EXPR end "${end} + 1")
string(SUBSTRING "${description}" ${end} -1 description)
string(STRIP "${description}" description)
string(SUBSTRING "${summary}" 0 1 initial)
string(SUBSTRING "${summary}" 1 -1 rest)
string(TOUPPER "${initial}" initial)
set(Summary "${initial}${rest}")
set(version "${NUMEXP_RELEASE_VERSION}")
# Debian's control file: every line indented by one space, a paragraph break as " .".
string(REGEX REPLACE "\n\n" "\n.\n" debian_description "${description}")
string(REGEX REPLACE "\n" "\n " debian_description "${debian_description}")

file(READ ${CMAKE_CURRENT_LIST_DIR}/../LICENSE license)
string(REGEX MATCH "\nCopyright \\(c\\) ([^\n]*)" copyright "${license}")  # the years and holders
set(copyright "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*\n\n(Permission)" "\\1" license "${license}")  # the terms, not the title
string(STRIP "${license}" license)
string(REGEX REPLACE "\n\n" "\n.\n" debian_license "${license}")
string(REGEX REPLACE "\n" "\n " debian_license "${debian_license}")

execute_process(COMMAND date -u -R -d "${NUMEXP_RELEASE_DATE} 00:00:00 UTC" OUTPUT_VARIABLE debian_date
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(text "")
foreach(name IN ITEMS version maintainer url summary Summary description debian_description
                      copyright debian_license debian_date)
  string(REPLACE "\\" "\\\\" value "${${name}}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "$" "\\$" value "${value}")
  string(APPEND text "set(${name} \"${value}\")\n")
endforeach()
file(WRITE ${output} "${text}")
