// Plovane, the mesh editor: one main window; the program ends when it closes.
#include "editors/EditorProgram.h"
#include "modeler/ui/frmWexa4.h"

int main(int argc, char** argv) { return kelvo::editors::runEditorProgram<kelvo::modeler::frmWexa4>(argc, argv, "Plovane"); }
