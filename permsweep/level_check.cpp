// One row's processor check, built for the baseline so that it runs on every processor.
#include "level_entries.hpp"

template <>
bool permsweep::entries::runs_here<PERMSWEEP_ROW>() {
  __builtin_cpu_init();
  return static_cast<bool>(__builtin_cpu_supports(PERMSWEEP_FEATURE));
}
