# Where the install step puts things for each kind of package: NUMEXP_PACKAGE, numexp_bindir
# and numexp_install_manual_page. Included before the programs; package.cmake adds the package's
# own files at the end. The programs and their pages are the install component "programs"; a
# distribution build's .deb, .rpm and Arch package each add their own files as a component named
# after the kind, so that the three hold the same programs.

set(NUMEXP_PACKAGE "" CACHE STRING
    "Package to lay out: empty for a plain install, archive (.tar.gz, or .zip for Windows) or distribution (.deb, .rpm and Arch package)")
set_property(CACHE NUMEXP_PACKAGE PROPERTY STRINGS "" archive distribution)

set(numexp_windows_archive OFF)
if(WIN32 AND NUMEXP_PACKAGE STREQUAL "archive")
  set(numexp_windows_archive ON)  # a folder to unpack anywhere: the programs at its top
endif()
if(numexp_windows_archive)
  set(numexp_bindir .)
else()
  set(numexp_bindir ${CMAKE_INSTALL_BINDIR})
endif()

# Installs the manual page file: gzipped, as distributions have them, in a distribution's package;
# not in a Windows archive, which has no manual reader.
function(numexp_install_manual_page page)
  get_filename_component(name ${page} NAME)
  if(NUMEXP_PACKAGE STREQUAL "distribution")
    add_custom_command(OUTPUT ${page}.gz COMMAND gzip -9nc ${page} > ${page}.gz DEPENDS ${page})
    add_custom_target(${name}.gz ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)
  elseif(NOT numexp_windows_archive)
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)
  endif()
endfunction()
