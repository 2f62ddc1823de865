/* Preloaded into unifdraw by its tests: the calendar clock reads FIXED_TIME, or -1 (unavailable)
   when that is not set, so that a run's seed is known. */
#include <stdlib.h>
#include <time.h>

time_t time(time_t* timer) {
  const char* value = getenv("FIXED_TIME");
  const time_t now = value != NULL ? (time_t)strtoll(value, NULL, 10) : (time_t)-1;
  if (timer != NULL) {
    *timer = now;
  }
  return now;
}
