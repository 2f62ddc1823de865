# Expects each object in OBJECTS to define exactly one function that other objects can see, its
# level's entry point permsweep::entries::LEVEL, and no weak one (which the linker may merge with
# another object's copy). Data, such as the level's block counter, runs on no processor, and
# 32-bit x86's thunks that read the program counter for position-independent code are the same
# two instructions in every object. Usage: cmake -DNM=nm -DOBJECTS=a.o;b.o -P this
foreach(object IN LISTS OBJECTS)
  execute_process(COMMAND ${NM} --defined-only -C ${object} OUTPUT_VARIABLE symbols
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
  set(visible "")
  foreach(line IN LISTS lines)
    # Global (T), weak (W) and indirect (i) functions; local ones are lower case.
    if(line MATCHES "^[0-9a-fA-F]* [TWi] (.*)$")
      set(name "${CMAKE_MATCH_1}")
      if(NOT name MATCHES "^__x86\\.get_pc_thunk\\.")
        list(APPEND visible "${name}")
      endif()
    endif()
  endforeach()
  list(LENGTH visible count)
  if(NOT count EQUAL 1 OR NOT visible MATCHES "^permsweep::entries::[a-z0-9_]+\\(int const\\*\\)$")
    list(JOIN visible "\n  " listing)
    message(FATAL_ERROR "${object} makes visible:\n  ${listing}")
  endif()
  message(STATUS "${object}: ${visible}")
endforeach()
