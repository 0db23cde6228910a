// Kelvo, the game: the 3D menu and the matches, until the player leaves.
#include <QGuiApplication>

#include "game/menu/Driver.h"
#include "platform/audio/ProgramScope.h"

int main(int argc, char** argv) {
    kelvo::platform::ProgramScope program(argc, argv, "Kelvo");
    // The entry procedure ends the program, once, through its clean-up. Qt's own quit when the
    // last window closes would close every window behind its back (the menu takes a close as
    // the player leaving) whenever the game is between two windows.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    program.leave(kelvo::shell::Main());
}
