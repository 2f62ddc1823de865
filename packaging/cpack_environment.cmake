# Read by CPack before it makes each package: the Debian generator takes the time of every member
# from SOURCE_DATE_EPOCH in the environment, so it gets the time package.cmake settled on.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_NUMEXP_SOURCE_DATE_EPOCH}")
# A cross-built Debian package's dependencies (deb/cross_dependencies.cmake), from its programs.
if(CPACK_NUMEXP_SHLIBDEPS)
  execute_process(COMMAND ${CPACK_NUMEXP_SHLIBDEPS} WORKING_DIRECTORY ${CPACK_NUMEXP_SHLIBDEPS_DIR}
                  OUTPUT_VARIABLE substitution ERROR_VARIABLE warnings)
  # It warns that the programs are not yet in the package's folder, which no answer depends on.
  if(NOT substitution MATCHES "^shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps found no dependencies: ${substitution}${warnings}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
  message(STATUS "Dependencies: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
endif()
