// From the window to the file and back: Load matrix, Save and Start write
// exactly what the headless driver writes for the same matrix and texts, and
// Open of that file restores the form.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "workflow_driver.h"

namespace {

using namespace workflow;

// One set of values per clustering method: the engine command for the headless run, which radio
// button to tick, and which Results item a finished run enables while the other stays disabled.
struct MethodCase {
    const char* name;
    const char* command;  // of krv-engine
    bool sequential;
    int resultsItem, otherItem;
};

// Lets gtest name the case in failure output instead of dumping its bytes.
void PrintTo(const MethodCase& c, std::ostream* os) { *os << c.name; }

class WithScratchDir : public workbench_test::FrameTest {
protected:
    ScratchDir temp;
};

class EndToEnd : public WithScratchDir, public testing::WithParamInterface<MethodCase> {
protected:
    void selectMethod(bool sequential) {
        (sequential ? probe.scButton() : probe.spmcButton())->SetValue(true);
    }
};

TEST_P(EndToEnd, RunWritesWhatTheDriverWritesAndOpenRestoresTheForm) {
    const MethodCase& c = GetParam();
    // The leading blank in " 4" must survive the trip into the file and back into the field
    // unchanged.
    const std::array<std::string, 11> texts = {" 4", "3", "4",   "10",    "50", "0.7",
                                               "0",  "1", "100", "0.001", "5"};
    const std::string matrix = fixture(temp, "points16.txt");
    const std::string experiment = temp.path("R&D gui.txt");
    const std::string expected = temp.path("engine.txt");

    selectMethod(c.sequential);
    // Only texts that differ from kDefaults are typed, so the other fields keep their defaults and
    // still end up in the file.
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i] != kDefaults[i]) edit(frame, fields(frame)[i], texts[i]);
    load(frame, matrix);
    save(frame, experiment);
    start(frame);
    EXPECT_TRUE(dialogs::messages().empty());
    EXPECT_TRUE(resultsEnabled(frame, c.resultsItem));
    EXPECT_FALSE(resultsEnabled(frame, c.otherItem));

    // The same matrix and texts run through the engine headless give the reference file; Save
    // wrote the header and Start appended the results, so the two must match byte for byte.
    ASSERT_TRUE(runEngine(c.command, matrix, expected, texts));
    const std::string written = readFile(experiment);
    EXPECT_EQ(written, readFile(expected));
    // Two files that are both empty or cut short would still compare equal; the size bound rules
    // that out.
    EXPECT_GT(written.size(), 200u) << "no results section";

    // A fresh form showing the other method, then Open of the experiment.
    workbench_test::chooseMenu(frame, Menu_File_NewExperiment);
    // Ticking the other method first shows that Open takes the method from the file, not from the
    // form.
    selectMethod(!c.sequential);
    open(frame, experiment);

    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(fields(frame)[i]->GetValue(), texts[i]) << "field " << i;
    // Zero means Open left no field marked as modified.
    EXPECT_EQ(probe.CheckTextCtrlIsModified(), 0);
    EXPECT_EQ(probe.matrixField()->GetValue(), wxPath(matrix));
    EXPECT_EQ(probe.experimentPath()->GetLabelText(), wxPath(experiment));
    EXPECT_EQ(probe.scButton()->GetValue(), c.sequential);
    EXPECT_TRUE(resultsEnabled(frame, c.resultsItem));
    EXPECT_FALSE(resultsEnabled(frame, c.otherItem));
    // A finished run comes back from the file as a full progress bar, range and value both 100.
    EXPECT_EQ(probe.gauge()->GetRange(), 100);
    EXPECT_EQ(probe.gauge()->GetValue(), 100);
    EXPECT_EQ(probe.status()->GetLabel(), "Calculations have been completed");
    EXPECT_TRUE(dialogs::messages().empty());
}

// The third argument names each instance after MethodCase::name, giving EndToEnd/Spmc and
// EndToEnd/Sc.
INSTANTIATE_TEST_SUITE_P(
    Methods, EndToEnd,
    testing::Values(
        MethodCase{"Spmc", "spmc", false, Menu_Results_ShowDiagr1, Menu_Results_ShowDiagr2},
        MethodCase{"Sc", "sc", true, Menu_Results_ShowDiagr2, Menu_Results_ShowDiagr1}),
    [](const testing::TestParamInfo<MethodCase>& info) { return info.param.name; });

// An edit between Save and Start goes unnoticed: the run takes the form's
// value while the header keeps the saved one.
using EditAfterSave = WithScratchDir;

// Save writes k = 5 into the header, then KNEAR becomes 7 before Start; the file must hold the
// saved header with the results of k = 7.
TEST_F(EditAfterSave, RunsWithTheEditedValue) {
    std::array<std::string, 11> texts;
    std::copy(kDefaults.begin(), kDefaults.end(), texts.begin());
    const std::string matrix = fixture(temp, "points16.txt");
    load(frame, matrix);
    save(frame, temp.path("gui.txt"));
    edit(frame, probe.field(KNEAR), "7");
    start(frame);

    texts[0] = "7";
    ASSERT_TRUE(runEngine("spmc", matrix, temp.path("k7.txt"), texts));
    texts[0] = "5";
    ASSERT_TRUE(runEngine("spmc", matrix, temp.path("k5.txt"), texts));
    // The first "\n7\n" is the KNEAR line right after "[Input]", so "[Input]\n7\n" becomes
    // "[Input]\n5\n", the header Save wrote, while the k 7 results stay.
    std::string expected = readFile(temp.path("k7.txt"));
    expected.replace(expected.find("\n7\n"), 3, "\n5\n");
    EXPECT_EQ(readFile(temp.path("gui.txt")), expected);
    // If k 7 and k 5 gave the same file, the check above could not tell which value the run used.
    EXPECT_NE(expected, readFile(temp.path("k5.txt"))) << "k 7 and k 5 should cluster apart";
}

}  // namespace
