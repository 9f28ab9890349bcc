// The program's message box on screen: within a share of the work area, its
// whole text shown, wrapped where a line is too long, scrolled where the text
// is too tall; the text it holds stays the program's.
#include "support/dialog_script.h"
#include "support/files.h"
#include "support/frame_fixture.h"
#include "support/gtk_window.h"

#include "message_box.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/generic/msgdlgg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// What a box showed while it was on screen.
struct Seen {
    // On the screen: the box's client area, without the window manager's
    // decorations, which the toolkit may learn only after the box is built.
    wxRect box;
    wxSize outer;                    // with the decorations as far as known
    wxSize clientBeforeShow;
    wxRect okButton;                 // on the screen
    bool textScrolls = false;        // the text lies in a scrolled pane
    wxRect textArea;                 // on the screen: the label, or the pane that scrolls it
    GtkAllocation label{};           // what GTK gave the label
    std::string labelText;           // the label's text, and what assistive software reads
    std::string accessibleText;
    std::string accessibleName;
    std::string layoutText;          // what the label's layout holds, line by line
    std::vector<std::pair<int, int>> lines;  // byte offset and length of each line
    std::vector<int> lineWidths;     // in pixels
    wxSize layoutSize;
    std::vector<int> plainWidths;    // each line's text laid out on its own, unwrapped
};

std::string fromGtk(gchar* text) {
    std::string s = text ? text : "";
    g_free(text);
    return s;
}

int plainWidth(GtkWidget* label, const std::string& text) {
    PangoLayout* layout = gtk_widget_create_pango_layout(label, text.c_str());
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    g_object_unref(layout);
    return width;
}

Seen look(wxDialog* box) {
    Seen s;
    s.box = wxRect(box->ClientToScreen(wxPoint(0, 0)), box->GetClientSize());
    s.outer = box->GetSize();
    auto* text = dynamic_cast<wxStaticText*>(box->FindWindow("message"));
    auto* ok = box->FindWindow(wxID_OK);
    if (!text || !ok) {
        ADD_FAILURE() << "the box has no label named \"message\" or no OK button";
        return s;
    }
    s.okButton = ok->GetScreenRect();
    s.textScrolls = text->GetParent() != box;
    s.textArea = s.textScrolls ? text->GetParent()->GetScreenRect() : text->GetScreenRect();

    GtkWidget* widget = GTK_WIDGET(text->GetHandle());
    gtk_widget_get_allocation(widget, &s.label);
    s.labelText = gtk_label_get_text(GTK_LABEL(widget));
    AtkObject* accessible = gtk_widget_get_accessible(widget);
    if (ATK_IS_TEXT(accessible)) s.accessibleText = fromGtk(atk_text_get_text(ATK_TEXT(accessible), 0, -1));
    if (const char* name = atk_object_get_name(accessible)) s.accessibleName = name;

    PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(widget));
    s.layoutText = pango_layout_get_text(layout);
    pango_layout_get_pixel_size(layout, &s.layoutSize.x, &s.layoutSize.y);
    for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
        auto* line = static_cast<PangoLayoutLine*>(l->data);
        PangoRectangle logical;
        pango_layout_line_get_pixel_extents(line, nullptr, &logical);
        s.lines.emplace_back(line->start_index, line->length);
        s.lineWidths.push_back(logical.x + logical.width);
        s.plainWidths.push_back(plainWidth(widget, s.layoutText.substr(line->start_index, line->length)));
    }
    return s;
}

bool sameLayout(const Seen& a, const Seen& b) {
    return a.box == b.box && a.outer == b.outer && a.okButton == b.okButton && a.textArea == b.textArea &&
           a.label.width == b.label.width && a.label.height == b.label.height && a.lines == b.lines &&
           a.lineWidths == b.lineWidths;
}

// Shows every message box on screen, without its modal loop, before the
// dialog script shows and answers it, and notes what it showed. Registered
// after the script's hook, it comes first.
class OnScreen : public wxModalDialogHook {
public:
    OnScreen() { Register(); }
    ~OnScreen() override { Unregister(); }
    std::vector<Seen> seen;

protected:
    int Enter(wxDialog* dialog) override {
        // A box that builds itself in its own show comes here again, built.
        if (!dynamic_cast<wxMessageDialogBase*>(dialog) || !dialog->GetHandle()) return wxID_NONE;
        const wxSize before = dialog->GetClientSize();
        dialog->Show();
        wxStopWatch watch;
        while (!workbench_test::gtkMapped(dialog) && watch.Time() < 5000) {
            wxYield();
            wxMilliSleep(10);
        }
        EXPECT_TRUE(workbench_test::gtkMapped(dialog)) << "the box did not appear";
        // A loaded machine lays the box out over several rounds of events:
        // what it shows is what two looks in a row agree on.
        Seen now = look(dialog);
        for (Seen last; watch.Time() < 10000 && !sameLayout(last, now);) {
            last = now;
            workbench_test::settle();
            now = look(dialog);
        }
        seen.push_back(now);
        seen.back().clientBeforeShow = before;
        dialog->Hide();
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

wxRect workArea() { return wxDisplay().GetClientArea(); }

// At most 600 pixels, or 60 % of the work area where that is less.
int widthLimit() { return std::min(600, workArea().width * 60 / 100); }

Seen showOnScreen(const wxString& text) {
    dialogs::reset();
    dialogs::showBoxesOnScreen();
    OnScreen screen;
    showMessage(text);
    EXPECT_EQ(dialogs::messages(), std::vector<wxString>{text}) << "the box's own text changed";
    if (screen.seen.size() != 1) {
        ADD_FAILURE() << screen.seen.size() << " boxes seen";
        return Seen();
    }
    return screen.seen[0];
}

// The text the box holds, the label's and what assistive software reads are
// the program's text, whole; the label's layout holds it all, each line
// within the label; the box lies in the work area with its button.
void expectWholeText(const Seen& s, const wxString& text) {
    const std::string utf8 = text.utf8_string();
    EXPECT_EQ(s.labelText, utf8);
    EXPECT_EQ(s.accessibleText, utf8);
    EXPECT_EQ(s.accessibleName, utf8);
    EXPECT_EQ(s.layoutText, utf8);
    ASSERT_FALSE(s.lines.empty());
    // The lines follow each other without a gap but the line feeds.
    size_t end = 0;
    for (const auto& [start, length] : s.lines) {
        const std::string gap = utf8.substr(end, start - end);
        EXPECT_TRUE(gap.empty() || (end > 0 && gap == "\n")) << "at byte " << end;
        end = start + length;
    }
    EXPECT_EQ(end, utf8.size());
    for (size_t i = 0; i < s.lines.size(); ++i)
        EXPECT_LE(s.lineWidths[i], s.label.width) << "line " << i << " is cut off";
    EXPECT_LE(s.layoutSize.x, s.label.width);
    EXPECT_LE(s.layoutSize.y, s.label.height);

    EXPECT_TRUE(workArea().Contains(s.box)) << s.box.x << "," << s.box.y << " " << s.box.width << "x"
                                            << s.box.height;
    EXPECT_LE(s.outer.y, workArea().height);
    EXPECT_TRUE(s.box.Contains(s.okButton));
    EXPECT_TRUE(s.box.Contains(s.textArea));
}

// What follows each line: a line feed, a blank the line ends with, a '/'
// the line ends with, or nothing at the end of a line whose run was too long.
std::string breaksOf(const Seen& s, const std::string& utf8) {
    std::string breaks;
    for (size_t i = 0; i + 1 < s.lines.size(); ++i) {
        const size_t end = s.lines[i].first + s.lines[i].second;
        if (utf8[end] == '\n')
            breaks += 'n';
        else if (utf8[end - 1] == ' ')
            breaks += 'b';
        else if (utf8[end - 1] == '/')
            breaks += '/';
        else
            breaks += 'r';
    }
    return breaks;
}

struct LongLine {
    const char* name;
    std::string path;    // below the scratch folder
    const char* breaks;  // the kinds of breaks the path may hold
};

class MessageBoxTest : public ::testing::Test {
protected:
    krvtest::ScratchDir scratch;
};

// A long path with a reason after it, as Save, the run and the evaluation
// report: the box keeps to its width and shows the reason.
TEST_F(MessageBoxTest, LongPathWrapsWithinTheWidthAndTheReasonIsShown) {
    std::string folders, noSlash(300, 'x'), blanks;
    for (int i = 1; i <= 14; ++i) folders += "segment_without_blanks_" + std::to_string(i) + "/";
    for (int i = 1; i <= 8; ++i) blanks += "a folder name with blanks " + std::to_string(i) + "/";
    const LongLine cases[] = {
        {"folders", folders + "experiment.txt", "/"},
        {"one run without a slash", noSlash + ".txt", "r/"},
        {"blanks", blanks + "experiment.txt", "b/"},
    };
    for (const LongLine& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = wxString::FromUTF8(scratch.path(c.path));
        ASSERT_GE(path.length(), 300u);
        const wxString text =
            "The experiment file '" + path + "' could not be written (No such file or directory).\n"
            "The run has been stopped.";
        const Seen s = showOnScreen(text);
        expectWholeText(s, text);
        EXPECT_LE(s.box.width, widthLimit());
        EXPECT_FALSE(s.textScrolls);

        // Where the lines break: at blanks, after the path's slashes or,
        // within a run too long for the width, where the width ends; the
        // last line is the second one of the text.
        const std::string utf8 = text.utf8_string();
        const std::string breaks = breaksOf(s, utf8);
        ASSERT_GE(breaks.size(), 3u);
        EXPECT_EQ(std::count(breaks.begin(), breaks.end(), 'n'), 1) << breaks;
        EXPECT_EQ(breaks.back(), 'n') << breaks;
        EXPECT_EQ(breaks.find_first_not_of(std::string("bn") + c.breaks), std::string::npos) << breaks;
        const auto [lastStart, lastLength] = s.lines.back();
        EXPECT_EQ(utf8.substr(lastStart, lastLength), "The run has been stopped.");
        // The reason stands whole on the lines before it.
        std::string reasonLines;
        for (size_t i = s.lines.size() - 3; i + 1 < s.lines.size(); ++i)
            reasonLines += utf8.substr(s.lines[i].first, s.lines[i].second);
        EXPECT_NE(reasonLines.find("(No such file or directory)."), std::string::npos) << reasonLines;
        // A run broken where the width ends shows no hyphen, which would
        // read as part of the path.
        for (size_t i = 0; i < breaks.size(); ++i) {
            if (breaks[i] == 'r') {
                EXPECT_LE(s.lineWidths[i], s.plainWidths[i] + 1) << "line " << i;
            }
        }
    }
}

// The generic box of the toolkit, built as it builds itself for a show.
class GenericBox : public wxGenericMessageDialog {
public:
    explicit GenericBox(const wxString& text)
        : wxGenericMessageDialog(nullptr, text, "Message", wxOK | wxCENTRE | wxICON_INFORMATION) {
        DoCreateMsgdialog();
    }
};

// Texts that fit keep the size of the toolkit's box and their own lines.
TEST_F(MessageBoxTest, ShortTextsLookAsInTheToolkitsBox) {
    const wxString texts[] = {
        "File is not opened",
        "There was a problem printing.\nPerhaps your current printer is not set correctly?",
        "The calculation can take several minutes. \n Press OK",
        "Empty\n\nline & mnemonic_",
    };
    for (const wxString& text : texts) {
        SCOPED_TRACE(text.utf8_string());
        const Seen s = showOnScreen(text);
        expectWholeText(s, text);
        // A window manager's decorations join the size once the toolkit has
        // learnt them, for one box earlier than for another.
        const GenericBox generic(text);
        if (workbench_test::windowManager())
            EXPECT_EQ(s.clientBeforeShow.y, generic.GetClientSize().y);
        else
            EXPECT_EQ(s.clientBeforeShow, generic.GetClientSize());
        EXPECT_EQ(s.lines.size(), size_t(std::count(text.begin(), text.end(), '\n') + 1));
        EXPECT_FALSE(s.textScrolls);
    }
}

// A text too tall for the work area scrolls inside the box, which keeps to
// its width, and whose button stays on the screen: a long list, and a path
// as long as a path can be.
TEST_F(MessageBoxTest, TallTextScrollsAndTheButtonStaysOnScreen) {
    wxString list;
    for (int i = 1; i <= 150; ++i) list << "Problem " << i << " of a long list\n";
    list << "The last line.";
    std::string path = scratch.folder();
    while (path.size() < 4000) path += "/segment_without_blanks";
    const wxString longestPath =
        "The experiment file '" + wxString::FromUTF8(path) + "' could not be written (File name too long).";
    for (const wxString& text : {list, longestPath}) {
        SCOPED_TRACE(text.Left(40).utf8_string());
        const Seen s = showOnScreen(text);
        expectWholeText(s, text);
        EXPECT_TRUE(s.textScrolls);
        EXPECT_LE(s.box.width, widthLimit());
        EXPECT_GT(s.label.height, s.textArea.height);
    }
}

}  // namespace
