/*
 * Checks that a TrueType file registered under a face name makes that name resolve to the file's
 * own family. This holds for direct lookups and for a Picture whose font name was set earlier. The
 * mapping ends once the registration is gone, and a file that cannot be read is not registered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/draw/Fonts.h"
#include "platform/draw/Picture.h"
#include "tests/support/Fakes.h"

namespace {

namespace fs = std::filesystem;
using namespace kelvo::platform;

// Takes the first .ttf found under the system fonts folder; any error while walking ends the
// search and gives no file.
std::optional<fs::path> anyTrueTypeFile() {
    std::error_code ec;
    for (fs::recursive_directory_iterator it("/usr/share/fonts", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".ttf") return it->path();
    return std::nullopt;
}

TEST(Fonts, FaceNameReachesTheRegisteredFileUntilItIsRemoved) {
    ensureApplication();
    const auto source = anyTrueTypeFile();
    if (!source) GTEST_SKIP() << "no TrueType file on this machine";
    // Any readable TrueType file serves; it is copied to a fixed name in the temporary folder and
    // deleted at the end.
    const fs::path file = fs::temp_directory_path() / "ENDLESS.TTF";
    fs::copy_file(*source, file, fs::copy_options::overwrite_existing);

    Picture p(10, 10);
    p.setFontName("Ruzodir Face");
    const QString fallback = p.font().family();
    {
        FontRegistration font(file, "Ruzodir Face");
        ASSERT_TRUE(font.loaded());
        const std::string family = fontFamilyFor("RUZODIR face");
        EXPECT_NE(family, "RUZODIR face");
        EXPECT_EQ(fontFamilyFor(family), family);
        EXPECT_EQ(p.font().family().toStdString(), family);  // a picture set before picks it up
    }
    EXPECT_EQ(fontFamilyFor("Ruzodir Face"), "Ruzodir Face");
    EXPECT_EQ(p.font().family(), fallback);
    fs::remove(file);
}

TEST(Fonts, UnreadableFileIsRefused) {
    ensureApplication();
    EXPECT_FALSE(registerFont("/nonexistent/ENDLESS.TTF", "X"));
    EXPECT_EQ(fontFamilyFor("X"), "X");
    unregisterFonts();
}

}  // namespace
