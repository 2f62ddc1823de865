# Where the install step puts things: NUMEXP_PACKAGE, numexp_bindir and
# numexp_install_manual_page. Included before the programs; package.cmake adds an archive's own
# files at the end. A distribution's recipe builds the plain install, and its family's tools
# compress the manual pages as that family does.

set(NUMEXP_PACKAGE "" CACHE STRING
    "Package to lay out: empty for a plain install (the distributions' recipes), archive (.tar.gz, or .zip for Windows)")
set_property(CACHE NUMEXP_PACKAGE PROPERTY STRINGS "" archive)
if(NOT NUMEXP_PACKAGE MATCHES "^(archive)?$")
  message(FATAL_ERROR "NUMEXP_PACKAGE is ${NUMEXP_PACKAGE}: it must be empty or archive")
endif()

set(numexp_windows_archive OFF)
if(WIN32 AND NUMEXP_PACKAGE STREQUAL "archive")
  set(numexp_windows_archive ON)  # a folder to unpack anywhere: the programs at its top
endif()
if(numexp_windows_archive)
  set(numexp_bindir .)
else()
  set(numexp_bindir ${CMAKE_INSTALL_BINDIR})
endif()

# Installs the manual page file, but not in a Windows archive, which has no manual reader.
function(numexp_install_manual_page page)
  if(NOT numexp_windows_archive)
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endfunction()
