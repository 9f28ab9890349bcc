// The lines of the sequential-clustering results section (without their LF).
#pragma once

#include <string>
#include <vector>

namespace krv {

// "c: Size=n, T_ferro=x, T_cl=y"
std::string splitNodeLine(int clustindex, int NP, double Tferro, double Tcl);

// "c: Size=n, T_ferro=x", and ", s_T=z" only when c is odd.
std::string leafNodeLine(int clustindex, int NP, double Tferro, double sT);

// Every point number followed by ", ", the last one too.
std::string memberLine(const std::vector<int>& MDDRNumber);

}  // namespace krv
