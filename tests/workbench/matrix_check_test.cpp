// The distance-matrix check through the main window (boxes, row count) and
// its file logic at several read sizes; Load matrix with a scripted selector.
#include "support/dialog_script.h"
#include "support/files.h"
#include "support/frame_fixture.h"
#include "support/wx_path.h"
#include "reports/report_support.h"

#include "MirsaMakros.h"
#include "matrix_check.h"

#include "matrix_reading.h"

#include <sys/stat.h>
#include <unistd.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

namespace {

using krvtest::wxPath;
using workbench_test::FrameTest;

const char* const kLarge = "This is a large matrix. The check can take a while. Press 'OK'";

struct MatrixCase {
    const char* file;  // under tests/fixtures/matrix
    bool valid;
    int rows;
    const char* fault;  // the line Save's box adds
};

const char* const kMissing = "Row 1, column 2: the value is missing (two separators in a row, or one "
                             "at the start or end of the line).";

const char* const kByteOrderMark =
    "The matrix file begins with a byte-order mark (UTF-8); save it as plain text without one.";
const char* const kUtf16 =
    "The matrix file is UTF-16 text; save it as plain text (ASCII or UTF-8 without a byte-order mark).";

const MatrixCase kCases[] = {
    {"one_value.txt", true, 1, ""},
    {"blank.txt", true, 2, ""},
    {"blank_final_lf.txt", true, 2, ""},
    {"tab.txt", true, 2, ""},
    {"crlf.txt", true, 2, ""},
    {"number_forms.txt", true, 3, ""},  // -3 1e3 0.5 +7 .5 6. 1E-3 -.5e+2 0
    {"tab_blank_before_number.txt", true, 2, ""},
    // Forms the C conversion takes but the engine does not read as written.
    {"lone_cr.txt", false, 2, "Row 1 ends with a lone CR; lines must end with LF or CR LF."},
    {"crlf_then_lone_cr.txt", false, 2,
     "Row 2 ends with a lone CR; lines must end with LF or CR LF."},
    {"hexadecimal.txt", false, 2, "Row 1, column 2: '0x1p3' is not a decimal number."},
    {"infinity.txt", false, 2, "Row 1, column 2: 'inf' is not a decimal number."},
    {"not_a_number.txt", false, 2, "Row 2, column 2: 'nan' is not a decimal number."},
    {"tab_blank_after_number.txt", false, 2, "Row 1, column 2: '1 ' is not a decimal number."},
    {"tab_first_blank_later.txt", false, 2, "Row 2, column 1: '1 0' is not a decimal number."},
    {"two_blanks.txt", false, 2, kMissing},
    {"leading_blank.txt", false, 2,
     "Row 1, column 1: the value is missing (two separators in a row, or one at the start or "
     "end of the line)."},
    {"trailing_blank.txt", false, 2,
     "Row 1, column 3: the value is missing (two separators in a row, or one at the start or "
     "end of the line)."},
    {"extra_value_first.txt", false, 2, "Row 1 has more than 2 values."},
    {"extra_value_middle.txt", false, 3, "Row 2 has more than 3 values."},
    {"extra_value_last.txt", false, 3, "Row 3 has more than 3 values."},
    // An empty line counts as a row, so every row seems a value short: the
    // empty line is named.
    {"empty_line.txt", false, 3, "Row 2 is empty."},
    {"two_final_line_ends.txt", false, 3, "Row 3, the last line, is empty."},
    {"empty_line_and_short_row.txt", false, 4, "Row 3 is empty."},
    {"too_few_values.txt", false, 2, "Row 2 has 1 value, not 2."},
    {"only_an_empty_line.txt", false, 1, "Row 1 is empty."},
    // Text in another encoding is told as such, not by its bytes.
    {"byte_order_mark.txt", false, 2, kByteOrderMark},
    {"utf16_le_with_mark.txt", false, 3, kUtf16},
    {"utf16_be_with_mark.txt", false, 2, kUtf16},
    {"utf16_le.txt", false, 3, kUtf16},
    {"utf16_be.txt", false, 2, kUtf16},
    {"comma.txt", false, 2, "Row 1, column 2: '1,5' is not a decimal number."},
    {"letters.txt", false, 2, "Row 1, column 2: 'x' is not a decimal number."},
    {"out_of_range.txt", false, 2, "Row 1, column 2: '1e999' is out of range."},
    {"empty.txt", false, 0, "The matrix file is empty."},
    {"lines_1000.txt", false, 1000, "Row 1 has 1 value, not 1000."},
    {"lines_1001.txt", false, 1001, "Row 1 has 1 value, not 1001."},
};

std::string fixture(const krvtest::ScratchDir& dir, const char* name) {
    return dir.fixture(std::string("matrix/") + name);
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void setMatrixPath(const FrameProbe& probe, const wxString& path) {
    probe.matrixField()->ChangeValue(path);
}

TEST_F(FrameTest, CheckMatrixFollowsTheFileRules) {
    const krvtest::ScratchDir dir;
    for (const MatrixCase& c : kCases) {
        SCOPED_TRACE(c.file);
        dialogs::reset();
        setMatrixPath(probe, wxPath(fixture(dir, c.file)));
        EXPECT_EQ(probe.CheckMatrix(), c.valid);
        EXPECT_EQ(probe.flags().m_NumberOfRows, c.rows);
        const std::vector<wxString> expected =
            c.rows > 1000 ? std::vector<wxString>{kLarge} : std::vector<wxString>{};
        EXPECT_EQ(dialogs::messages(), expected);
        EXPECT_EQ(probe.matrixFault(), c.fault);
    }
}

// A matrix file that cannot be opened (gone since Load matrix, a link that
// leads to itself) gets one box at each Save, naming the file and why: no box
// of the check's own and none from the toolkit's log.
TEST_F(FrameTest, SaveNamesAMatrixFileThatCannotBeOpenedInOneBox) {
    const krvtest::ScratchDir dir;
    struct Case {
        const char* name;
        const char* reason;
        void (*spoil)(const std::string& path);
    };
    const Case cases[] = {
        {"deleted after Load matrix", "No such file or directory",
         [](const std::string& path) { ASSERT_EQ(std::remove(path.c_str()), 0); }},
        {"a link to itself", "Too many levels of symbolic links",
         [](const std::string& path) {
             ASSERT_EQ(std::remove(path.c_str()), 0);
             ASSERT_EQ(::symlink(path.c_str(), path.c_str()), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.path(std::string(c.name) + ".txt");
        writeBytes(path, "0 1\n1 0\n");
        dialogs::reset();
        dialogs::answerFile(wxPath(path));
        workbench_test::click(probe.loadButton());
        c.spoil(path);
        probe.flags().m_NumberOfRows = 7;
        LogCapture log;
        workbench_test::click(probe.saveButton());
        workbench_test::click(probe.saveButton());
        const wxString box = "Matrix is not valid. Please check the matrix file (see help)\n'" + wxPath(path) +
                             "' could not be opened (" + c.reason + ").";
        EXPECT_EQ(dialogs::messages(), (std::vector<wxString>{box, box}));
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        EXPECT_EQ(probe.flags().m_NumberOfRows, 0);
        EXPECT_FALSE(probe.flags().m_MatrixOK);
        EXPECT_EQ(probe.experimentPath()->GetLabelText(), "");
    }
}

// A folder, a device without end and a FIFO without a writer are refused at
// once, unread; Save's box names the path.
TEST_F(FrameTest, CheckMatrixRefusesWhatIsNotARegularFile) {
    const krvtest::ScratchDir dir;
    const wxString fifo = wxPath(dir.path("fifo"));
    ASSERT_EQ(::mkfifo(fifo.fn_str(), 0600), 0);
    for (const wxString& path : {wxPath(dir.folder()), wxString("/dev/zero"), fifo}) {
        SCOPED_TRACE(path);
        dialogs::reset();
        probe.flags().m_NumberOfRows = 7;
        setMatrixPath(probe, path);
        EXPECT_FALSE(probe.CheckMatrix());
        EXPECT_EQ(probe.flags().m_NumberOfRows, 0);
        EXPECT_TRUE(dialogs::messages().empty());
        EXPECT_EQ(probe.matrixFault(), "'" + path.utf8_string() + "' is not a regular file.");
    }
}

// Save's box names the first fault below its own line.
TEST_F(FrameTest, SaveNamesTheFirstFaultOfTheMatrix) {
    const krvtest::ScratchDir dir;
    setMatrixPath(probe, wxPath(fixture(dir, "infinity.txt")));
    probe.flags().m_Flag_LoadMatrix = true;
    probe.flags().m_MatrixChecked = false;
    workbench_test::click(probe.saveButton());
    EXPECT_EQ(dialogs::messages(),
              std::vector<wxString>{"Matrix is not valid. Please check the matrix file (see "
                                    "help)\nRow 1, column 2: 'inf' is not a decimal number."});
}

// Line ends, pending CRs and pieces cut by the end of a read chunk must not
// change anything.
TEST(MatrixFileCheck, VerdictDoesNotDependOnTheReadSize) {
    const krvtest::ScratchDir dir;
    for (const MatrixCase& c : kCases) {
        const std::string path = fixture(dir, c.file);
        for (size_t chunk : {1, 2, 3, 5, 64}) {
            SCOPED_TRACE(std::string(c.file) + " chunk " + std::to_string(chunk));
            long counted = -1;
            const krv::MatrixFileCheck r =
                krv::checkMatrixFile(path, [&](long rows) { counted = rows; }, chunk);
            // Opened and read: whatever fails is the content's.
            EXPECT_TRUE(r.failure.kind == krv::FailureKind::None ||
                        r.failure.kind == krv::FailureKind::Malformed)
                << r.failure.reason();
            EXPECT_EQ(r.rows, c.rows);
            EXPECT_EQ(counted, c.rows);
            EXPECT_EQ(r.valid(), c.valid);
            EXPECT_EQ(krv::describeMatrixFault(r, path), c.fault);
        }
    }
}

// A file that loses rows between the count and the reading is no valid
// matrix, though every row read is whole.
TEST(MatrixFileCheck, AFileThatChangesWhileItIsCheckedIsNotValid) {
    const krvtest::ScratchDir dir;
    const std::string path = dir.path("shrinking.txt");
    writeBytes(path, "0 1 2\n1 0 3\n2 3 0\n");
    const krv::MatrixFileCheck r =
        krv::checkMatrixFile(path, [&](long) { writeBytes(path, "0 1 2\n1 0 3\n"); });
    EXPECT_EQ(r.rows, 3);
    EXPECT_FALSE(r.valid());
    EXPECT_EQ(krv::describeMatrixFault(r, path), "The matrix file changed while it was checked.");
}

// Generated matrices in every form the check may pass and some it must not:
// whenever it passes, the engine counts the same rows and reads exactly the
// value strtod gives for each piece, in order.
TEST(MatrixFileCheck, EveryPassingMatrixIsReadByTheEngineAsWritten) {
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    std::mt19937 random(3);
    const auto pick = [&](int n) { return static_cast<int>(random() % n); };
    const auto digits = [&](int n) {
        std::string run;
        for (int k = 0; k < n; ++k) run += static_cast<char>('0' + pick(10));
        return run;
    };
    const auto piece = [&](bool tabs) {
        std::string text;
        const int blanks = tabs && pick(4) == 0 ? 1 + pick(2) : 0;  // leading blanks
        text += std::string(blanks, ' ');
        if (pick(3) == 0) text += pick(2) ? "-" : "+";
        switch (pick(6)) {
            case 0: text += digits(1 + pick(3)); break;
            case 1: text += digits(1 + pick(20)) + "." + digits(pick(20)); break;
            case 2: text += "." + digits(1 + pick(8)); break;
            case 3: text += digits(1 + pick(4)) + (pick(2) ? "e" : "E") +
                            (pick(2) ? "-" : "") + digits(1 + pick(3)); break;
            case 4: text += digits(1 + pick(400)); break;  // long, maybe beyond the range
            default: text += digits(1 + pick(2)) + "." + digits(1 + pick(6)) + "e+" + digits(1); break;
        }
        // Now and then a form that must not pass.
        static const char* const bad[] = {"inf", "nan", "0x1A", "1e", "", "1 ", "Infinity"};
        if (pick(150) == 0) text = bad[pick(7)];
        return text;
    };
    const krvtest::ScratchDir dir;
    const std::string path = dir.path("generated.txt");
    int passed = 0, failed = 0;
    for (int m = 0; m < 400; ++m) {
        const int n = 1 + pick(8);
        const bool tabs = pick(2);
        const char* lineEnd = pick(2) ? "\r\n" : "\n";
        std::vector<std::string> pieces;
        std::string text;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                pieces.push_back(piece(tabs));
                text += (c ? (tabs ? "\t" : " ") : "") + pieces.back();
            }
            if (r + 1 < n || pick(2)) text += lineEnd;
        }
        if (pick(60) == 0) text[text.find('\n') == std::string::npos ? 0 : text.find('\n')] = '\r';
        writeBytes(path, text);
        const krv::MatrixFileCheck check = krv::checkMatrixFile(path);
        if (!check.valid()) {
            ++failed;
            continue;
        }
        ++passed;
        ASSERT_EQ(krv::countLines(path), n) << text;
        ASSERT_EQ(check.rows, n) << text;
        krv::MatrixNumberStream stream(path, 1 + pick(64));
        for (const std::string& p : pieces) {
            const double expected = strtod_l(p.c_str(), nullptr, cLocale);
            const double got = stream.next();
            ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << '"' << p << "\" in\n" << text;
        }
    }
    EXPECT_GT(passed, 100);  // the generator makes both kinds
    EXPECT_GT(failed, 10);
    freelocale(cLocale);
}

// Any change of the matrix path field calls for a new check at the next
// Save, as Load matrix does; other fields leave the verdict.
TEST_F(FrameTest, EveryChangeOfTheMatrixPathCallsForANewCheck) {
    const krvtest::ScratchDir dir;
    const std::string experiment = dir.fixture("workflow/spmc_experiment.txt");
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a key typed", [&] { workbench_test::type(probe.matrixField(), "x"); }},
        {"a path put in whole, as by a paste", [&] { probe.matrixField()->SetValue("/data/m.txt"); }},
        {"New", [&] { workbench_test::chooseMenu(frame, Menu_File_NewExperiment); }},
        {"Open", [&] {
             dialogs::answerFile(wxPath(experiment));
             workbench_test::chooseMenu(frame, Menu_File_OpenExperiment);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        probe.flags().m_MatrixChecked = true;
        change();
        EXPECT_FALSE(probe.flags().m_MatrixChecked);
    }
    probe.flags().m_MatrixChecked = true;
    workbench_test::type(probe.field(KNEAR), "1");
    EXPECT_TRUE(probe.flags().m_MatrixChecked);
}

const char* const kWildcard = "Plain text (*.txt)|*.txt|All files (*)|*";

TEST_F(FrameTest, LoadMatrixTakesTheChosenFile) {
    const krvtest::ScratchDir dir;
    const wxString path = wxPath(fixture(dir, "tab.txt"));
    probe.flags().m_MatrixChecked = true;
    workbench_test::type(probe.matrixField(), "typed");
    dialogs::answerFile(path);
    workbench_test::click(probe.loadButton());

    ASSERT_EQ(dialogs::shown().size(), 1u);
    const dialogs::Shown& d = dialogs::shown()[0];
    EXPECT_EQ(d.kind, dialogs::Shown::File);
    EXPECT_EQ(d.caption, "Select a file");
    EXPECT_EQ(d.directory, "");
    EXPECT_EQ(d.filename, "");
    EXPECT_EQ(d.wildcard, kWildcard);
    EXPECT_EQ(d.filterIndex, 0);
    EXPECT_EQ(d.style & (wxFD_OPEN | wxFD_SAVE | wxFD_PREVIEW | wxFD_CHANGE_DIR),
              wxFD_OPEN | wxFD_PREVIEW | wxFD_CHANGE_DIR);

    EXPECT_EQ(probe.matrixField()->GetValue(), path);
    EXPECT_FALSE(probe.matrixField()->IsModified());
    EXPECT_TRUE(probe.flags().m_Flag_LoadMatrix);
    EXPECT_FALSE(probe.flags().m_MatrixChecked);
    EXPECT_EQ(probe.matrixExtension(), "txt");
    EXPECT_EQ(wxGetCwd(), wxPath(std::filesystem::canonical(dir.folder()).string()));
    EXPECT_TRUE(dialogs::messages().empty());  // the file is not opened

    // A name without a point: what follows the last point of the whole
    // path, all of it when none of its folders has one either.
    const wxString folder = wxPath(dir.folder());
    dialogs::answerFile(folder);
    workbench_test::click(probe.loadButton());
    EXPECT_EQ(probe.matrixExtension(), folder.AfterLast('.'));
}

TEST_F(FrameTest, CancelledLoadEmptiesTheMatrixField) {
    probe.flags().m_Flag_LoadMatrix = true;
    probe.flags().m_MatrixChecked = true;
    probe.matrixExtension() = "dat";
    workbench_test::type(probe.matrixField(), "/somewhere/m.dat");
    dialogs::answerFileCancel();
    workbench_test::click(probe.loadButton());

    ASSERT_EQ(dialogs::shown().size(), 1u);
    EXPECT_EQ(dialogs::shown()[0].answer, "");
    EXPECT_EQ(probe.matrixField()->GetValue(), "");
    EXPECT_FALSE(probe.matrixField()->IsModified());
    EXPECT_TRUE(probe.flags().m_Flag_LoadMatrix);  // kept
    EXPECT_FALSE(probe.flags().m_MatrixChecked);
    EXPECT_EQ(probe.matrixExtension(), "dat");
}

// A chosen path with a line break would shift the experiment header's lines:
// refused like a cancelled choice, with a box.
TEST_F(FrameTest, LoadMatrixRefusesAPathWithALineBreak) {
    const krvtest::ScratchDir dir;
    for (const std::string& path : {dir.path("line\nbreak.txt"), dir.path("line\rbreak.txt")}) {
        writeBytes(path, "0\n");
        dialogs::reset();
        probe.flags().m_Flag_LoadMatrix = false;
        probe.matrixExtension() = "dat";
        workbench_test::type(probe.matrixField(), "/somewhere/m.dat");
        dialogs::answerFile(wxPath(path));
        workbench_test::click(probe.loadButton());
        std::remove(path.c_str());
        EXPECT_EQ(dialogs::messages(),
                  std::vector<wxString>{"The matrix file's name must not hold a line break (LF or CR).\n"
                                        "Please rename the file or choose another one."});
        EXPECT_EQ(probe.matrixField()->GetValue(), "");
        EXPECT_FALSE(probe.flags().m_Flag_LoadMatrix);
        EXPECT_FALSE(probe.flags().m_MatrixChecked);
        EXPECT_EQ(probe.matrixExtension(), "dat");
    }
}

}  // namespace
