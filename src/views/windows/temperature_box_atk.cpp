#include "temperature_box_atk.h"

#include "temperature_box.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

namespace {

// Three GObject types: the hidden widget that carries the list, the list's
// accessible object, and an item's. GTK makes the list's object when
// assistive software first asks for it, from the widget's class.

struct KrvTemperatureItemsWidget {
    GtkWidget parent;
    TemperatureBox* box;    // null once the box is going
    AtkObject* accessible;  // the list, once GTK has made it
};
struct KrvTemperatureItemsWidgetClass {
    GtkWidgetClass parent;
};

struct KrvTemperatureItems {
    GtkWidgetAccessible parent;
    // Row -> the item's object while someone holds it (each item takes
    // itself out as it goes): an item keeps its identity while it is read,
    // and rows never read cost nothing.
    GHashTable* items;
};
struct KrvTemperatureItemsClass {
    GtkWidgetAccessibleClass parent;
};

struct KrvTemperatureItem {
    AtkObject parent;
    KrvTemperatureItems* list;  // held
    int row;
};
struct KrvTemperatureItemClass {
    AtkObjectClass parent;
};

void krv_temperature_items_selection_init(AtkSelectionIface* iface);
void krv_temperature_item_action_init(AtkActionIface* iface);

G_DEFINE_TYPE_WITH_CODE(KrvTemperatureItems, krv_temperature_items, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_SELECTION, krv_temperature_items_selection_init))
G_DEFINE_TYPE_WITH_CODE(KrvTemperatureItem, krv_temperature_item, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, krv_temperature_item_action_init))
G_DEFINE_TYPE(KrvTemperatureItemsWidget, krv_temperature_items_widget, GTK_TYPE_WIDGET)

KrvTemperatureItemsWidget* itemsWidget(GtkWidget* widget) {
    return G_TYPE_CHECK_INSTANCE_CAST(widget, krv_temperature_items_widget_get_type(), KrvTemperatureItemsWidget);
}
KrvTemperatureItems* itemsOf(gpointer object) {
    return G_TYPE_CHECK_INSTANCE_CAST(object, krv_temperature_items_get_type(), KrvTemperatureItems);
}
KrvTemperatureItem* itemOf(gpointer object) {
    return G_TYPE_CHECK_INSTANCE_CAST(object, krv_temperature_item_get_type(), KrvTemperatureItem);
}

// The box the list reads, or null when its widget or the box is gone.
TemperatureBox* boxOf(KrvTemperatureItems* list) {
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(list));
    return widget ? itemsWidget(widget)->box : nullptr;
}

int rowCount(KrvTemperatureItems* list) {
    const TemperatureBox* box = boxOf(list);
    return box ? static_cast<int>(box->GetCount()) : 0;
}

int chosenRow(KrvTemperatureItems* list) {
    const TemperatureBox* box = boxOf(list);
    return box ? box->GetSelection() : wxNOT_FOUND;
}

// A new reference to row's item, made now if nobody holds it; null past the rows.
AtkObject* refItem(KrvTemperatureItems* list, int row) {
    const TemperatureBox* box = boxOf(list);
    if (!box || row < 0 || row >= static_cast<int>(box->GetCount())) return nullptr;
    if (gpointer held = g_hash_table_lookup(list->items, GINT_TO_POINTER(row))) return ATK_OBJECT(g_object_ref(held));
    KrvTemperatureItem* item = itemOf(g_object_new(krv_temperature_item_get_type(), nullptr));
    item->list = itemsOf(g_object_ref(list));
    item->row = row;
    AtkObject* object = ATK_OBJECT(item);
    atk_object_set_role(object, ATK_ROLE_LIST_ITEM);
    atk_object_set_name(object, box->GetString(static_cast<unsigned>(row)).utf8_str());
    atk_object_set_parent(object, ATK_OBJECT(list));
    g_hash_table_insert(list->items, GINT_TO_POINTER(row), item);
    return object;
}

// The user takes row through assistive software.
gboolean takeRow(KrvTemperatureItems* list, int row) {
    TemperatureBox* box = boxOf(list);
    if (!box || row < 0 || row >= static_cast<int>(box->GetCount())) return FALSE;
    box->Take(row);
    return TRUE;
}

// --- the list

void krv_temperature_items_init(KrvTemperatureItems* list) { list->items = g_hash_table_new(nullptr, nullptr); }

void itemsInitialize(AtkObject* object, gpointer widget) {
    ATK_OBJECT_CLASS(krv_temperature_items_parent_class)->initialize(object, widget);
    atk_object_set_role(object, ATK_ROLE_LIST);
    itemsWidget(GTK_WIDGET(widget))->accessible = object;
}

void itemsFinalize(GObject* object) {
    // Every item holds the list, so none is left.
    g_hash_table_destroy(itemsOf(object)->items);
    G_OBJECT_CLASS(krv_temperature_items_parent_class)->finalize(object);
}

AtkStateSet* itemsStates(AtkObject* object) {
    AtkStateSet* states = ATK_OBJECT_CLASS(krv_temperature_items_parent_class)->ref_state_set(object);
    // Assistive software asks for the items it reads instead of walking
    // them all when the list appears.
    atk_state_set_add_state(states, ATK_STATE_MANAGES_DESCENDANTS);
    const TemperatureBox* box = boxOf(itemsOf(object));
    if (box && box->IsPopupShown()) {
        atk_state_set_add_state(states, ATK_STATE_VISIBLE);
        atk_state_set_add_state(states, ATK_STATE_SHOWING);
    }
    return states;
}

void krv_temperature_items_class_init(KrvTemperatureItemsClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = itemsFinalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->initialize = itemsInitialize;
    atk->get_n_children = [](AtkObject* object) { return rowCount(itemsOf(object)); };
    atk->ref_child = [](AtkObject* object, gint row) { return refItem(itemsOf(object), row); };
    atk->ref_state_set = itemsStates;
}

// The choice is the list's one selected item, as in GTK's combo box.
void krv_temperature_items_selection_init(AtkSelectionIface* iface) {
    iface->add_selection = [](AtkSelection* selection, gint row) { return takeRow(itemsOf(selection), row); };
    iface->ref_selection = [](AtkSelection* selection, gint i) {
        KrvTemperatureItems* list = itemsOf(selection);
        return i == 0 ? refItem(list, chosenRow(list)) : nullptr;
    };
    iface->get_selection_count = [](AtkSelection* selection) {
        return chosenRow(itemsOf(selection)) == wxNOT_FOUND ? 0 : 1;
    };
    iface->is_child_selected = [](AtkSelection* selection, gint row) {
        const int chosen = chosenRow(itemsOf(selection));
        return chosen != wxNOT_FOUND && row == chosen ? TRUE : FALSE;
    };
}

// --- an item

void krv_temperature_item_init(KrvTemperatureItem*) {}

void itemFinalize(GObject* object) {
    KrvTemperatureItem* item = itemOf(object);
    g_hash_table_remove(item->list->items, GINT_TO_POINTER(item->row));
    g_object_unref(item->list);
    G_OBJECT_CLASS(krv_temperature_item_parent_class)->finalize(object);
}

AtkStateSet* itemStates(AtkObject* object) {
    AtkStateSet* states = ATK_OBJECT_CLASS(krv_temperature_item_parent_class)->ref_state_set(object);
    const KrvTemperatureItem* item = itemOf(object);
    if (!boxOf(item->list)) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    AtkStateType always[] = {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_SELECTABLE};
    atk_state_set_add_states(states, always, G_N_ELEMENTS(always));
    if (item->row == chosenRow(item->list)) atk_state_set_add_state(states, ATK_STATE_SELECTED);
    return states;
}

void krv_temperature_item_class_init(KrvTemperatureItemClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = itemFinalize;
    ATK_OBJECT_CLASS(klass)->get_index_in_parent = [](AtkObject* object) { return itemOf(object)->row; };
    ATK_OBJECT_CLASS(klass)->ref_state_set = itemStates;
}

// One action, as a click on the item's row.
void krv_temperature_item_action_init(AtkActionIface* iface) {
    iface->get_n_actions = [](AtkAction*) { return 1; };
    iface->get_name = [](AtkAction*, gint i) { return i == 0 ? "click" : static_cast<const char*>(nullptr); };
    iface->do_action = [](AtkAction* action, gint i) {
        const KrvTemperatureItem* item = itemOf(action);
        return i == 0 ? takeRow(item->list, item->row) : FALSE;
    };
}

// --- the widget: never shown, it only carries the list

void krv_temperature_items_widget_init(KrvTemperatureItemsWidget* widget) {
    gtk_widget_set_has_window(GTK_WIDGET(widget), FALSE);
    gtk_widget_set_no_show_all(GTK_WIDGET(widget), TRUE);
}

void krv_temperature_items_widget_class_init(KrvTemperatureItemsWidgetClass* klass) {
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), krv_temperature_items_get_type());
}

AtkObject* accessibleOf(wxWindow* window) { return gtk_widget_get_accessible(window->GetHandle()); }

}  // namespace

namespace temperature_atk {

GtkWidget* attach(TemperatureBox* box) {
    GtkWidget* widget = GTK_WIDGET(g_object_new(krv_temperature_items_widget_get_type(), nullptr));
    itemsWidget(widget)->box = box;
    gtk_container_add(GTK_CONTAINER(box->GetHandle()), widget);
    atk_object_set_role(accessibleOf(box), ATK_ROLE_COMBO_BOX);
    return widget;
}

void detach(GtkWidget* list) {
    if (list) itemsWidget(list)->box = nullptr;
}

void choiceChanged(GtkWidget* widget, int from, int to) {
    AtkObject* accessible = widget ? itemsWidget(widget)->accessible : nullptr;
    if (!accessible || from == to) return;
    // Only the items someone holds hear of it; the rest are made anew.
    KrvTemperatureItems* list = itemsOf(accessible);
    for (int row : {from, to})
        if (gpointer item = g_hash_table_lookup(list->items, GINT_TO_POINTER(row)))
            atk_object_notify_state_change(ATK_OBJECT(item), ATK_STATE_SELECTED, row == to);
    g_signal_emit_by_name(accessible, "selection-changed");
}

void labelBy(TemperatureBox* box, wxControl* label) {
    AtkObject* boxObject = accessibleOf(box);
    AtkObject* labelObject = accessibleOf(label);
    atk_object_set_name(boxObject, label->GetLabelText().utf8_str());
    atk_object_add_relationship(boxObject, ATK_RELATION_LABELLED_BY, labelObject);
    atk_object_add_relationship(labelObject, ATK_RELATION_LABEL_FOR, boxObject);
}

}  // namespace temperature_atk
