// Haskeln, the upgrade editor.
#include "editors/frmUpgMaker.h"
#include "platform/audio/ProgramScope.h"

// The editor window's type and its title go to the shared window-program runner.
int main(int argc, char** argv) { kelvo::platform::runWindowProgram<kelvo::editors::frmUpgMaker>(argc, argv, "Haskeln"); }
