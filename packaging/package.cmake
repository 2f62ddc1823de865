# The package's own files, installed beside the programs for packaging/build-packages.sh to pack.
# An archive holds README, license and changelog (and the node runner for WASI modules). A
# distribution build is the .rpm's: it fills the rpm's template into package-files/, and the
# rpm's recipe takes its documents itself.
# The fields that only the packed tree tells (architecture) stay @NAME@
# for packaging/fill.cmake, the same engine, to fill when the package is packed.

if(NOT NUMEXP_PACKAGE)
  return()
endif()

set(package_dir ${PROJECT_BINARY_DIR}/package-files)
set(NUMEXP_PACKAGE_MAINTAINER "unifdraw and permsweep authors <numexp@example.org>"
    CACHE STRING "Maintainer of the Debian, RPM and Arch Linux packages, as name <address>")
set(NUMEXP_PACKAGE_URL "https://numexp.example.org/"
    CACHE STRING "Home page that the Debian, RPM and Arch Linux packages name")
if(NUMEXP_PACKAGE STREQUAL "archive")
  if(WIN32)
    # Text files that read well in Notepad: CR LF line ends and a .txt name.
    foreach(file IN ITEMS README.md LICENSE)
      file(READ ${PROJECT_SOURCE_DIR}/${file} text)
      string(REPLACE "\n" "\r\n" text "${text}")
      get_filename_component(stem ${file} NAME_WE)
      file(WRITE ${package_dir}/${stem}.txt "${text}")
      install(FILES ${package_dir}/${stem}.txt DESTINATION .)
    endforeach()
  else()
    install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
                  ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION .)
  endif()
  if(WASI)
    install(PROGRAMS ${PROJECT_SOURCE_DIR}/tools/wasi-run DESTINATION ${numexp_bindir})
    install(FILES ${PROJECT_SOURCE_DIR}/tools/wasi-run.mjs DESTINATION ${numexp_bindir})
  endif()
  return()
elseif(NOT NUMEXP_PACKAGE STREQUAL "distribution")
  message(FATAL_ERROR "NUMEXP_PACKAGE is ${NUMEXP_PACKAGE}: it must be empty, archive or distribution")
endif()

foreach(field IN ITEMS architecture)
  set(${field} "@${field}@")
endforeach()
set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/numexp)

# The one summary and description (description.txt: its first line, then paragraphs): pkgdesc as
# it is, summary and description as rpm lays them out.
file(READ ${CMAKE_CURRENT_LIST_DIR}/description.txt description)
string(FIND "${description}" "\n" end)
string(SUBSTRING "${description}" 0 ${end} pkgdesc)
string(SUBSTRING "${pkgdesc}" 0 1 initial)
string(SUBSTRING "${pkgdesc}" 1 -1 rest)
string(TOUPPER "${initial}" initial)
set(summary "${initial}${rest}")
math(EXPR end "${end} + 1")
string(SUBSTRING "${description}" ${end} -1 description)
string(STRIP "${description}" description)

# RPM
execute_process(COMMAND date -u -d "${NUMEXP_RELEASE_DATE}" "+%a %b %d %Y" OUTPUT_VARIABLE changelog_date
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/rpm/numexp.rpmbuild.in ${package_dir}/numexp.rpmbuild @ONLY)

