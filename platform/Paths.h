#pragma once
// The program folder (where the binaries and everything they load sit) and the resolution of
// the game's file names ("\mesh\x.xqm", "<program folder>\textures\a.dib") under it.
#include <filesystem>
#include <string>
#include <string_view>

namespace kelvo::platform {

// The program folder: the one set by setProgramFolder, else $KELVO_GAME_DIR, else the folder
// of the running executable.
std::filesystem::path programFolder();
// Overrides the program folder (tests); an empty path restores the default.
void setProgramFolder(std::filesystem::path folder);

// Turns a relative data path ("\Sounds\turn\a.wav", "mesh/x.xqm", "textures\nitrobar2.bmp")
// into a real path under the program folder. Backslashes and slashes both separate; a leading
// separator, empty and "." components are ignored. Each component names the existing entry
// of that exact name, else the one whose name differs only in case; components that do not
// exist are kept as written (so a file about to be created resolves too). A ".." component or
// a drive ("C:") raises error 52 "Bad file name or number": data never leaves the folder.
std::filesystem::path resolveDataPath(std::string_view relative);
// The same under another base folder.
std::filesystem::path resolveUnder(const std::filesystem::path& base, std::string_view relative);

// The one rule by which every reader turns a name the game gives into a real path:
// - a name starting with the program folder ("<folder>\textures\a.dib") resolves the rest
//   under it as resolveDataPath does (any letter case, "\" or "/", ".." raises error 52);
// - any other relative name ("\mesh\x.xqm") is a data path under the program folder;
// - any other absolute name is taken as written (a file the user picked anywhere).
// The folder itself must start the name exactly as programFolder() gives it.
std::filesystem::path resolveProgramPath(std::string_view name);

// Length of the program folder and the separator after it at the start of `name`, or 0 when
// the name does not start with it. Name rules apply only past this point, so an install folder
// with any characters keeps working.
std::size_t programFolderPrefix(std::string_view name);

// A game name as a message shows it to the user: the path resolveProgramPath opens for it,
// whole (from the root) and in the system's own separators, so "<folder>\uif\a.uif" and
// "\mesh\x.xqm" read as the files they are. A name no reader would open (one leaving the
// program folder) is shown as written, its separators made the system's; an empty name stays
// empty. Never raises: it serves error messages.
std::string displayPath(std::string_view name);

}  // namespace kelvo::platform
