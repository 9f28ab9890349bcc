// The generator command: writes the 5000-point test matrix; the window is not touched.
#include "MirsaApp.h"
#include "clustering.h"

void MyFrame::OnGenerateMatrix(wxCommandEvent&) {
    GenerateDistMatrix();
}
