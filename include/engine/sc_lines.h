// The lines of the sequential-clustering results section (without their LF).
#pragma once

#include <string>
#include <vector>

namespace krv {

// What a reader of the section takes at most, the tree window and the report
// alike: node lines (a run writes at most 1023) and bytes of file (a run
// writes a few megabytes; reading costs up to twice the longest line).
constexpr int maxTreeNodes = 8000;
constexpr long long maxTreeFileBytes = 256LL << 20;

// "c: Size=n, T_ferro=x, T_cl=y"
std::string splitNodeLine(int clustindex, int NP, double Tferro, double Tcl);

// "c: Size=n, T_ferro=x", and ", s_T=z" only when c is odd.
std::string leafNodeLine(int clustindex, int NP, double Tferro, double sT);

// Every point number followed by ", ", the last one too.
std::string memberLine(const std::vector<int>& MDDRNumber);

}  // namespace krv
