/*
 * Writes no newline or separator, so consecutive failures run together.
 */
#include "tree.hpp"

#include <iostream>

namespace permsweep {

void lose() { std::cout << "lose"; }

}  // namespace permsweep
