// The distance-matrix check through the main window (boxes, row count) and
// its file logic at several read sizes; Load matrix with a scripted selector.
#include "support/dialog_script.h"
#include "support/frame_fixture.h"

#include "MatrixCheck.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>

#include <string>

// Owned by Load matrix; the default extension of the next selector.
extern wxString s_matrixPath;

namespace {

using workbench_test::FrameTest;

const char* const kLarge = "This is a large matrix. The check can take a while. Press 'OK'";
const char* const kNotOpened = "File is not opened";

struct MatrixCase {
    const char* file;  // under tests/fixtures/matrix
    bool valid;
    int rows;
};

const MatrixCase kCases[] = {
    {"one_value.txt", true, 1},
    {"blank.txt", true, 2},
    {"blank_final_lf.txt", true, 2},
    {"tab.txt", true, 2},
    {"crlf.txt", true, 2},
    {"lone_cr.txt", true, 2},
    {"number_forms.txt", true, 3},  // -3 1e3 0.5 +7 .5 6. 1E-3 0x1p3 inf
    {"tab_blank_before_number.txt", true, 2},
    {"tab_blank_after_number.txt", false, 2},
    {"tab_first_blank_later.txt", false, 2},
    {"two_blanks.txt", false, 2},
    {"leading_blank.txt", false, 2},
    {"trailing_blank.txt", false, 2},
    {"extra_value_first.txt", false, 2},
    {"extra_value_middle.txt", false, 3},
    {"extra_value_last.txt", false, 3},
    {"empty_line.txt", false, 3},
    {"two_final_line_ends.txt", false, 3},
    {"comma.txt", false, 2},
    {"letters.txt", false, 2},
    {"out_of_range.txt", false, 2},
    {"empty.txt", false, 0},
    {"lines_1000.txt", false, 1000},
    {"lines_1001.txt", false, 1001},
};

std::string fixture(const char* name) { return std::string(KRV_FIXTURES "/matrix/") + name; }

void setMatrixPath(MyFrame* frame, const wxString& path) {
    frame->m_matrix_dialog->ChangeValue(path);
}

TEST_F(FrameTest, CheckMatrixFollowsTheFileRules) {
    for (const MatrixCase& c : kCases) {
        SCOPED_TRACE(c.file);
        dialogs::reset();
        setMatrixPath(frame, fixture(c.file));
        EXPECT_EQ(frame->CheckMatrix(), c.valid);
        EXPECT_EQ(frame->m_NumberOfRows, c.rows);
        const std::vector<wxString> expected =
            c.rows > 1000 ? std::vector<wxString>{kLarge} : std::vector<wxString>{};
        EXPECT_EQ(dialogs::messages(), expected);
    }
}

TEST_F(FrameTest, CheckMatrixReportsAFileThatCannotBeOpened) {
    for (const std::string& path : {fixture("missing.txt"), fixture("")}) {  // missing, folder
        SCOPED_TRACE(path);
        dialogs::reset();
        frame->m_NumberOfRows = 7;
        setMatrixPath(frame, path);
        EXPECT_FALSE(frame->CheckMatrix());
        EXPECT_EQ(frame->m_NumberOfRows, 0);
        ASSERT_EQ(dialogs::shown().size(), 1u);
        EXPECT_EQ(dialogs::shown()[0].message, kNotOpened);
        EXPECT_EQ(dialogs::shown()[0].caption, "Message");
        EXPECT_EQ(dialogs::shown()[0].style & (wxOK | wxCANCEL | wxYES_NO), wxOK);
    }
}

// Line ends, pending CRs and pieces cut by the end of a read chunk must not
// change anything.
TEST(MatrixFileCheck, VerdictDoesNotDependOnTheReadSize) {
    for (const MatrixCase& c : kCases) {
        for (size_t chunk : {1, 2, 3, 5, 64}) {
            SCOPED_TRACE(std::string(c.file) + " chunk " + std::to_string(chunk));
            long counted = -1;
            const krv::MatrixFileCheck r =
                krv::checkMatrixFile(fixture(c.file), [&](long rows) { counted = rows; }, chunk);
            EXPECT_TRUE(r.opened);
            EXPECT_EQ(r.rows, c.rows);
            EXPECT_EQ(counted, c.rows);
            EXPECT_EQ(r.valid, c.valid);
        }
    }
}

const char* const kWildcard = "Plain text (*.txt)|*.txt|All files (*)|*";

TEST_F(FrameTest, LoadMatrixTakesTheChosenFile) {
    const wxString path = fixture("tab.txt");
    frame->m_MatrixChecked = true;
    workbench_test::type(frame->m_matrix_dialog, "typed");
    dialogs::answerFile(path);
    workbench_test::click(frame->m_matrix_button);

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

    EXPECT_EQ(frame->m_matrix_dialog->GetValue(), path);
    EXPECT_FALSE(frame->m_matrix_dialog->IsModified());
    EXPECT_TRUE(frame->m_Flag_LoadMatrix);
    EXPECT_FALSE(frame->m_MatrixChecked);
    EXPECT_EQ(s_matrixPath, "txt");
    EXPECT_EQ(wxGetCwd(), KRV_FIXTURES "/matrix");
    EXPECT_TRUE(dialogs::messages().empty());  // the file is not opened

    // A path without a point is remembered whole.
    dialogs::answerFile(KRV_FIXTURES "/matrix");
    workbench_test::click(frame->m_matrix_button);
    EXPECT_EQ(s_matrixPath, KRV_FIXTURES "/matrix");
}

TEST_F(FrameTest, CancelledLoadEmptiesTheMatrixField) {
    frame->m_Flag_LoadMatrix = true;
    frame->m_MatrixChecked = true;
    s_matrixPath = "dat";
    workbench_test::type(frame->m_matrix_dialog, "/somewhere/m.dat");
    dialogs::answerFileCancel();
    workbench_test::click(frame->m_matrix_button);

    ASSERT_EQ(dialogs::shown().size(), 1u);
    EXPECT_EQ(dialogs::shown()[0].answer, "");
    EXPECT_EQ(frame->m_matrix_dialog->GetValue(), "");
    EXPECT_FALSE(frame->m_matrix_dialog->IsModified());
    EXPECT_TRUE(frame->m_Flag_LoadMatrix);  // kept
    EXPECT_FALSE(frame->m_MatrixChecked);
    EXPECT_EQ(s_matrixPath, "dat");
}

}  // namespace
