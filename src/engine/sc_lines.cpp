/*
 * Builds the text lines of the tree output. Each line starts with a head of node index, size and
 * T_ferro, extended by T_cl for split nodes or s_T for leaves. A separate line lists a node's
 * members.
 */
#include "sc_lines.h"

#include "number_format.h"

namespace krv {

namespace {

std::string nodeHead(int clustindex, int NP, double Tferro) {
    return std::to_string(clustindex) + ": Size=" + std::to_string(NP) +
           ", T_ferro=" + formatG(Tferro);
}

}  // namespace

std::string splitNodeLine(int clustindex, int NP, double Tferro, double Tcl) {
    return nodeHead(clustindex, NP, Tferro) + ", T_cl=" + formatG(Tcl);
}

std::string leafNodeLine(int clustindex, int NP, double Tferro, double sT) {
    std::string line = nodeHead(clustindex, NP, Tferro);
    // s_T is added only for odd node indices.
    if (clustindex % 2 != 0) line += ", s_T=" + formatG(sT);
    return line;
}

std::string memberLine(const std::vector<int>& MDDRNumber) {
    std::string line;
    for (int number : MDDRNumber) {
        line += std::to_string(number);
        line += ", ";
    }
    return line;
}

}  // namespace krv
