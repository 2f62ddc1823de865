# The package's own files, installed beside the programs for packaging/build-packages.sh to pack.
# An archive holds README, license and changelog (and the node runner for WASI modules). A
# distribution build is shared by the .deb and the .rpm: it fills each kind's templates into
# package-files/ and installs each kind's documents as the install component of the kind's name:
# Debian's copyright, changelogs and lintian override (deb); the rpm's recipe takes its documents
# itself.
# The fields that only the packed tree tells (architecture, size, libraries) stay @NAME@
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

foreach(field IN ITEMS architecture installed_size depends)
  set(${field} "@${field}@")
endforeach()
set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/numexp)

# The one summary and description, Debian's control file's: pkgdesc as it is, summary and
# description as rpm lays them out.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/deb/control.in pkgdesc REGEX "^Description: ")
string(SUBSTRING "${pkgdesc}" 13 -1 pkgdesc)
string(SUBSTRING "${pkgdesc}" 0 1 initial)
string(SUBSTRING "${pkgdesc}" 1 -1 rest)
string(TOUPPER "${initial}" initial)
set(summary "${initial}${rest}")
file(READ ${CMAKE_CURRENT_LIST_DIR}/deb/control.in description)
string(REGEX REPLACE "^.*\nDescription: [^\n]*\n" "" description "${description}")
string(REGEX REPLACE "\n \\.\n" "\n\n" description "${description}")
string(REGEX REPLACE "(^|\n) " "\\1" description "${description}")
string(STRIP "${description}" description)

# Debian
configure_file(${CMAKE_CURRENT_LIST_DIR}/deb/control.in ${package_dir}/control @ONLY)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX MATCH "\nCopyright \\(c\\) ([^\n]*)" copyright "${license}")  # the years and holders
set(copyright "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*\n\n(Permission)" "\\1" license "${license}")  # the terms, not the title
string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
string(REGEX REPLACE "\n([^\n])" "\n \\1" license "${license}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/deb/copyright.in ${package_dir}/copyright @ONLY)
# Debian's own changelog of the package, dated like the release's entry in CHANGELOG.md.
execute_process(COMMAND date -u -R -d "${NUMEXP_RELEASE_DATE} 00:00:00 UTC" OUTPUT_VARIABLE release_date
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/deb/changelog.Debian.in ${package_dir}/changelog.Debian @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${package_dir}/changelog COPYONLY)
foreach(name IN ITEMS changelog changelog.Debian)
  add_custom_command(OUTPUT ${package_dir}/${name}.gz
                     COMMAND gzip -9nc ${package_dir}/${name} > ${package_dir}/${name}.gz
                     DEPENDS ${package_dir}/${name})
  list(APPEND doc_files ${package_dir}/${name}.gz)
endforeach()
add_custom_target(package_doc_files ALL DEPENDS ${doc_files})
install(FILES ${package_dir}/copyright ${doc_files} DESTINATION ${docdir} COMPONENT deb)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/deb/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME numexp COMPONENT deb)

# RPM
execute_process(COMMAND date -u -d "${NUMEXP_RELEASE_DATE}" "+%a %b %d %Y" OUTPUT_VARIABLE changelog_date
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/rpm/numexp.rpmbuild.in ${package_dir}/numexp.rpmbuild @ONLY)

