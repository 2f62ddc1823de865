# Run by CPack on each archive it made: writes it anew with the members in name order, owned by
# root and dated SOURCE_DATE_EPOCH (the staged files already carry that date), since CPack lists
# members in the file system's directory order and with the builder's owner. Needs GNU tar, gzip
# and Info-ZIP's zip.
get_filename_component(parent "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
get_filename_component(top "${CPACK_TEMPORARY_DIRECTORY}" NAME)
file(GLOB_RECURSE members LIST_DIRECTORIES true RELATIVE "${parent}" "${CPACK_TEMPORARY_DIRECTORY}/*")
list(APPEND members "${top}")
list(SORT members)
list(JOIN members "\n" listing)
file(WRITE "${parent}/members.txt" "${listing}\n")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(REMOVE "${package}")
  if(package MATCHES "\\.tar\\.gz$")
    execute_process(COMMAND tar --no-recursion --owner=0 --group=0 --numeric-owner --format=gnu
                            -C "${parent}" -T members.txt -cf -
                    COMMAND gzip -9n
                    WORKING_DIRECTORY "${parent}" OUTPUT_FILE "${package}" COMMAND_ERROR_IS_FATAL ANY)
  elseif(package MATCHES "\\.zip$")
    # -X leaves out the Unix owner and extra times, -D the folder entries; times are in UTC.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -D -9 -q "${package}" -@
                    INPUT_FILE members.txt
                    WORKING_DIRECTORY "${parent}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
