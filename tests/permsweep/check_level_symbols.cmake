# Expects each of OBJECTS (-DNM=nm -DOBJECTS=a.o;b.o) to show one function, a strong block_passes.
set(entry "^T bool permsweep::entries::block_passes<[0-9]+u?l*>\\(int const\\*\\)$")
foreach(object IN LISTS OBJECTS)
  execute_process(COMMAND ${NM} --defined-only -C ${object} OUTPUT_VARIABLE symbols
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
  set(visible "")
  foreach(line IN LISTS lines)
    # Global (T), weak (W) and indirect (i) functions; local ones are lower case; data runs nowhere.
    if(line MATCHES "^[0-9a-fA-F]* ([TWi] .*)$")
      set(symbol "${CMAKE_MATCH_1}")
      # 32-bit x86's program-counter thunks are the same two instructions in every object.
      if(NOT symbol MATCHES "^. __x86\\.get_pc_thunk\\.")
        list(APPEND visible "${symbol}")
      endif()
    endif()
  endforeach()
  list(LENGTH visible count)
  if(NOT count EQUAL 1 OR NOT visible MATCHES "${entry}")
    list(JOIN visible "\n  " listing)
    message(FATAL_ERROR "${object} makes visible:\n  ${listing}")
  endif()
  message(STATUS "${object}: ${visible}")
endforeach()
