#include "temperature_box.h"

#include "temperature_box_atk.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace {

// The items as one text column, each made as it is shown.
class ItemModel : public wxDataViewVirtualListModel {
public:
    explicit ItemModel(const TemperatureItems& items) : wxDataViewVirtualListModel(items.count), m_items(items) {}
    unsigned GetColumnCount() const override { return 1; }
    wxString GetColumnType(unsigned) const override { return "string"; }
    void GetValueByRow(wxVariant& value, unsigned row, unsigned) const override {
        value = wxString::FromUTF8(m_items.text(row));
    }
    bool SetValueByRow(const wxVariant&, unsigned, unsigned) override { return false; }

private:
    const TemperatureItems& m_items;
};

// Where a key moves the choice with the list closed, as GTK's combo box
// moves its active item; `none` when the key is not one of them.
int keyTarget(int key, int selected, int count, int none) {
    switch (key) {
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            return selected == wxNOT_FOUND ? 0 : std::min(selected + 1, count - 1);
        case WXK_UP:
        case WXK_NUMPAD_UP:
            return selected == wxNOT_FOUND ? count - 1 : std::max(selected - 1, 0);
        case WXK_PAGEUP:
        case WXK_NUMPAD_PAGEUP:
            return 0;
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_PAGEDOWN:
            return count - 1;
        default:
            return none;
    }
}

// Where a key moves the highlighted row of the open list, as in GTK's list
// popup; `none` when the key is not one of them.
int listKeyTarget(int key, int row, int count, int page, int none) {
    if (count <= 0) return none;
    switch (key) {
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            return row == wxNOT_FOUND ? 0 : std::min(row + 1, count - 1);
        case WXK_UP:
        case WXK_NUMPAD_UP:
            return row == wxNOT_FOUND ? 0 : std::max(row - 1, 0);
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_PAGEDOWN:
            return row == wxNOT_FOUND ? 0 : std::min(row + page, count - 1);
        case WXK_PAGEUP:
        case WXK_NUMPAD_PAGEUP:
            return row == wxNOT_FOUND ? 0 : std::max(row - page, 0);
        case WXK_HOME:
        case WXK_NUMPAD_HOME:
            return 0;
        case WXK_END:
        case WXK_NUMPAD_END:
            return count - 1;
        default:
            return none;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// TemperatureList

bool TemperatureList::Create(wxWindow* parent) {
    if (!wxDataViewCtrl::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxDV_SINGLE | wxDV_NO_HEADER))
        return false;
    SetFont(m_box->GetFont());  // the list reads as the box does
    auto* model = new ItemModel(m_box->m_items);
    AssociateModel(model);
    model->DecRef();
    // A fixed width keeps GTK's fixed-height mode: no row is ever measured.
    AppendTextColumn(wxEmptyString, 0, wxDATAVIEW_CELL_INERT, m_box->GetSize().x);
    // As in GTK's own list popup: the row under the pointer is selected, and
    // a single click (or Enter) takes it.
    GtkTreeView* view = GTK_TREE_VIEW(GtkGetTreeView());
    gtk_tree_view_set_hover_selection(view, TRUE);
    gtk_tree_view_set_activate_on_single_click(view, TRUE);
    Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &TemperatureList::OnActivated, this);
    Bind(wxEVT_KEY_DOWN, &TemperatureList::OnKey, this);
    m_box->m_list = this;
    return true;
}

int TemperatureList::selectedRow() const {
    const wxDataViewItem item = GetSelection();
    return item.IsOk() ? static_cast<int>(static_cast<const ItemModel*>(GetModel())->GetRow(item)) : wxNOT_FOUND;
}

void TemperatureList::showRow(int n) {
    if (n == wxNOT_FOUND || n >= static_cast<int>(m_box->GetCount())) {
        UnselectAll();
        return;
    }
    const wxDataViewItem item = static_cast<ItemModel*>(GetModel())->GetItem(static_cast<unsigned>(n));
    Select(item);
    EnsureVisible(item);
}

void TemperatureList::SetStringValue(const wxString& value) {
    if (!GetModel()) return;  // built on first use, which shows the box's value then
    const int selected = m_box->GetSelection();
    showRow(selected != wxNOT_FOUND ? selected : m_box->FindString(value));
}

wxString TemperatureList::GetStringValue() const {
    // Closing the list sets the box's text to this: the item taken, or what
    // the box already reads.
    return m_taken != wxNOT_FOUND ? m_box->GetString(static_cast<unsigned>(m_taken)) : m_box->GetValue();
}

void TemperatureList::OnPopup() {
    m_taken = wxNOT_FOUND;
    if (wxDataViewColumn* column = GetColumn(0)) column->SetWidth(GetClientSize().x);
    SetFocus();
}

int TemperatureList::rowHeight() const { return GetCharHeight() + 10; }

wxSize TemperatureList::GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) {
    const int row = rowHeight();
    const int rows = static_cast<int>(std::min<unsigned>(m_box->GetCount(), 1000));
    const int height = std::max(row, std::min({prefHeight > 0 ? prefHeight : 400, maxHeight, rows * row + 4}));
    return wxSize(minWidth, height);
}

void TemperatureList::take(int n) {
    m_taken = n;
    m_box->setChosen(n);
    Dismiss();
    m_taken = wxNOT_FOUND;
    m_box->Choose(n);
}

void TemperatureList::OnActivated(wxDataViewEvent& event) {
    const int row = event.GetItem().IsOk()
                        ? static_cast<int>(static_cast<ItemModel*>(GetModel())->GetRow(event.GetItem()))
                        : selectedRow();
    if (row != wxNOT_FOUND) take(row);
}

void TemperatureList::OnKey(wxKeyEvent& event) {
    // Under a window manager the popup never gets the keyboard: the keys reach
    // the box's text, which hands them on here. So the list moves through its
    // rows itself, wherever the keys come from.
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE || (event.GetModifiers() == wxMOD_ALT && (key == WXK_UP || key == WXK_NUMPAD_UP))) {
        Dismiss();
        return;
    }
    if (event.HasAnyModifiers()) {
        event.Skip();
        return;
    }
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        const int row = selectedRow();
        if (row != wxNOT_FOUND)
            take(row);
        else
            Dismiss();
        return;
    }
    const int none = -2;
    const int page = std::max(1, GetClientSize().y / rowHeight() - 1);
    const int target = listKeyTarget(key, selectedRow(), static_cast<int>(m_box->GetCount()), page, none);
    if (target == none)
        event.Skip();
    else
        showRow(target);
}

void TemperatureList::OnComboKeyEvent(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers()) {
        // A text that reads as no item goes on to the text as before.
        if (m_box->GetSelection() != wxNOT_FOUND || m_box->ChooseTyped() == wxNOT_FOUND) event.Skip();
        return;
    }
    const int count = static_cast<int>(m_box->GetCount());
    const int none = -2;
    const int target = count > 0 ? keyTarget(key, m_box->GetSelection(), count, none) : none;
    if (target == none || event.HasAnyModifiers()) {
        event.Skip();
        return;
    }
    if (target != m_box->GetSelection()) m_box->Choose(target);
}

// ---------------------------------------------------------------------------
// TemperatureBox

TemperatureBox::TemperatureBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                               TemperatureItems items)
    : m_items(std::move(items)) {
    Create(parent, id, value, pos, wxDefaultSize);
    SetPopupControl(new TemperatureList(this));
    m_accessibleItems = temperature_atk::attach(this);
    Bind(wxEVT_TEXT, &TemperatureBox::OnText, this);
    // Wide enough for the first text and the widest item. Digits are alike
    // wide in the toolkit's fonts, so the item of most characters is the
    // widest: measuring it alone keeps this linear. GTK knows its entry's
    // padding only once the box is shown; two characters of slack cover it.
    std::string longest;
    for (unsigned n = 0; n < m_items.count; ++n) {
        std::string text = m_items.text(n);
        if (text.size() > longest.size()) longest = std::move(text);
    }
    int widest = GetTextExtent(value).x;
    if (m_items.count > 0) widest = std::max(widest, GetTextExtent(wxString::FromUTF8(longest)).x);
    SetInitialSize(GetSizeFromTextSize(widest + 2 * GetCharWidth()));
}

TemperatureBox::~TemperatureBox() {
    temperature_atk::detach(m_accessibleItems);
    DestroyPopup();
}

wxArrayString TemperatureBox::GetStrings() const {
    wxArrayString all;
    all.reserve(m_items.count);
    for (unsigned n = 0; n < m_items.count; ++n) all.Add(GetString(n));
    return all;
}

int TemperatureBox::FindString(const wxString& text) const {
    const std::string bytes(text.utf8_str());
    if (m_items.find) {
        const long found = m_items.find(bytes);
        return found >= 0 && found < static_cast<long>(m_items.count) ? static_cast<int>(found) : wxNOT_FOUND;
    }
    for (unsigned n = 0; n < m_items.count; ++n)
        if (m_items.text(n) == bytes) return static_cast<int>(n);
    return wxNOT_FOUND;
}

void TemperatureBox::setChosen(int n) {
    temperature_atk::choiceChanged(m_accessibleItems, m_selection, n);
    m_selection = n;
}

void TemperatureBox::SetSelection(int n) {
    setChosen(n >= 0 && static_cast<unsigned>(n) < m_items.count ? n : wxNOT_FOUND);
    if (m_selection != wxNOT_FOUND) ChangeValue(GetString(static_cast<unsigned>(m_selection)));
    if (m_list) m_list->showRow(m_selection);
}

void TemperatureBox::Choose(int n) {
    SetSelection(n);
    if (m_selection == wxNOT_FOUND) return;
    wxCommandEvent event(wxEVT_COMBOBOX, GetId());
    event.SetEventObject(this);
    event.SetInt(m_selection);
    event.SetString(GetValue());
    ProcessWindowEvent(event);
}

int TemperatureBox::ChooseTyped() {
    if (m_selection == wxNOT_FOUND) {
        const int n = FindString(GetValue());
        if (n != wxNOT_FOUND) Choose(n);
    }
    return m_selection;
}

void TemperatureBox::Take(int n) {
    if (m_list)
        m_list->take(n);
    else
        Choose(n);
}

void TemperatureBox::SetAccessibleLabel(wxControl* label) { temperature_atk::labelBy(this, label); }

void TemperatureBox::OnText(wxCommandEvent& event) {
    // Typing drops the choice, as in GTK's combo box; a text that still reads
    // as the chosen item keeps it.
    if (m_selection != wxNOT_FOUND && GetValue() != GetString(static_cast<unsigned>(m_selection)))
        setChosen(wxNOT_FOUND);
    event.Skip();
}
