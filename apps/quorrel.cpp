// Quorrel, the cycle statistics editor.
#include "editors/frmCycleStat.h"
#include "platform/audio/ProgramScope.h"

int main(int argc, char** argv) { kelvo::platform::runWindowProgram<kelvo::editors::frmCycleStat>(argc, argv, "Quorrel"); }
