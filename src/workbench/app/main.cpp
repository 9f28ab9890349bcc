// Process entry: the toolkit's entry point creates MyApp and runs the event loop.
#include "MirsaApp.h"

wxIMPLEMENT_APP(MyApp);
