/* Pins unifdraw's calendar clock so that a run's seed is known: it reads FIXED_TIME, or -1
   (unavailable) when that is not set. Linked into a twin of the program, built from the same
   main.cpp, in place of the C runtime's clock. */
#include <stdlib.h>
#include <time.h>

static time_t fixed_time(time_t* timer) {
  const char* value = getenv("FIXED_TIME");
  const time_t now = value != NULL ? (time_t)strtoll(value, NULL, 10) : (time_t)-1;
  if (timer != NULL) {
    *timer = now;
  }
  return now;
}

#ifdef _WIN32
/* MinGW's time() calls the C runtime's _time64 through this import slot; defining the slot here
   keeps the runtime's own from being linked. */
time_t (*__imp__time64)(time_t*) = fixed_time;
#else
time_t time(time_t* timer) { return fixed_time(timer); }
#endif
