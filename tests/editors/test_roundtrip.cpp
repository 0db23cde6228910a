// Opening a file in Quorrel or Haskeln and saving it without an edit writes it back byte for
// byte; a save stores only the boxes the user changed since the record was shown. Tried on every
// shipped file and on files whose reals have more digits than a box shows and whose texts hold
// Windows-1252 characters, leading blanks and no-break spaces.
#include "editors/frmCycleStat.h"
#include "editors/frmUpgMaker.h"
#include "records/CycleInfo.h"
#include "records/DataFiles.h"
#include "records/PlayerInfo.h"
#include "tests/editors/EditorFixture.h"

#include <QDir>
#include <cmath>
#include <cstdlib>

using kelvo::platform::TextBox;

namespace {

// The shipped files of a program-folder subfolder, by extension.
QStringList shipped(const char* subfolder, const char* pattern) {
    const char* game = std::getenv("KELVO_GAME_DIR");
    if (!game) return {};
    QStringList out;
    const QDir dir(QString(game) + "/" + subfolder);
    for (const QString& name : dir.entryList({pattern}, QDir::Files)) out << dir.filePath(name);
    return out;
}

// Texts no box shows as they are stored, and reals with more digits than a box shows.
const char* const kOddName = "  Caf\u00e9\u00a0Noir \u20ac";
const char* const kOddText = " Na\u00efve \u2018quotes\u2019\u00a0and\u00a0more";
const float kFullPrecision = std::nextafter(1.0f, 2.0f);

// The positions where two files differ.
std::vector<int> differences(const QByteArray& a, const QByteArray& b) {
    std::vector<int> out;
    for (int i = 0; i < std::max(a.size(), b.size()); ++i)
        if (i >= a.size() || i >= b.size() || a[i] != b[i]) out.push_back(i);
    return out;
}

class RoundTrip : public kelvo::testing::EditorTest {
protected:
    // Opens `source` in the window through the file dialog and saves it as "copy".
    QByteArray openAndSave(QWidget& window, const QString& source, const std::function<void()>& edit = {}) {
        answerDialog(source.toStdString());
        run(window, "mnuOpen");
        if (edit) edit();
        QFile::remove(QString::fromStdString(copyPath));
        answerDialog(copyPath);
        run(window, "mnuSave");
        return bytesOf(copyPath);
    }
    std::string copyPath = pathOf("copy");
};

TEST_F(RoundTrip, QuorrelWritesBackWhatItOpened) {
    auto odd = std::make_shared<kelvo::records::CCycleInfo>();
    odd->setMeshName(kOddName);
    odd->setMeshDescription(kOddText);
    odd->setMeshFilename("striker.xqm");  // shown without its extension
    odd->setNitroAbility(true);
    odd->setNitroBoost(kFullPrecision);
    odd->setNitroDrop(0.1f);
    odd->setMaximumNitro(123456.789f);
    odd->setPrice(3.14159274f);
    odd->setMaximumSpeed(40);
    ASSERT_TRUE(kelvo::records::CycleStatIO::saveFile(odd, pathOf("odd.csf")));

    QStringList files = shipped("csf", "*.csf");
    ASSERT_GE(files.size(), 4);
    files << QString::fromStdString(pathOf("odd.csf"));
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        kelvo::editors::frmCycleStat window;
        const QByteArray original = bytesOf(file.toStdString());
        copyPath = pathOf("copy.csf");
        EXPECT_EQ(openAndSave(window, file), original);

        // One edited box changes its own field and nothing else.
        const QByteArray edited = openAndSave(window, file, [&] {
            retype(control<TextBox>(window, "txtMaxSpeed"), "41");
        });
        EXPECT_EQ(differences(original, edited), (std::vector<int>{502}));
        EXPECT_EQ(edited[502], 41);
    }
}

TEST_F(RoundTrip, HaskelnWritesBackWhatItOpened) {
    auto odd = std::make_shared<kelvo::records::UpgradeList>();
    for (int i = 0; i < 2; ++i) {
        auto u = std::make_shared<kelvo::records::cUpgradeInfo>();
        u->setName(kOddName);
        u->setDescription(kOddText);
        u->setCost(1000 + i);
        u->setAmount(i ? kFullPrecision : 123456.789f);
        odd->add(u);
    }
    ASSERT_TRUE(kelvo::records::UpgradeInfoIO::saveFile(odd, pathOf("odd.uif")));

    QStringList files = shipped("uif", "*.uif");
    ASSERT_GE(files.size(), 8);
    files << QString::fromStdString(pathOf("odd.uif"));
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        kelvo::editors::frmUpgMaker window;
        window.show();
        const QByteArray original = bytesOf(file.toStdString());
        copyPath = pathOf("copy.uif");
        EXPECT_EQ(openAndSave(window, file), original);

        // The first upgrade's cost, edited, is the only field that changes.
        const QByteArray edited = openAndSave(window, file, [&] {
            retype(control<TextBox>(window, "txtCost"), "77");
        });
        const int cost = int(kelvo::records::UpgradeInfoRecord::kLength + kelvo::records::cUpgradeInfo::kNameWidth +
                             kelvo::records::cUpgradeInfo::kDescriptionWidth);
        const std::vector<int> changed = differences(original, edited);
        ASSERT_FALSE(changed.empty());
        EXPECT_GE(changed.front(), cost);
        EXPECT_LT(changed.back(), cost + 4);
        EXPECT_EQ(edited[cost], 77);
    }
}

}  // namespace
