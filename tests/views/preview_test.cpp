// The print previews of both result windows on the screen the test runs on
// (the CTest entries ..._openbox_* give screens of 800 x 600 and 1024 x 768
// under a window manager): each preview opens within the screen's work area
// with its whole page in view.
#include "MirsaDiagram1.h"
#include "MirsaDiagram2.h"
#include "MirsaMakros.h"
#include "support/files.h"
#include "views/support/preview_support.h"
#include "views/support/spmc_gui_support.h"
#include "workbench/support/dialog_script.h"
#include "workbench/support/frame_fixture.h"

#include <gtest/gtest.h>
#include <wx/print.h>

#include <functional>

namespace {

TEST(SmallScreen, PreviewsShowTheWholePage) {
    const krvtest::ScratchDir dir;
    const struct {
        const char* window;
        std::function<wxFrame*()> open;
        int command;
    } cases[] = {
        {"SPMC result window", [&] { return new MirsaDia1Frame(nullptr, dir.fixture("spmc/worked.txt").c_str()); },
         ID_PRINT_PREVIEW_DIAGR1},
        {"tree window", [&] { return new MirsaDia2Frame(nullptr, dir.fixture("tree/tree_a.txt").c_str()); },
         ID_PRINT_PREVIEW_TREE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        dialogs::reset();
        wxFrame* window = c.open();
        window->Show(true);
        EXPECT_TRUE(workbench_test::waitForFirstShow(window));
        workbench_test::chooseMenu(window, c.command);
        EXPECT_TRUE(dialogs::messages().empty());
        if (wxPreviewFrame* preview = preview_test::previewOf(window)) {
            EXPECT_TRUE(workbench_test::waitForFirstShow(preview));
            preview_test::expectWholePage(preview);
            preview->Close(true);  // Destroy() alone skips its close handler: its disabler leaked
        } else {
            ADD_FAILURE() << "no preview";
        }
        window->Destroy();
        spmc_test::deletePending();
    }
}

}  // namespace
