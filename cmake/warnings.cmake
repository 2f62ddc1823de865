# The warnings the project's own code must build without, and in developer mode as errors; never
# applied to what it builds of others' code (GoogleTest from its sources).

# Sets the warning flags on every compiled target of `directory` and of the folders below it that
# belong to the project.
function(numexp_warnings directory)
  set(gnu -Wall -Wextra -Wpedantic)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
      target_compile_options(${target} PRIVATE "$<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang,AppleClang>:${gnu}>"
                             "$<$<COMPILE_LANG_AND_ID:C,GNU,Clang,AppleClang>:${gnu}>"
                             "$<$<COMPILE_LANG_AND_ID:CXX,MSVC>:/W4>" "$<$<COMPILE_LANG_AND_ID:C,MSVC>:/W4>")
      set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR ${NUMEXP_DEVELOPER_MODE})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${folder}" ours)
    if(ours)
      numexp_warnings(${folder})
    endif()
  endforeach()
endfunction()
