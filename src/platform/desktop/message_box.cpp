#include "message_box.h"

#include <wx/artprov.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace {

// How much of the screen's work area a box may take. Below the width limit
// its icon and button still fit.
constexpr int MAX_WIDTH = 600;
constexpr int MAX_WIDTH_PERCENT = 60;
constexpr int MAX_HEIGHT_PERCENT = 80;
// The narrowest text column, in average characters, and the lowest that
// scrolls, in lines.
constexpr int MIN_TEXT_CHARS = 12;
constexpr int MIN_TEXT_LINES = 3;

// The margins of the toolkit's generic box, kept so that short texts look as
// they always did.
constexpr int BORDER = 10;
constexpr int ICON_GAP = 20;

// Lets the label's text wrap: lines break at blanks and, where a run without
// blanks (a path) is too long for the width, inside it, after a '/' where
// one comes. The label itself keeps the whole text, as the program gave it,
// for the program and for assistive software; only its display wraps.
void letWrap(wxStaticText* label) {
    GtkLabel* gtkLabel = GTK_LABEL(label->GetHandle());
    gtk_label_set_line_wrap(gtkLabel, TRUE);
    gtk_label_set_line_wrap_mode(gtkLabel, PANGO_WRAP_WORD_CHAR);
    // A hyphen at a break would read as part of the path.
    PangoAttrList* noHyphens = pango_attr_list_new();
    pango_attr_list_insert(noHyphens, pango_attr_insert_hyphens_new(FALSE));
    gtk_label_set_attributes(gtkLabel, noHyphens);
    pango_attr_list_unref(noHyphens);
}

wxSize pixelSize(PangoLayout* layout) {
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    return {width, height};
}

// A text wider than maxWidth gets the size of its lines wrapped at that
// width, laid out as the label will lay them out; one that fits keeps the
// label's own size.
void fitWidth(wxStaticText* label, int maxWidth) {
    GtkLabel* gtkLabel = GTK_LABEL(label->GetHandle());
    PangoLayout* layout = gtk_widget_create_pango_layout(GTK_WIDGET(gtkLabel), gtk_label_get_text(gtkLabel));
    pango_layout_set_wrap(layout, gtk_label_get_line_wrap_mode(gtkLabel));
    pango_layout_set_attributes(layout, gtk_label_get_attributes(gtkLabel));
    if (pixelSize(layout).x > maxWidth) {
        pango_layout_set_width(layout, maxWidth * PANGO_SCALE);
        label->SetMinSize(pixelSize(layout));
    }
    g_object_unref(layout);
}

// The program's box: the toolkit's generic message box (the native GTK box
// leaves its title bar empty whenever the caption is the toolkit's default
// one, "Message"), whose text wraps within a share of the work area and
// scrolls where even that is too tall. GetMessage() stays the text the
// program gave.
class MessageBox : public wxGenericMessageDialog {
public:
    MessageBox(const wxString& text, const wxString& caption)
        : wxGenericMessageDialog(nullptr, text, caption, wxOK | wxCENTRE | wxICON_INFORMATION) {
        build();
    }
    // The box is built already; the generic one would build itself again.
    int ShowModal() override { return wxDialog::ShowModal(); }

private:
    void build();
};

void MessageBox::build() {
    wxDialog::Create(GetParent(), wxID_ANY, GetCaption(), wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE);
    const wxRect work = (GetParent() ? wxDisplay(GetParent()) : wxDisplay()).GetClientArea();
    const wxSize frame = GetSize() - GetClientSize();

    auto* icon = new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetMessageBoxIcon(GetMessageDialogStyle()));
    wxSizer* buttons = CreateSeparatedButtonSizer(wxOK);
    const int besideText = BORDER + icon->GetBestSize().x + ICON_GAP + BORDER;
    const int textWidth = std::max({std::min(MAX_WIDTH, work.width * MAX_WIDTH_PERCENT / 100) - frame.x - besideText,
                                    buttons->GetMinSize().x + 2 * BORDER - besideText,
                                    MIN_TEXT_CHARS * GetCharWidth()});
    const int maxWidth = frame.x + besideText + textWidth;

    auto* text = new wxStaticText(this, wxID_ANY, wxControl::EscapeMnemonics(GetMessage()), wxDefaultPosition,
                                  wxDefaultSize, 0, "message");
    letWrap(text);
    fitWidth(text, textWidth);

    auto* iconAndText = new wxBoxSizer(wxHORIZONTAL);
    iconAndText->Add(icon, wxSizerFlags().Top().Border(wxRIGHT, ICON_GAP));
    iconAndText->Add(text, wxSizerFlags().Center());
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(iconAndText, wxSizerFlags(1).Border(wxLEFT | wxRIGHT | wxTOP, BORDER));
    top->Add(buttons, wxSizerFlags().Expand().Border(wxALL, BORDER));

    // A text too tall for the work area scrolls, so that the button stays on
    // the screen.
    const int tooTall = top->CalcMin().y + frame.y - work.height * MAX_HEIGHT_PERCENT / 100;
    if (tooTall > 0) {
        const int textHeight = std::max(text->GetEffectiveMinSize().y - tooTall, MIN_TEXT_LINES * GetCharHeight());
        const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
        fitWidth(text, textWidth - scrollBar);
        auto* pane = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
        iconAndText->Detach(text);
        text->Reparent(pane);
        auto* paneSizer = new wxBoxSizer(wxVERTICAL);
        paneSizer->Add(text);
        pane->SetSizer(paneSizer);
        pane->SetScrollRate(0, text->GetCharHeight());
        // GTK would show the scroll bar only under the pointer, and the
        // reader would not see that there is more.
        if (GTK_IS_SCROLLED_WINDOW(pane->GetHandle()))
            gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(pane->GetHandle()), FALSE);
        pane->SetMinSize(wxSize(text->GetEffectiveMinSize().x + scrollBar, textHeight));
        iconAndText->Add(pane, wxSizerFlags().Center());
    }

    SetSizer(top);
    top->SetSizeHints(this);
    top->Fit(this);
    // As the generic box: never much narrower than tall.
    wxSize size = GetSize();
    if (size.x < std::min(size.y * 3 / 2, maxWidth)) {
        size.x = std::min(size.y * 3 / 2, maxWidth);
        SetSize(size);
    }
    Centre(wxBOTH | wxCENTER_FRAME);
}

}  // namespace

void showMessage(const wxString& text, const wxString& caption) {
    MessageBox box(text, caption);
    box.ShowModal();
}
