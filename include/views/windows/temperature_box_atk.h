// The temperature box for assistive software (ATK, through which GTK shows
// its widgets to screen readers). The box's own widget is a plain container,
// whose accessible object only takes the combo-box role and a name; its items
// come as a hidden child widget whose accessible object is a list of their
// texts, readable with the popup closed. The list's items are made only as
// they are asked for, so a long run costs nothing until it is read. Choosing
// there (the list's selection, or an item's action) takes the item as a
// click in the popup does.
#pragma once

#include <wx/defs.h>

class TemperatureBox;
class wxControl;

namespace temperature_atk {

// Gives the box the combo-box role and its list of items; returns the
// list's widget, which lives as long as the box's widget.
GtkWidget* attach(TemperatureBox* box);
// The box is going: its list reads as empty from now on.
void detach(GtkWidget* list);
// The chosen item went from `from` to `to` (either may be wxNOT_FOUND).
void choiceChanged(GtkWidget* list, int from, int to);
// The box is named by the label's text and marked as labelled by it.
void labelBy(TemperatureBox* box, wxControl* label);

}  // namespace temperature_atk
