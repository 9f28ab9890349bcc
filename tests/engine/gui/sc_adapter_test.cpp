#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/gauge.h>

#include <string>

#include "clustering.h"
#include "support/files.h"

namespace {

const std::string kHeader = "[Input]\n...\n[Results]\n";

// Two groups (4 and 5 points): three nodes of 11 temperatures each against a
// progress range of NT_Steps 2; the bar ends full and the tree is in the file.
TEST(ScAdapter, RunsTheTreeAndLeavesTheGaugeFull) {
    krvtest::ScratchDir dir;
    const int positions[] = {0, 1, 2, 3, 100, 101, 102, 103, 104};
    std::string matrix;
    for (int a : positions) {
        for (int b : positions) matrix += std::to_string(a > b ? a - b : b - a) + " ";
        matrix += "\n";
    }
    krvtest::writeFile(dir.path("m.txt"), matrix);
    krvtest::writeFile(dir.path("e.txt"), kHeader);

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "adapter");
    wxGauge* gauge = new wxGauge(frame, wxID_ANY, 2);
    frame->Show();
    SequentalClusteringAlgorithm(1, 3, 2, 1, 1, 0.7, 0, 1, 2, 0.001, dir.path("m.txt").c_str(),
                                 dir.path("e.txt").c_str(), gauge, 5);
    EXPECT_EQ(gauge->GetValue(), 2);
    EXPECT_EQ(krvtest::readFile(dir.path("e.txt")),
              kHeader +
                  "0: Size=9, T_ferro=0, T_cl=5.5\n"
                  "1: Size=4, T_ferro=5.5, s_T=1.1\n1, 2, 3, 4, \n"
                  "2: Size=5, T_ferro=5.5\n5, 6, 7, 8, 9, \n");
    frame->Destroy();
}

// More than 5000 lines: the entry returns at once, appends nothing and the
// process goes on.
TEST(ScAdapter, TooManyLinesEndsTheRunAndNotTheProcess) {
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("m.txt"), std::string(5001, '\n'));
    krvtest::writeFile(dir.path("e.txt"), kHeader);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "adapter");
    wxGauge* gauge = new wxGauge(frame, wxID_ANY, 110);
    const krv::RunReport report = SequentalClusteringAlgorithm(
        5, 15, 4, 10, 200, 0.7, 0, 1, 110, 0.001, dir.path("m.txt").c_str(),
        dir.path("e.txt").c_str(), gauge, 5);
    EXPECT_EQ(report.failure.kind, krv::FailureKind::TooMany);
    EXPECT_EQ(report.lines, 5001);
    EXPECT_EQ(gauge->GetValue(), 0);
    EXPECT_EQ(krvtest::readFile(dir.path("e.txt")), kHeader);
    frame->Destroy();
}

}  // namespace
