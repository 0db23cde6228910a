/*
 * Checks the folder listing with its optional wildcard, the conversion of NUL-separated
 * description/pattern pairs into Qt name filters, the global dialog service that a test fake can
 * replace, and the mapping of Qt keys to virtual-key codes. Each test builds its own input: a
 * temporary folder, literal strings, or a fake installed and then removed. The dialog test must
 * uninstall its fake before it ends, because the installed service is shared by every caller and
 * the fake is a local.
 */
#include <gtest/gtest.h>

#include <QInputDevice>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "platform/io/FolderListing.h"
#include "platform/io/SystemDialogs.h"
#include "platform/io/VirtualKeys.h"
#include "tests/support/Fakes.h"

using namespace kelvo::platform::io;
namespace fs = std::filesystem;

TEST(FolderListing, ListsRegularVisibleFilesSortedWithoutRegardToCase) {
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    // The names mix case pairs (b.uif and B.uif), a hidden file, another extension, and, on the
    // next line, a folder whose name matches the pattern.
    for (const char* n : {"b.uif", "A.UIF", "B.uif", "c.txt", ".hidden.uif", "a2.uif"}) std::ofstream(root / n) << "x";
    fs::create_directory(root / "folder.uif");

    auto all = listFiles(root.string());
    ASSERT_TRUE(all);
    // The sort ignores case, so a2.uif falls between A.UIF and B.uif. Of the two names that differ
    // only in case, the upper-case one comes first. The hidden file and the folder are left out.
    EXPECT_EQ(*all, (std::vector<std::string>{"A.UIF", "a2.uif", "B.uif", "b.uif", "c.txt"}));
    // The wildcard matches regardless of case, so A.UIF passes *.uif.
    auto uif = listFiles(root.string(), "*.uif");
    ASSERT_TRUE(uif);
    EXPECT_EQ(*uif, (std::vector<std::string>{"A.UIF", "a2.uif", "B.uif", "b.uif"}));
    // A pattern that matches nothing still succeeds, with an empty list rather than a failure.
    auto none = listFiles(root.string(), "*.csf");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    // A folder that does not exist and a path that names a regular file both give an empty result.
    EXPECT_FALSE(listFiles((root / "missing").string()));
    EXPECT_FALSE(listFiles((root / "c.txt").string()));
}

TEST(SystemDialogs, FilterPairsBecomeQtNameFilters) {
    using namespace std::string_literals;
    // Pairs run description, NUL, pattern, NUL; the std::string literal keeps the embedded NULs.
    // *.* becomes *.
    EXPECT_EQ(nameFiltersFromPairs("Cycle Stat File\0*.csf\0All Files\0*.*\0"s),
              (QStringList{"Cycle Stat File (*.csf)", "All Files (*)"}));
    // Patterns split on semicolons are joined with spaces. The empty description after the first
    // pair ends the list, so the pair after it is dropped.
    EXPECT_EQ(nameFiltersFromPairs("Pictures\0*.bmp; *.dib\0\0ignored\0*.x\0"s),
              (QStringList{"Pictures (*.bmp *.dib)"}));
    // A description that names its patterns shows them once.
    EXPECT_EQ(nameFiltersFromPairs("Orbrin Mesh File(*.xqm)\0*.xqm\0"s), QStringList{"Orbrin Mesh File (*.xqm)"});
    // A parenthesised pattern list already in the description is dropped and rebuilt from the
    // pattern field. On the line before, the missing space before the parenthesis is supplied.
    EXPECT_EQ(nameFiltersFromPairs("Pictures (*.bmp;*.dib)\0*.bmp;*.dib\0"s), QStringList{"Pictures (*.bmp *.dib)"});
    EXPECT_EQ(nameFiltersFromPairs("Everything (*.*)\0*.*\0"s), QStringList{"Everything (*)"});
    // Stripping the parentheses would leave no name, so the description is kept whole and the
    // patterns are appended again.
    EXPECT_EQ(nameFiltersFromPairs("(*.x)\0*.x\0"s), QStringList{"(*.x) (*.x)"}) << "nothing left to name it";
    // A description with no pattern after it gives no filter; neither does an empty string.
    EXPECT_EQ(nameFiltersFromPairs("lonely"), QStringList{});
    EXPECT_EQ(nameFiltersFromPairs(""), QStringList{});
}

TEST(SystemDialogs, AnInstalledFakeServesEveryCallerUntilRemoved) {
    FakeSystemDialogs fake;
    // Answers are used in order: the first file request gets the path, and the second is
    // cancelled.
    fake.fileAnswers = {std::string("/x/a.csf"), std::nullopt};
    fake.colorAnswers = {0x00FF8040u};
    setSystemDialogs(&fake);
    EXPECT_EQ(systemDialogs().chooseFile(nullptr, {"A (*.a)"}, "Open", "/start"), "/x/a.csf");
    EXPECT_EQ(systemDialogs().chooseFile(nullptr, {}, "Save", "/start"), std::nullopt);
    // Only one colour answer is queued, so the second request on the next line gets a cancel.
    EXPECT_EQ(systemDialogs().chooseColor(nullptr), 0x00FF8040u);
    EXPECT_EQ(systemDialogs().chooseColor(nullptr), std::nullopt);
    // Each request is recorded with its title and start folder, cancelled ones included.
    ASSERT_EQ(fake.fileRequests.size(), 2u);
    EXPECT_EQ(fake.fileRequests[0].title, "Open");
    EXPECT_EQ(fake.fileRequests[0].startFolder, "/start");
    EXPECT_EQ(fake.colorRequests, 2);
    setSystemDialogs(nullptr);
    // Nothing installed (no program start): headless, every request cancelled.
    EXPECT_EQ(systemDialogs().chooseFile(nullptr, {}, "Open", "/start"), std::nullopt);
    EXPECT_EQ(systemDialogs().chooseColor(nullptr), std::nullopt);
}

TEST(VirtualKeys, MapsQtKeysToVirtualKeyCodes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int code;
    };
    // The keypad modifier is what tells numeric-pad keys apart from the main keyboard.
    const Qt::KeyboardModifiers none = Qt::NoModifier, pad = Qt::KeypadModifier;
    // Shifted symbols map to the key that types them: Exclam gives 49, as Key_1 would, and a
    // shifted Asterisk gives 56, which is 48 + 8, the code of Key_8. Keypad digits get their own
    // run, 96 + digit, while keypad Home keeps 36 and keypad Enter shares 13 with Return. Minus is
    // 189 on the main keyboard but 109 on the pad. Unmapped keys give 0.
    const Case cases[] = {
        {Qt::Key_A, none, 65},          {Qt::Key_Z, Qt::ShiftModifier, 90},
        {Qt::Key_0, none, 48},          {Qt::Key_9, none, 57},
        {Qt::Key_Exclam, Qt::ShiftModifier, 49},
        {Qt::Key_F1, none, 112},        {Qt::Key_F12, none, 123},
        {Qt::Key_Left, none, 37},       {Qt::Key_Up, none, 38},
        {Qt::Key_Right, none, 39},      {Qt::Key_Down, none, 40},
        {Qt::Key_Shift, none, 16},      {Qt::Key_Control, none, 17},
        {Qt::Key_Alt, none, 18},        {Qt::Key_Return, none, 13},
        {Qt::Key_Enter, pad, 13},       {Qt::Key_Escape, none, 27},
        {Qt::Key_Space, none, 32},      {Qt::Key_Backspace, none, 8},
        {Qt::Key_Tab, none, 9},         {Qt::Key_Insert, none, 45},
        {Qt::Key_Delete, none, 46},     {Qt::Key_Home, none, 36},
        {Qt::Key_End, none, 35},        {Qt::Key_PageUp, none, 33},
        {Qt::Key_PageDown, none, 34},   {Qt::Key_NumLock, none, 144},
        {Qt::Key_0, pad, 96},           {Qt::Key_7, pad, 103},
        {Qt::Key_Asterisk, pad, 106},   {Qt::Key_Plus, pad, 107},
        {Qt::Key_Minus, pad, 109},      {Qt::Key_Period, pad, 110},
        {Qt::Key_Slash, pad, 111},      {Qt::Key_Home, pad, 36},
        {Qt::Key_Minus, none, 189},     {Qt::Key_Plus, Qt::ShiftModifier, 187},
        {Qt::Key_Asterisk, Qt::ShiftModifier, 56},
        {Qt::Key_unknown, none, 0},     {Qt::Key_VolumeUp, none, 0},
    };
    // The key is printed in hex so that a failure names the Qt key constant recognisably.
    for (const auto& c : cases) EXPECT_EQ(virtualKeyCode(c.key, c.mods), c.code) << std::hex << c.key;
    // The event gets a keyboard of the test's own: without an application, Qt would make one for
    // it and never free it.
    const QInputDevice keyboard;
    // The native scan code and native virtual key are zero, so the result can only come from the
    // Qt key and modifiers. Keypad 5 gives 96 + 5 = 101, matching the table.
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, 0, 0, 0, {}, false, 1, &keyboard);
    EXPECT_EQ(virtualKeyCode(event), 101);
}
