# Fills the @NAME@ fields of a template, such as a family's recipe:
#   cmake -D template=IN -D output=OUT [-D fields=FILE] -D NAME=VALUE... -P packaging/fill.cmake
# configure_file, the engine of every template, and a stop for any field not given a value. FILE
# holds set() lines, such as packaging/recipe-fields.cmake writes.
if(fields)
  include(${fields})
endif()
file(READ ${template} text)
string(REGEX MATCHALL "@[A-Za-z_]+@" fields "${text}")
foreach(field IN LISTS fields)
  string(REPLACE "@" "" field ${field})
  if(NOT DEFINED ${field})
    message(FATAL_ERROR "${template}: no value for @${field}@")
  endif()
endforeach()
configure_file(${template} ${output} @ONLY NO_SOURCE_PERMISSIONS)  # rw-r--r--, however the tree came
