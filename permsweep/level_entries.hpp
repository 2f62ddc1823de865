// Each row of the level table (cmake/levels.txt): level.cpp and level_check.cpp define it,
// and level_rows.hpp, made from the table, declares the explicit specializations of the kept rows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace permsweep::entries {

// Returns whether the block from slots passes mintree, writing nothing; requires an ascending tail.
template <std::size_t row>
bool block_passes(const std::int32_t* slots);

// Returns whether this processor has the row's feature.
template <std::size_t row>
bool runs_here();

// A row's columns that the program needs.
struct row_columns {
  const char* name;
  std::size_t lanes;
  bool checked;  // whether runs_here checks the processor; else the row runs everywhere
};

}  // namespace permsweep::entries
