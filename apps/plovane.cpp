// Plovane, the mesh editor: one main window; the program ends when it closes.
#include "modeler/ui/frmWexa4.h"
#include "platform/audio/ProgramScope.h"

int main(int argc, char** argv) { kelvo::platform::runWindowProgram<kelvo::modeler::frmWexa4>(argc, argv, "Plovane"); }
