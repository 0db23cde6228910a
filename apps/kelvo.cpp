// Kelvo, the game: the 3D menu and the matches, until the player leaves.
#include "game/menu/Driver.h"
#include "platform/audio/ProgramScope.h"

int main(int argc, char** argv) {
    kelvo::platform::ProgramScope program(argc, argv, "Kelvo");
    return kelvo::shell::Main();
}
