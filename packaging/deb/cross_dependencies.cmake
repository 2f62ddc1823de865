# A cross-built package's dependencies, as dpkg-shlibdeps computes them at package time
# (cpack_environment.cmake) from the symbols files of Debian's own libc6, libstdc++6 and
# libgcc-s1 for the architecture. These are downloaded and unpacked in the build folder, so that
# nothing foreign is installed on this machine; apt must know the architecture (dpkg
# --add-architecture, which tools/setup.sh dev does for every one that packages are made for).
if(NOT NUMEXP_ARCH_DEB)
  message(FATAL_ERROR "Debian 12 has no ${NUMEXP_ARCH_DEBIAN} packages: make its archive instead")
endif()
set(libraries ${PROJECT_BINARY_DIR}/debian-libraries)
file(REMOVE_RECURSE ${libraries})
file(MAKE_DIRECTORY ${libraries}/debian)
file(TOUCH ${libraries}/debian/control)  # dpkg-shlibdeps reads it, though it needs nothing in it
set(CPACK_NUMEXP_SHLIBDEPS dpkg-shlibdeps -O)
foreach(library IN ITEMS libc6 libstdc++6 libgcc-s1)
  execute_process(COMMAND apt-get download ${library}:${NUMEXP_ARCH_DEBIAN} WORKING_DIRECTORY ${libraries}
                  RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE errors)
  file(GLOB deb ${libraries}/${library}_*_${NUMEXP_ARCH_DEBIAN}.deb)
  if(failed OR NOT deb)
    message(FATAL_ERROR "apt-get cannot download ${library}:${NUMEXP_ARCH_DEBIAN} (tools/setup.sh dev "
                        "makes the architecture known): ${errors}")
  endif()
  execute_process(COMMAND dpkg-deb -R ${deb} ${libraries}/${library} COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND CPACK_NUMEXP_SHLIBDEPS -S${libraries}/${library})
  foreach(folder IN ITEMS lib usr/lib)
    if(IS_DIRECTORY ${libraries}/${library}/${folder}/${NUMEXP_ARCH_LIBS})
      list(APPEND CPACK_NUMEXP_SHLIBDEPS -l${libraries}/${library}/${folder}/${NUMEXP_ARCH_LIBS})
    endif()
  endforeach()
endforeach()
foreach(program IN ITEMS permsweep unifdraw)
  list(APPEND CPACK_NUMEXP_SHLIBDEPS -e${CMAKE_BINARY_DIR}/bin/${program})
endforeach()
set(CPACK_NUMEXP_SHLIBDEPS_DIR ${libraries})
