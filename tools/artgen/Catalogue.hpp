#pragma once
// Every picture the game ships, gathered from the painters.
#include "Picture.hpp"

namespace artgen {

Pictures Catalogue();

}  // namespace artgen
