// One row's processor check, built for the baseline so that it runs on every processor. The row's
// check column picks one of these functions, each asking the processor or the kernel once.
#include "level_entries.hpp"

#if defined(PERMSWEEP_CHECK_HWCAP) || defined(PERMSWEEP_CHECK_HWCAP2) || \
    defined(PERMSWEEP_CHECK_SVE) || defined(PERMSWEEP_CHECK_ISA)
#include <sys/auxv.h>
#endif
#if defined(PERMSWEEP_CHECK_HWCAP) && defined(__mips__)
#include <asm/hwcap.h>  // glibc's <sys/auxv.h> has no bits of MIPS
#endif
#if defined(PERMSWEEP_CHECK_SVE)
#include <sys/prctl.h>
#endif

namespace {

#define PERMSWEEP_STRING(x) #x
#define PERMSWEEP_QUOTED(x) PERMSWEEP_STRING(x)

#if defined(PERMSWEEP_CHECK_CPU)
// x86: the feature of libgcc's or compiler-rt's processor model.
bool check() {
  __builtin_cpu_init();
  return static_cast<bool>(__builtin_cpu_supports(PERMSWEEP_QUOTED(PERMSWEEP_CHECK_CPU)));
}
#elif defined(PERMSWEEP_CHECK_HWCAP)
// Linux: the bit the kernel sets in AT_HWCAP where the processor has the feature.
bool check() { return (getauxval(AT_HWCAP) & (PERMSWEEP_CHECK_HWCAP)) != 0; }
#elif defined(PERMSWEEP_CHECK_HWCAP2)
// Linux: the bit the kernel sets in AT_HWCAP2 where the processor has the feature.
bool check() { return (getauxval(AT_HWCAP2) & (PERMSWEEP_CHECK_HWCAP2)) != 0; }
#elif defined(PERMSWEEP_CHECK_SVE)
// Linux on ARM64: SVE at exactly the vector length the level is built for, in bytes. Required, not
// set with PR_SVE_SET_VL: a check that changes nothing cannot leave another thread at other
// lengths.
bool check() {
  if ((getauxval(AT_HWCAP) & HWCAP_SVE) == 0) {
    return false;
  }
  const int length = prctl(PR_SVE_GET_VL);
  return length >= 0 && (length & PR_SVE_VL_LEN_MASK) == (PERMSWEEP_CHECK_SVE);
}
#elif defined(PERMSWEEP_CHECK_ISA)
// Linux on RISC-V: the bit of the extension's letter in AT_HWCAP, which the kernel sets where the
// processor has it and programs may use it (for V, where it keeps the vector registers).
bool check() {
  constexpr unsigned long bit = 1UL << (PERMSWEEP_QUOTED(PERMSWEEP_CHECK_ISA)[0] - 'A');
  return (getauxval(AT_HWCAP) & bit) != 0;
}
#else
#error "the row's check names no function of level_check.cpp"
#endif

}  // namespace

template <>
bool permsweep::entries::runs_here<PERMSWEEP_ROW>() {
  return check();
}
