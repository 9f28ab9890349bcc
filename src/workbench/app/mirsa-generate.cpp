// The generator command: writes the 5000-point test matrix; the window is not touched.
#include "MirsaApp.h"
#include "generate_matrix.h"

#include <iostream>

void MyFrame::OnGenerateMatrix(wxCommandEvent&) {
    // No menu item, tool or button carries the command: a trace line, no box.
    const krv::Failure failure = GenerateDistMatrix();
    if (failure) std::cerr << failure.detail << "\n";
}
