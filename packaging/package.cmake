# The package's own files (README, license, Debian's copyright and changelogs) and how CPack
# makes the package that NUMEXP_PACKAGE names.

if(NOT NUMEXP_PACKAGE)
  return()
endif()

set(NUMEXP_PACKAGE_MAINTAINER "unifdraw and permsweep authors <numexp@example.org>"
    CACHE STRING "Maintainer of the Debian package, as name <address>")

set(package_dir ${PROJECT_BINARY_DIR}/package-files)
# The processor as the package's name gives it: a cross build's Debian architecture
# (cmake/debian-cross.cmake), else as its platform's users name it.
if(NUMEXP_ARCH_DEBIAN)
  set(processor ${NUMEXP_ARCH_DEBIAN})
elseif(numexp_x86_64)  # from cmake/target.cmake
  set(processor x86_64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")  # a native ARM64 build
  set(processor arm64)
else()
  set(processor ${CMAKE_SYSTEM_PROCESSOR})
endif()

# Each package is staged in a folder of its own, so that packages made side by side into one
# folder never share one (CPack's default is one per system and generator).
set(CPACK_TOPLEVEL_TAG ${CMAKE_SYSTEM_NAME}-${processor})

set(CPACK_PACKAGE_NAME numexp)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "unifdraw and permsweep authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "uniform random draws and a permutation sweep, exact to the byte")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/cpack)

# Every time a package embeds: SOURCE_DATE_EPOCH as the caller set it, else the last commit's time,
# else (in a source export, which has no history) midnight UTC of the release date.
set(CPACK_NUMEXP_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(CPACK_NUMEXP_SOURCE_DATE_EPOCH STREQUAL "" AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE CPACK_NUMEXP_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
if(CPACK_NUMEXP_SOURCE_DATE_EPOCH STREQUAL "")
  execute_process(COMMAND date -u -d "${NUMEXP_RELEASE_DATE} 00:00:00 UTC" +%s
                  OUTPUT_VARIABLE CPACK_NUMEXP_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
message(STATUS "Package times: SOURCE_DATE_EPOCH=${CPACK_NUMEXP_SOURCE_DATE_EPOCH}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_environment.cmake)

if(NUMEXP_PACKAGE STREQUAL "archive")
  string(TOLOWER ${CMAKE_SYSTEM_NAME} system)
  set(CPACK_PACKAGE_FILE_NAME numexp-${PROJECT_VERSION}-${system}-${processor})
  # Archive members carry their files' times, so the staged files get the source's time.
  set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/stamp_source_date.cmake)
  set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/sort_archive.cmake)
  if(WIN32)
    set(CPACK_GENERATOR ZIP)
    # Text files that read well in Notepad: CR LF line ends and a .txt name.
    foreach(file IN ITEMS README.md LICENSE)
      file(READ ${PROJECT_SOURCE_DIR}/${file} text)
      string(REPLACE "\n" "\r\n" text "${text}")
      get_filename_component(stem ${file} NAME_WE)
      file(WRITE ${package_dir}/${stem}.txt "${text}")
      install(FILES ${package_dir}/${stem}.txt DESTINATION .)
    endforeach()
  else()
    set(CPACK_GENERATOR TGZ)
    install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
                  ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION .)
  endif()
elseif(NUMEXP_PACKAGE STREQUAL "deb")
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  if(processor STREQUAL "x86_64")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
  else()
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${processor})
  endif()
  # The shared libraries the programs need, as dpkg-shlibdeps finds them: among this machine's
  # own for a native build, among the target architecture's Debian packages for a cross build.
  if(NUMEXP_ARCH_DEBIAN)
    include(${CMAKE_CURRENT_LIST_DIR}/deb/cross_dependencies.cmake)
  else()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  endif()
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NUMEXP_PACKAGE_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION math)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_LIST_DIR}/description.txt)  # after the summary
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

  set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/numexp)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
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
  install(FILES ${package_dir}/copyright ${doc_files} DESTINATION ${docdir})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/deb/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME numexp)
else()
  message(FATAL_ERROR "NUMEXP_PACKAGE is ${NUMEXP_PACKAGE}: it must be empty, archive or deb")
endif()

include(CPack)
