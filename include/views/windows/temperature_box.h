// The temperature box of the SPMC result window: an editable combo box whose
// list is virtual, so that a run of half a million temperatures opens, drops
// down and scrolls at once. GTK's own combo box inserts its items one by one
// into a menu (quadratic), and its list-style popup grows a window taller
// than X allows past about 1400 items.
//
// It behaves as GTK's editable combo box: typing edits the text and drops
// the choice; with the list closed Up and Down step through the items (from
// none: Down the first, Up the last), Page Up and Page Down go to the first
// and the last, Return takes a typed text that reads exactly as an item,
// Alt+Down and F4 open the list; in the list the arrow, page,
// Home and End keys move, Enter or a click chooses, Escape closes. Each choice sets the text
// and sends wxEVT_COMBOBOX with the item's index. Assistive software reads
// the box as a combo box whose children are its text and the list of its
// items, open or closed, and can choose there; the open list is a native
// tree view, whose items read as table cells too.
#pragma once

#include <wx/combo.h>
#include <wx/dataview.h>

#include <functional>
#include <string>

class TemperatureBox;

// The box's items: how many, and the text of each, made whenever it is
// read, so that half a million of them cost no texts held; and, where the
// items know a faster way than making and comparing every text, the first
// item that reads as a text (-1 for none).
struct TemperatureItems {
    unsigned count = 0;
    std::function<std::string(unsigned)> text;
    std::function<long(const std::string&)> find;
};

// The box's popup: one column of the items over a virtual model, without
// copies of the texts.
class TemperatureList : public wxDataViewCtrl, public wxComboPopup {
public:
    explicit TemperatureList(TemperatureBox* box) : m_box(box) {}

    bool Create(wxWindow* parent) override;
    wxWindow* GetControl() override { return this; }
    bool LazyCreate() override { return true; }
    void SetStringValue(const wxString& value) override;
    wxString GetStringValue() const override;
    void OnPopup() override;
    wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) override;
    // Keys in the box while the list is closed.
    void OnComboKeyEvent(wxKeyEvent& event) override;

    // The row shown as selected, or wxNOT_FOUND.
    int selectedRow() const;
    // Row n selected and scrolled into view.
    void showRow(int n);
    // The user takes row n: the list closes and the box chooses it.
    void take(int n);

private:
    void OnActivated(wxDataViewEvent& event);
    // Keys in the open list, and those the box hands on while it is open.
    void OnKey(wxKeyEvent& event);
    int rowHeight() const;

    TemperatureBox* m_box;
    int m_taken = wxNOT_FOUND;
};

class TemperatureBox : public wxComboCtrl {
public:
    // items: the texts the list shows, first item first.
    TemperatureBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                   TemperatureItems items);
    // The list and its model go first: the model reads the items in place.
    ~TemperatureBox() override;

    unsigned GetCount() const { return m_items.count; }
    wxString GetString(unsigned n) const { return wxString::FromUTF8(m_items.text(n)); }
    wxArrayString GetStrings() const;
    // The text's selection stays reachable beside the item's.
    using wxComboCtrl::GetSelection;
    using wxComboCtrl::SetSelection;
    // The chosen item while the text reads as that item, else wxNOT_FOUND.
    int GetSelection() const { return m_selection; }
    // Shows item n (wxNOT_FOUND: none) as a program does: no event.
    void SetSelection(int n);
    // The first item that reads exactly as text, or wxNOT_FOUND.
    int FindString(const wxString& text) const;
    // Item n as a user chooses it: text, selection, then wxEVT_COMBOBOX.
    void Choose(int n);
    // The chosen item; without one, the first item that the text reads as
    // exactly, chosen now as by Choose. wxNOT_FOUND when the text reads as none.
    int ChooseTyped();
    // Item n as a user takes it from the list: the list closes, then Choose.
    void Take(int n);
    // Assistive software names the box by the label's text.
    void SetAccessibleLabel(wxControl* label);

    // The list of the popup, once it has been built (it is built on first use).
    TemperatureList* list() const { return m_list; }

private:
    void OnText(wxCommandEvent& event);
    // The chosen item, told to assistive software.
    void setChosen(int n);

    TemperatureItems m_items;
    int m_selection = wxNOT_FOUND;
    TemperatureList* m_list = nullptr;
    GtkWidget* m_accessibleItems = nullptr;

    friend class TemperatureList;
};
