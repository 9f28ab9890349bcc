#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include <cstdio>
#include <string>
#include <vector>

#include "clustering.h"
#include "engine/engine.h"
#include "engine/support/files.h"

namespace {

class RecordingGauge : public wxGauge {
public:
    RecordingGauge(wxWindow* parent, int range) : wxGauge(parent, wxID_ANY, range) {}
    void SetValue(int value) override {
        values.push_back(value);
        wxGauge::SetValue(value);
    }
    std::vector<int> values;
};

class RecordingLabel : public wxStaticText {
public:
    explicit RecordingLabel(wxWindow* parent) : wxStaticText(parent, wxID_ANY, "") {}
    void SetLabel(const wxString& text) override {
        texts.push_back(text.utf8_string());
        wxStaticText::SetLabel(text);
    }
    std::vector<std::string> texts;
};

const std::string kHeader = "[Input]\n...\n[Results 1]\n";

// A chain of 12 points with q 1 and MCS 1 never meets the stop rule: 551
// temperatures against a progress range of 110.
TEST(ClusteringAdapter, GaugeStaysAtItsEndAndStatusTextsFollowTheRun) {
    krvtest::ScratchDir dir;
    std::string matrix;
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 12; ++j) matrix += std::to_string(i > j ? i - j : j - i) + " ";
        matrix += "\n";
    }
    krvtest::writeFile(dir.path("m.txt"), matrix);
    krvtest::writeFile(dir.path("e.txt"), kHeader);

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "adapter");
    RecordingGauge* gauge = new RecordingGauge(frame, 110);
    RecordingLabel* label = new RecordingLabel(frame);
    frame->Show();
    ClusteringAlgorithm(1, 15, 4, 1, 1, 0.7, 0, 1, 110, 0.001, dir.path("m.txt").c_str(),
                        dir.path("e.txt").c_str(), gauge, label);

    std::vector<int> expected;
    for (int v = 1; v <= 110; ++v) expected.push_back(v);
    expected.push_back(110);  // the end of the run
    EXPECT_EQ(gauge->values, expected);
    EXPECT_EQ(gauge->GetValue(), 110);
    EXPECT_EQ(label->texts, (std::vector<std::string>{"Algorithm is running...",
                                                       "Calculations have been completed"}));
    std::string file = krvtest::readFile(dir.path("e.txt"));
    EXPECT_EQ(file.substr(0, kHeader.size() + 5), kHeader + "0 12\n");
    frame->Destroy();
}

// Answers the box and says on stderr whether its caption and text were right.
class BoxCheck : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        bool right = box && box->GetCaption() == "Message" &&
                     box->GetMessage().utf8_string() ==
                         "The expected number of points, NP = 5001 exceeds the maximal "
                         "allowable number of points, maxindex = 5000\n"
                         "The program will be terminated.";
        std::fprintf(stderr, right ? "box as expected\n" : "wrong box\n");
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

void runOnTooManyLines(const std::string& matrix, const std::string& experiment) {
    BoxCheck hook;
    hook.Register();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "adapter");
    wxGauge* gauge = new wxGauge(frame, wxID_ANY, 110);
    wxStaticText* label = new wxStaticText(frame, wxID_ANY, "");
    ClusteringAlgorithm(5, 15, 4, 10, 200, 0.7, 0, 1, 110, 0.001, matrix.c_str(),
                        experiment.c_str(), gauge, label);
}

TEST(ClusteringAdapterDeathTest, TooManyLinesShowsTheBoxAndExitsWithStatusOne) {
    krvtest::ScratchDir dir;
    std::string matrix;
    for (int i = 0; i < 5001; ++i) matrix += "0\n";
    krvtest::writeFile(dir.path("m.txt"), matrix);
    krvtest::writeFile(dir.path("e.txt"), kHeader);
    EXPECT_EXIT(runOnTooManyLines(dir.path("m.txt"), dir.path("e.txt")),
                testing::ExitedWithCode(1), "box as expected");
    EXPECT_EQ(krvtest::readFile(dir.path("e.txt")), kHeader);
}

}  // namespace
