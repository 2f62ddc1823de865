// permsweep's output from the straightforward walk, for whole-run comparisons.
#include "baseline.hpp"
#include "whole_run.hpp"

int main() { return bench::whole_run(baseline::plain_sweep); }
