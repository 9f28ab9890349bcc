#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <vector>

#include "clustering.h"
#include "engine.h"
#include "support/files.h"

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

// Counts the modal dialogs shown while it lives, and closes each at once.
class NoDialogs : public wxModalDialogHook {
public:
    NoDialogs() { Register(); }
    ~NoDialogs() override { Unregister(); }
    int shown = 0;

protected:
    int Enter(wxDialog*) override {
        ++shown;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// m.txt: a chain of 12 points, 1 apart; e.txt: an SPMC header.
void writeChain(const krvtest::ScratchDir& dir) {
    std::string matrix;
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 12; ++j) matrix += std::to_string(i > j ? i - j : j - i) + " ";
        matrix += "\n";
    }
    krvtest::writeFile(dir.path("m.txt"), matrix);
    krvtest::writeFile(dir.path("e.txt"), kHeader);
}

// A chain of 12 points with q 1 and MCS 1 never meets the stop rule: 551
// temperatures against a progress range of 110.
TEST(ClusteringAdapter, GaugeStaysAtItsEndAndStatusTextsFollowTheRun) {
    krvtest::ScratchDir dir;
    writeChain(dir);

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

// What the toolkit paints of a native widget: each time GTK draws it, what
// it shows (the bar's fraction, the label's text) is recorded. GTK is
// reached through the symbols the toolkit has loaded, as its headers are not
// needed for anything else.
class PaintRecorder {
public:
    PaintRecorder() {
        connect_ = reinterpret_cast<Connect>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
        fraction_ = reinterpret_cast<Fraction>(dlsym(RTLD_DEFAULT, "gtk_progress_bar_get_fraction"));
        text_ = reinterpret_cast<Text>(dlsym(RTLD_DEFAULT, "gtk_label_get_text"));
    }
    bool available() const { return connect_ && fraction_ && text_; }
    void watchBar(wxGauge* gauge) { watch(gauge, &PaintRecorder::onBarDrawn); }
    void watchLabel(wxStaticText* label) { watch(label, &PaintRecorder::onLabelDrawn); }

    std::vector<double> barFractions;
    std::vector<std::string> labelTexts;

private:
    using Connect = unsigned long (*)(void*, const char*, void (*)(), void*, void*, int);
    using Fraction = double (*)(void*);
    using Text = const char* (*)(void*);
    using Handler = int (*)(void*, void*, void*);

    void watch(wxWindow* window, Handler handler) {
        connect_(window->GetHandle(), "draw", reinterpret_cast<void (*)()>(handler), this,
                 nullptr, 0);
    }
    static int onBarDrawn(void* widget, void*, void* self) {
        auto* r = static_cast<PaintRecorder*>(self);
        r->barFractions.push_back(r->fraction_(widget));
        return 0;
    }
    static int onLabelDrawn(void* widget, void*, void* self) {
        auto* r = static_cast<PaintRecorder*>(self);
        r->labelTexts.push_back(r->text_(widget));
        return 0;
    }

    Connect connect_;
    Fraction fraction_;
    Text text_;
};

// Each new value comes after a pause, as after a temperature's work, so
// that the toolkit's frame clock (about 60 frames a second) is ready to
// paint it.
class PacedGauge : public wxGauge {
public:
    PacedGauge(wxWindow* parent, int range)
        : wxGauge(parent, wxID_ANY, range, wxPoint(10, 10), wxSize(300, -1)) {}
    void SetValue(int value) override {
        wxMilliSleep(30);
        wxGauge::SetValue(value);
    }
};

// A run holds the one thread, yet the bar is painted at every temperature
// step while it goes on, and the status text while it holds.
TEST(ClusteringAdapter, TheBarAndTheStatusArePaintedDuringTheRun) {
    PaintRecorder painted;
    ASSERT_TRUE(painted.available());
    krvtest::ScratchDir dir;
    writeChain(dir);

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "adapter", wxPoint(0, 0), wxSize(400, 100));
    wxPanel* panel = new wxPanel(frame);
    PacedGauge* gauge = new PacedGauge(panel, 10);
    wxStaticText* label = new wxStaticText(panel, wxID_ANY, "Computing the neighborhood matrix...",
                                           wxPoint(10, 40));
    frame->Show();
    for (int i = 0; i < 10; ++i) {  // shown and painted once, before the run
        wxYield();
        wxMilliSleep(10);
    }
    painted.watchBar(gauge);
    painted.watchLabel(label);
    ClusteringAlgorithm(1, 15, 4, 1, 1, 0.7, 0, 1, 10, 0.001, dir.path("m.txt").c_str(),
                        dir.path("e.txt").c_str(), gauge, label);

    // Nothing was processed after the call: what was painted, was painted
    // during the run. The steps 0.1 to 1 come 30 ms apart.
    std::vector<double> steps;
    for (double f : painted.barFractions)
        if (steps.empty() || f != steps.back()) steps.push_back(f);
    EXPECT_GE(steps.size(), 5u) << "the bar was painted at too few steps";
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    ASSERT_FALSE(steps.empty());
    EXPECT_DOUBLE_EQ(steps.back(), 1.0);
    EXPECT_NE(std::find(painted.labelTexts.begin(), painted.labelTexts.end(),
                        "Algorithm is running..."),
              painted.labelTexts.end());
    frame->Destroy();
}

// A matrix of more than 5000 lines: the entry returns at once, shows nothing
// (its caller tells the user) and appends nothing; the process goes on.
TEST(ClusteringAdapter, TooManyLinesEndsTheRunAndNotTheProcess) {
    krvtest::ScratchDir dir;
    std::string matrix;
    for (int i = 0; i < 5001; ++i) matrix += "0\n";
    krvtest::writeFile(dir.path("m.txt"), matrix);
    krvtest::writeFile(dir.path("e.txt"), kHeader);
    NoDialogs noDialogs;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "adapter");
    wxGauge* gauge = new wxGauge(frame, wxID_ANY, 110);
    wxStaticText* label = new wxStaticText(frame, wxID_ANY, "before");
    const krv::RunReport report =
        ClusteringAlgorithm(5, 15, 4, 10, 200, 0.7, 0, 1, 110, 0.001, dir.path("m.txt").c_str(),
                            dir.path("e.txt").c_str(), gauge, label);
    EXPECT_EQ(report.failure.kind, krv::FailureKind::TooMany);
    EXPECT_EQ(report.lines, 5001);
    EXPECT_EQ(label->GetLabel(), "before");
    EXPECT_EQ(gauge->GetValue(), 0);
    EXPECT_EQ(krvtest::readFile(dir.path("e.txt")), kHeader);
    EXPECT_EQ(noDialogs.shown, 0);
    frame->Destroy();
}

}  // namespace
