// The generator command: writes the 5000-point test matrix; the window is not touched.
#include "MirsaApp.h"
#include "generate_matrix.h"

void MyFrame::OnGenerateMatrix(wxCommandEvent&) {
    GenerateDistMatrix();
}
