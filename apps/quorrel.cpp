// Quorrel, the cycle statistics editor.
#include "editors/EditorProgram.h"
#include "editors/frmCycleStat.h"

int main(int argc, char** argv) { return kelvo::editors::runEditorProgram<kelvo::editors::frmCycleStat>(argc, argv, "Quorrel"); }
