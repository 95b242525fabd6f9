#pragma once
// The stress level: a 40 x 60 m yard with 120 walls, 6 guards and 8 spike traps in its two side bands, and a lead
// in the open middle strip among `prisoners` freed prisoners on a grid, all of them following him.
#include <string>

namespace bench {

std::string StressLevel(int prisoners);

}  // namespace bench
