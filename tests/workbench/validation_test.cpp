// The form checks: empty fields, numbers and ranges (with the added rules
// that keep a run finite), and the edit marks.
#include "support/dialog_script.h"
#include "support/frame_fixture.h"

#include <clocale>
#include <string>
#include <utility>
#include <vector>

namespace {

using workbench_test::FrameTest;


// Picks the radio button fillForm ticks; the table shows some added rules, such as T_max above
// T_min, holding only under SPMC.
enum Method { SPMC, SC };

// One row of the table: the defaults with the listed texts put over them, one method ticked and
// the matrix flag set, then the exact strings the two checks must return, where an empty string
// means no problem was found.
struct ValidationCase {
    const char* name;
    // Pairs of a ParameterField index and UTF-8 text, applied in order after the defaults.
    std::vector<std::pair<int, const char*>> texts;  // fields that differ from the defaults
    Method method;
    bool matrixLoaded;
    // Each problem is one line ending in a newline; the matrix line follows the field lines, as
    // the order case shows.
    const char* emptyText;
    const char* numberText;
};

// The cases run one after another on the same frame; each refills every field, so none depends on
// the one before. A worked step: with T_min 0 and T_max 1, NT_Steps 100000 gives (1 - 0) / 100000
// = 0.00001, which passes, and 100001 gives about 0.0000099999, which fails. Under SC the table
// expects a failure only when both that step and Delta T_min fall below 0.00001.
const ValidationCase kCases[] = {
    {"defaults", {}, SPMC, true, "", ""},
    {"defaults under SC", {}, SC, true, "", ""},
    {"no matrix", {}, SPMC, false, "Please load a matrix\n", ""},
    {"k empty", {{KNEAR, ""}}, SPMC, true, "Enter value 'k nearest neighbors'\n",
     "Please enter an integer number 'k nearest neighbors'.\n"
     "Value 'k nearest neighbors' should be greater or equal 1. \n"},
    {"T_min and tolerance empty", {{TMIN, ""}, {TOLERANZ, ""}}, SPMC, true,
     "Enter value 'T_min'\nEnter value 'Tolerance in percent'\n",
     "Please enter a float number 'T_min'.\nPlease enter a float number 'Tolerance in percent'.\n"},
    {"blanks only are not empty", {{MINS, "  "}}, SPMC, true, "",
     "Please enter an integer number 'Minimal cluster detection size'.\n"
     "Value 'Minimal cluster detection size' should be greater or equal 1. \n"},
    {"blank before a number", {{KNEAR, " 5"}, {SCHWELLE, " 0.5"}}, SPMC, true, "", ""},
    {"blank after, or a fraction in an integer", {{KNEAR, "5 "}, {MINS, "5.0"}}, SPMC, true, "",
     "Please enter an integer number 'k nearest neighbors'.\n"
     "Please enter an integer number 'Minimal cluster detection size'.\n"},
    {"1e3 in integer fields", {{MCS, "1e3"}, {Q, "1e3"}}, SPMC, true, "",
     "Please enter an integer number 'Number of Potts spin values (q)'.\n"
     "Please enter an integer number 'Number of Monte-Carlo steps (MC)'.\n"
     "Value 'Number of Potts spin values (q)' should be greater than 1. \n"},
    // A hexadecimal real is no number, as in the matrix: its value is its leading 0.
    {"1e3 and hex in real fields", {{TMAX, "1e3"}, {TOLERANZ, "0x10"}, {DELTATMIN, "0x1p-1"}}, SPMC,
     true, "",
     "Please enter a float number 'Delta T_min'.\n"
     "Please enter a float number 'Tolerance in percent'.\n"
     "Value 'Delta T_min' should be greater than 0. \n"},
    {"integer overflow", {{KNEAR, "99999999999"}, {MINS, "-99999999999"}}, SPMC, true, "",
     "Please enter an integer number 'k nearest neighbors'.\n"
     "Please enter an integer number 'Minimal cluster detection size'.\n"
     "Value 'Minimal cluster detection size' should be greater or equal 1. \n"},
    {"nan threshold", {{SCHWELLE, "nan"}}, SPMC, true, "",
     "Value 'Detection threshold (th)' should be a finite number. \n"},
    {"nan T_min under SC", {{TMIN, "nan"}}, SC, true, "", "Value 'T_min' should be a finite number. \n"},
    {"comma is no separator", {{SCHWELLE, "0,5"}}, SPMC, true, "",
     "Please enter a float number 'Detection threshold (th)'.\n"},
    {"boundaries that pass",
     {{KNEAR, "1"}, {Q, "2"}, {SCHWELLE, "0"}, {TMIN, "0"}, {TOLERANZ, "100"}}, SPMC, true, "", ""},
    {"upper boundaries that pass", {{SCHWELLE, "1"}, {TOLERANZ, "0"}}, SPMC, true, "", ""},
    {"boundaries that fail", {{Q, "1"}, {MCS, "0"}, {TMAX, "0"}, {DELTATMIN, "0"}}, SPMC, true, "",
     "Value 'Number of Potts spin values (q)' should be greater than 1. \n"
     "Value 'Number of Monte-Carlo steps (MC)' should be greater than 0. \n"
     "Value 'T_max' should be greater than 0. \n"
     "Value 'Delta T_min' should be greater than 0. \n"},
    {"every range tail",
     {{STABMIN, "0"}, {SCHWELLE, "1.5"}, {TMIN, "-1"}, {NTSTEPS, "0"}, {TOLERANZ, "101"}}, SPMC,
     true, "",
     "Value 'min_steps' should be greater or equal 1. \n"
     "Value 'Detection threshold (th)' should be between 0 and 1. \n"
     "Value 'T_min' should be greater or equal 0. \n"
     "Value 'NT_Steps' should be greater or equal 1. \n"
     "Value 'Tolerance in percent' should be between 0 and 100. \n"},
    {"order: empty lines, then integer, float and range lines",
     {{KNEAR, ""}, {MINS, "x"}, {SCHWELLE, "2"}, {TMIN, "abc"}, {NTSTEPS, "12abc"}, {TOLERANZ, ""}},
     SPMC, false,
     "Enter value 'k nearest neighbors'\nEnter value 'Tolerance in percent'\nPlease load a matrix\n",
     "Please enter an integer number 'k nearest neighbors'.\n"
     "Please enter an integer number 'Minimal cluster detection size'.\n"
     "Please enter an integer number 'NT_Steps'.\n"
     "Please enter a float number 'T_min'.\n"
     "Please enter a float number 'Tolerance in percent'.\n"
     "Value 'k nearest neighbors' should be greater or equal 1. \n"
     "Value 'Minimal cluster detection size' should be greater or equal 1. \n"
     "Value 'Detection threshold (th)' should be between 0 and 1. \n"},
    // The added rules: a run must end, and in reasonable time.
    {"infinite T_max", {{TMAX, "inf"}}, SPMC, true, "",
     "Value 'T_max' should be a finite number. \n"},
    {"infinite Delta T_min under SC", {{DELTATMIN, "Infinity"}}, SC, true, "",
     "Value 'Delta T_min' should be a finite number. \n"},
    {"nan T_max and infinite Delta T_min", {{TMAX, "nan"}, {DELTATMIN, "inf"}}, SPMC, true, "",
     "Value 'T_max' should be a finite number. \n"
     "Value 'Delta T_min' should be a finite number. \n"},
    {"overflowing T_max: only the float line", {{TMAX, "1e999"}}, SPMC, true, "",
     "Please enter a float number 'T_max'.\n"},
    {"negative infinite T_max: only the finite line", {{TMAX, "-inf"}}, SPMC, true, "",
     "Value 'T_max' should be a finite number. \n"},
    {"overflowing negative T_max: the float and the range line", {{TMAX, "-1e999"}}, SPMC, true, "",
     "Please enter a float number 'T_max'.\nValue 'T_max' should be greater than 0. \n"},
    {"T_max equal to T_min", {{TMIN, "0.5"}, {TMAX, "0.5"}}, SPMC, true, "",
     "Value 'T_max' should be greater than 'T_min'. \n"},
    {"T_max below T_min", {{TMIN, "2"}, {TMAX, "1"}}, SPMC, true, "",
     "Value 'T_max' should be greater than 'T_min'. \n"},
    {"T_max below T_min under SC: Delta T_min is the step", {{TMIN, "2"}, {TMAX, "1"}}, SC, true,
     "", ""},
    {"T_min not read: no comparison", {{TMIN, "x"}, {TMAX, "0.5"}}, SPMC, true, "",
     "Please enter a float number 'T_min'.\n"},
    {"SPMC step too small", {{NTSTEPS, "100001"}}, SPMC, true, "",
     "Value 'NT_Steps' should give a temperature step (T_max - T_min) / NT_Steps of at least "
     "0.00001. \n"},
    {"SPMC step at the bound", {{NTSTEPS, "100000"}}, SPMC, true, "", ""},
    {"SC: large NT_Steps, Delta T_min keeps the step", {{NTSTEPS, "1000000"}}, SC, true, "", ""},
    {"SC: Delta T_min small, range step enough", {{DELTATMIN, "0.000001"}}, SC, true, "", ""},
    {"SC step too small", {{NTSTEPS, "1000000"}, {DELTATMIN, "0.000001"}}, SC, true, "",
     "Value 'Delta T_min' should be at least 0.00001. \n"},
    {"SC: small Delta T_min is no matter under SPMC", {{DELTATMIN, "0.000001"}}, SPMC, true, "",
     ""},
    // At most 32767 Monte-Carlo steps, its line first among the added ones.
    {"MC at its bound", {{MCS, "32767"}}, SC, true, "", ""},
    {"MC above its bound", {{MCS, "32768"}}, SPMC, true, "",
     "Value 'Number of Monte-Carlo steps (MC)' should be at most 32767. \n"},
    {"MC far above its bound, among other lines",
     {{MCS, "2147483647"}, {Q, "1"}, {TMAX, "inf"}, {TMIN, "2"}}, SPMC, true, "",
     "Value 'Number of Potts spin values (q)' should be greater than 1. \n"
     "Value 'Number of Monte-Carlo steps (MC)' should be at most 32767. \n"
     "Value 'T_max' should be a finite number. \n"},
    {"MC not read: no bound line", {{MCS, "40000x"}}, SPMC, true, "",
     "Please enter an integer number 'Number of Monte-Carlo steps (MC)'.\n"},
    // A line break would shift the header's lines; blanks and tabs before a
    // number do not.
    {"tab before a number", {{KNEAR, "\t5"}, {TMAX, " \t1"}}, SPMC, true, "", ""},
    {"line breaks anywhere",
     {{KNEAR, "\n5"}, {MCS, "\r\n200"}, {SCHWELLE, "0.5\r"}, {TMIN, "\r0"}, {TOLERANZ, "5\n"}},
     SPMC, true, "",
     "Please enter an integer number 'k nearest neighbors'.\n"
     "Please enter an integer number 'Number of Monte-Carlo steps (MC)'.\n"
     "Please enter a float number 'Detection threshold (th)'.\n"
     "Please enter a float number 'T_min'.\n"
     "Please enter a float number 'Tolerance in percent'.\n"},
    {"the most negative integers", {{KNEAR, "-2147483648"}, {Q, "-2147483648"}}, SPMC, true, "",
     "Value 'k nearest neighbors' should be greater or equal 1. \n"
     "Value 'Number of Potts spin values (q)' should be greater than 1. \n"},
};

// Puts a case into the form with ChangeValue, which sends no text event, so the frame's text
// handlers do not run while the form is filled.
void fillForm(const FrameProbe& probe, const ValidationCase& c) {
    // In ParameterField order; the same texts a fresh window shows.
    const char* const defaults[] = {"5", "15", "4", "10", "200", "0.7", "0", "1", "110", "0.001", "5"};
    // All eleven fields are reset first, so no text from the previous case remains.
    for (int i = 0; i < 11; ++i)
        probe.fields()[i]->ChangeValue(defaults[i]);
    for (const auto& [field, text] : c.texts)
        probe.fields()[field]->ChangeValue(wxString::FromUTF8(text));
    (c.method == SPMC ? probe.spmcButton() : probe.scButton())->SetValue(true);
    // The flag is set directly, with no matrix file read; false is what makes CheckTextCtrlIsEmpty
    // add the "Please load a matrix" line.
    probe.flags().m_Flag_LoadMatrix = c.matrixLoaded;
}

// Shared by both locale tests, so the same table must hold whatever the C locale is.
void runTable(const FrameProbe& probe) {
    for (const ValidationCase& c : kCases) {
        // Names the failing case in each failure message.
        SCOPED_TRACE(c.name);
        fillForm(probe, c);
        // Whole strings are compared, so an extra, missing or reordered line fails the case.
        EXPECT_EQ(probe.CheckTextCtrlIsEmpty(), wxString(c.emptyText));
        EXPECT_EQ(probe.CheckTextCtrlIsNumber(), wxString(c.numberText));
    }
    // The checks change nothing.
    EXPECT_TRUE(dialogs::shown().empty());
}

// Runs the table in the locale the binary started in.
TEST_F(FrameTest, ChecksGiveOneLinePerProblemInOrder) { runTable(probe); }

// Under a locale whose decimal separator is the comma the point still is.
TEST_F(FrameTest, ChecksIgnoreTheUserLocale) {
    // Saves the locale's name as a std::string, since the pointer setlocale returns may be
    // overwritten by the next call, and puts it back on leaving the test, also after a skip or a
    // failed assertion, so later tests keep the starting locale.
    struct Restore {
        std::string saved = std::setlocale(LC_ALL, nullptr);
        ~Restore() { std::setlocale(LC_ALL, saved.c_str()); }
    } restore;
    // Systems without this locale installed skip the test rather than fail it.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not available";
    // Makes sure the locale really switched the C library's separator to the comma; otherwise the
    // run below would prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    runTable(probe);
}

// From the calls below, CheckTextCtrlIsModified returns 0 with no mark, 1 when only parameter
// fields carry a mark, and 2 whenever the matrix field does, whatever the parameter fields hold.
TEST_F(FrameTest, EditMarksTellWhatTheUserChanged) {
    EXPECT_EQ(probe.CheckTextCtrlIsModified(), 0);

    // A change that restores the earlier text still counts.
    workbench_test::toggle(probe.changeValues());
    // NT_Steps stays locked until the box is ticked; typing appends at the end, so 110 becomes
    // 1107.
    workbench_test::type(probe.field(NTSTEPS), "7");
    EXPECT_EQ(probe.field(NTSTEPS)->GetValue(), "1107");
    // The text is back to its start value, yet the field keeps its mark.
    workbench_test::backspace(probe.field(NTSTEPS));
    EXPECT_EQ(probe.field(NTSTEPS)->GetValue(), "110");
    EXPECT_EQ(probe.CheckTextCtrlIsModified(), 1);

    // The matrix mark lifts the result from 1 to 2.
    workbench_test::type(probe.matrixField(), "/tmp/m.txt");
    EXPECT_EQ(probe.CheckTextCtrlIsModified(), 2);

    // Texts set by the program, as New and Open set them, carry no mark.
    for (wxTextCtrl* field : probe.fields()) {
        field->ChangeValue("1");
        // DiscardEdits clears each parameter field's mark; the matrix field still carries its own,
        // so the result stays 2.
        field->DiscardEdits();
    }
    EXPECT_EQ(probe.CheckTextCtrlIsModified(), 2);
    probe.matrixField()->ChangeValue("");
    probe.matrixField()->DiscardEdits();
    EXPECT_EQ(probe.CheckTextCtrlIsModified(), 0);

    // One typed character in a parameter field brings back 1.
    workbench_test::type(probe.field(KNEAR), "2");
    EXPECT_EQ(probe.CheckTextCtrlIsModified(), 1);
}

}  // namespace
