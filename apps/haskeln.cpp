// Haskeln, the upgrade editor.
#include "editors/EditorProgram.h"
#include "editors/frmUpgMaker.h"

int main(int argc, char** argv) { return kelvo::editors::runEditorProgram<kelvo::editors::frmUpgMaker>(argc, argv, "Haskeln"); }
