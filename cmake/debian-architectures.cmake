# The one CMake reader of debian-architectures.txt.
set(numexp_architectures_table ${CMAKE_CURRENT_LIST_DIR}/debian-architectures.txt)
include(${CMAKE_CURRENT_LIST_DIR}/levels.cmake)

# Sets `out` to the triples of the table, in its order.
function(numexp_debian_triples out)
  file(STRINGS ${numexp_architectures_table} rows REGEX "^[^#]")
  set(triples "")
  foreach(row IN LISTS rows)
    string(REGEX MATCHALL "[^ ]+" row "${row}")
    list(GET row 1 triple)
    list(APPEND triples ${triple})
  endforeach()
  set(${out} ${triples} PARENT_SCOPE)
endfunction()

# Sets NUMEXP_ARCH_DEBIAN, _CPU and _QEMU to the columns of the row of `triple`,
# NUMEXP_ARCH_DEBIAN_RELEASES to the list of its deb column (empty for none), and
# NUMEXP_ARCH_LAUNCHER and NUMEXP_ARCH_WHOLE_LAUNCHER to its emulator with the cross compiler's
# libraries on the level table's models of the architecture with every level's feature and of its
# whole runs; stops with the list of triples when the table has no such row.
macro(numexp_debian_architecture triple)
  file(STRINGS ${numexp_architectures_table} numexp_rows REGEX "^[^# ]+ +${triple} ")
  if(NOT numexp_rows)
    numexp_debian_triples(numexp_triples)
    list(JOIN numexp_triples ", " numexp_triples)
    message(FATAL_ERROR "NUMEXP_TRIPLE is '${triple}': set it to one of ${numexp_triples}")
  endif()
  string(REGEX MATCHALL "[^ ]+" numexp_row "${numexp_rows}")
  list(GET numexp_row 0 NUMEXP_ARCH_DEBIAN)
  list(GET numexp_row 2 NUMEXP_ARCH_CPU)
  list(GET numexp_row 3 NUMEXP_ARCH_QEMU)
  list(GET numexp_row 5 NUMEXP_ARCH_DEBIAN_RELEASES)
  string(REPLACE "," ";" NUMEXP_ARCH_DEBIAN_RELEASES "${NUMEXP_ARCH_DEBIAN_RELEASES}")
  list(REMOVE_ITEM NUMEXP_ARCH_DEBIAN_RELEASES "-")
  numexp_level_models(${NUMEXP_ARCH_DEBIAN})
  numexp_qemu_launcher(NUMEXP_ARCH_LAUNCHER ${NUMEXP_ARCH_QEMU} ${NUMEXP_LEVEL_MODEL} ${triple})
  numexp_qemu_launcher(NUMEXP_ARCH_WHOLE_LAUNCHER ${NUMEXP_ARCH_QEMU} ${NUMEXP_LEVEL_WHOLE_MODEL} ${triple})
endmacro()

# Sets `out` to the qemu-user emulator `qemu` on its processor model `model` (-: qemu's default)
# with the cross compiler's libraries of `triple`.
function(numexp_qemu_launcher out qemu model triple)
  set(launcher ${qemu})
  if(NOT model STREQUAL "-")
    list(APPEND launcher -cpu ${model})
  endif()
  set(${out} ${launcher} -L /usr/${triple} PARENT_SCOPE)
endfunction()
