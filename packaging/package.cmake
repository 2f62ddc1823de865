# The archive's own files, installed beside the programs for packaging/build-packages.sh to pack:
# README, license and changelog (and the node runner for WASI modules). The distributions'
# packages are their families' recipes' (packaging/debian, rpm, arch).

if(NOT NUMEXP_PACKAGE STREQUAL "archive")
  return()
endif()

set(package_dir ${PROJECT_BINARY_DIR}/package-files)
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
