// A picture of the workbench's main window as it first opens, for the eye:
//
//   tests/support/with_xvfb.sh build/krv-screenshot window.png
//
// saves it as a PNG (put tests/workbench/support/with_openbox.sh before
// build/krv-screenshot for the window manager's decorations).
#include "MirsaApp.h"
#include "MirsaMakros.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/log.h>

#include <cstdio>

namespace {

class ScreenshotApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// Lets the window appear, get its decorations and paint itself.
void settle(wxWindow* window) {
    for (int i = 0; i < 300 && !window->IsShownOnScreen(); ++i) {
        wxYield();
        wxMilliSleep(10);
    }
    for (int i = 0; i < 50; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: krv-screenshot PICTURE.png\n", stderr);
        return 2;
    }
    const wxString picture(argv[1], *wxConvFileName);
    wxApp::SetInstance(new ScreenshotApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fputs("krv-screenshot: no display\n", stderr);
        return 1;
    }
    wxInitAllImageHandlers();
    delete wxLog::SetActiveTarget(new wxLogStderr);  // no box waits for a click
    auto* frame = new MyFrame(MRS_APP_TITEL);
    frame->Show(true);
    frame->Raise();
    settle(frame);

    // The frame with its decorations, as the screen shows it.
    const wxRect r = frame->GetScreenRect();
    wxBitmap bitmap(r.GetSize());
    {
        wxMemoryDC memory(bitmap);
        wxScreenDC screen;
        memory.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    }
    const bool saved = bitmap.SaveFile(picture, wxBITMAP_TYPE_PNG);
    if (!saved) std::fprintf(stderr, "krv-screenshot: cannot write %s\n", picture.utf8_str().data());

    frame->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return saved ? 0 : 1;
}
