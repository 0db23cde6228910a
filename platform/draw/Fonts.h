#pragma once
// Font files the programs bring along: registered for the process and reachable under the face
// name the programs ask for, which need not be the family name inside the file.
#include <filesystem>
#include <string>

namespace kelvo::platform {

// Loads `file` for this process. Its families become available under their own names and,
// when `faceName` is given, under that name too. False when the file cannot be loaded.
bool registerFont(const std::filesystem::path& file, const std::string& faceName = {});
// Removes every registered font file (at exit).
void unregisterFonts();
// The family to ask Qt for when a program asks for `faceName` (compared ignoring case).
std::string fontFamilyFor(const std::string& faceName);
// Changes whenever the registrations change, so cached fonts can be rebuilt.
int fontRegistrationGeneration();

// Keeps a font registered for its lifetime.
class FontRegistration {
public:
    FontRegistration(const std::filesystem::path& file, const std::string& faceName = {});
    ~FontRegistration();
    FontRegistration(const FontRegistration&) = delete;
    FontRegistration& operator=(const FontRegistration&) = delete;
    bool loaded() const { return id_ >= 0; }

private:
    int id_ = -1;
};

}  // namespace kelvo::platform
