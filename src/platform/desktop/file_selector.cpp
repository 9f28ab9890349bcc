/*
 * Builds file dialogs whose picture preview only loads regular files. guardFilePreview blocks
 * every handler already attached to the chooser's preview signal and attaches updatePreview in
 * their place. selectFileWithPreview preselects the filter whose pattern mentions the default
 * extension, guards the preview, shows the dialog modally and returns the chosen path or an empty
 * string.
 */
#include "file_selector.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>

#include <gtk/gtk.h>
#include <sys/stat.h>

namespace {

// The toolkit's preview loads whatever the cursor lies on as a picture; a
// FIFO would block that load, and with it the program, for ever. This one
// looks at regular files only, and only at their names before that.
void updatePreview(GtkFileChooser* chooser, gpointer image) {
    gchar* name = gtk_file_chooser_get_preview_filename(chooser);
    GdkPixbuf* picture = nullptr;
    struct stat st;
    // stat only reads metadata and never opens the file, so a FIFO is skipped; symbolic links are
    // followed. Load errors are dropped and leave picture null.
    if (name && stat(name, &st) == 0 && S_ISREG(st.st_mode))
        picture = gdk_pixbuf_new_from_file_at_size(name, 128, 128, nullptr);
    g_free(name);
    // A null picture clears the image, and the preview is then hidden.
    gtk_image_set_from_pixbuf(GTK_IMAGE(image), picture);
    gtk_file_chooser_set_preview_widget_active(chooser, picture != nullptr);
    // The image keeps its own reference, so this one is released.
    if (picture) g_object_unref(picture);
}

}  // namespace

void guardFilePreview(wxFileDialog& dialog) {
    auto* widget = static_cast<GtkWidget*>(dialog.GetHandle());
    GtkWidget* image = widget ? gtk_file_chooser_get_preview_widget(GTK_FILE_CHOOSER(widget)) : nullptr;
    // With no GTK handle or no image as preview widget, the toolkit's preview is left unchanged.
    if (!image || !GTK_IS_IMAGE(image)) return;
    const guint signal = g_signal_lookup("update-preview", GTK_TYPE_FILE_CHOOSER);
    const auto unblocked = GSignalMatchType(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_UNBLOCKED);
    // Each blocked handler no longer matches the unblocked search, so the loop ends when the
    // search returns 0.
    while (const gulong handler = g_signal_handler_find(widget, unblocked, signal, 0, nullptr, nullptr, nullptr))
        g_signal_handler_block(widget, handler);
    // Connected after the blocking, so this handler stays active.
    g_signal_connect(widget, "update-preview", G_CALLBACK(updatePreview), image);
}

wxString selectFileWithPreview(wxWindow* parent, const wxString& title, const wxString& defaultExtension,
                               const wxString& wildcard) {
    wxFileDialog dialog(parent, title, wxEmptyString, wxEmptyString, wildcard,
                        wxFD_OPEN | wxFD_PREVIEW | wxFD_CHANGE_DIR);
    if (!defaultExtension.empty()) {
        wxArrayString descriptions, patterns;
        wxParseCommonDialogsFilter(wildcard, descriptions, patterns);
        for (size_t i = 0; i < patterns.size(); ++i) {
            if (patterns[i].Contains(defaultExtension)) {
                // Index 0 is already the default filter. Contains matches substrings, so "txt"
                // matches "*.txt".
                if (i > 0) dialog.SetFilterIndex(static_cast<int>(i));
                break;
            }
        }
    }
    guardFilePreview(dialog);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}
