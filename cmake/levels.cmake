# The one CMake reader of levels.txt, permsweep's level table: the build's levels and the qemu
# models a cross build runs under.
set(numexp_levels_table ${CMAKE_CURRENT_LIST_DIR}/levels.txt)

# Sets NUMEXP_LEVEL_NAME, _LANES, _OPTION, _CHECK, _VECTOR, _JUDGE, _WHOLE, _WITH and _WITHOUT to
# lists of those columns of the rows that the kind `kind` keeps, in the table's order.
macro(numexp_levels kind)
  file(STRINGS ${numexp_levels_table} numexp_rows REGEX "^[^#]")
  foreach(numexp_column IN ITEMS NAME LANES OPTION CHECK VECTOR JUDGE WHOLE WITH WITHOUT)
    set(NUMEXP_LEVEL_${numexp_column} "")
  endforeach()
  foreach(numexp_row IN LISTS numexp_rows)
    string(REGEX MATCHALL "[^ ]+" numexp_row "${numexp_row}")
    list(GET numexp_row 4 numexp_kinds)
    string(REPLACE "," ";" numexp_kinds "${numexp_kinds}")
    if("${kind}" IN_LIST numexp_kinds)
      foreach(numexp_column IN ITEMS NAME:0 LANES:1 OPTION:2 CHECK:3 VECTOR:5 JUDGE:6 WHOLE:7 WITH:8
                                    WITHOUT:9)
        string(REPLACE ":" ";" numexp_column "${numexp_column}")
        list(GET numexp_column 1 numexp_index)
        list(GET numexp_column 0 numexp_column)
        list(GET numexp_row ${numexp_index} numexp_value)
        list(APPEND NUMEXP_LEVEL_${numexp_column} "${numexp_value}")
      endforeach()
    endif()
  endforeach()
endmacro()

# Sets NUMEXP_LEVEL_MODEL to the qemu model of the rows of `kind` with every level's feature (the
# top row's) and NUMEXP_LEVEL_WHOLE_MODEL to that of whole runs (the first whole row's); - where
# qemu's default serves, as for a kind of no row.
macro(numexp_level_models kind)
  numexp_levels("${kind}")
  set(NUMEXP_LEVEL_MODEL -)
  set(NUMEXP_LEVEL_WHOLE_MODEL -)
  if(NUMEXP_LEVEL_WITH)
    list(GET NUMEXP_LEVEL_WITH 0 NUMEXP_LEVEL_MODEL)
    list(FIND NUMEXP_LEVEL_WHOLE yes numexp_index)
    list(GET NUMEXP_LEVEL_WITH ${numexp_index} NUMEXP_LEVEL_WHOLE_MODEL)
  endif()
endmacro()
