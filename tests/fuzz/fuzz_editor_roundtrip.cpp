// Quorrel and Haskeln open the bytes and save them without an edit: the window writes what the
// record files write for what they read, and that written file opens and saves to itself.
#include <QAction>
#include <QFile>

#include "editors/frmCycleStat.h"
#include "editors/frmUpgMaker.h"
#include "platform/io/SystemDialogs.h"
#include "records/DataFiles.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/Fakes.h"

namespace {

QByteArray bytesOf(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens `source` in the window and saves it as `target`, both through the file dialog.
void openAndSave(QWidget& window, kelvo::platform::io::FakeSystemDialogs& dialogs, const std::string& source,
                 const std::string& target) {
    dialogs.fileRequests.clear();
    dialogs.fileAnswers = {source};
    window.findChild<QAction*>("mnuOpen")->trigger();
    QFile::remove(QString::fromStdString(target));
    dialogs.fileAnswers = {target};
    window.findChild<QAction*>("mnuSave")->trigger();
}

template <class Window, class IO>
void roundTrip(const uint8_t* data, size_t size, const char* extension, IO&& recordSave) {
    static kelvo::platform::io::FakeSystemDialogs dialogs;
    kelvo::platform::io::setSystemDialogs(&dialogs);
    static Window* window = [] {
        kelvo::platform::ensureApplication();
        return new Window;  // one window for the whole run, as a user keeps one open
    }();
    const std::string input = kelvo::fuzz::writeInput(std::string("input") + extension, data, size);
    const std::string saved = kelvo::fuzz::writeInput(std::string("saved") + extension, nullptr, 0);
    const std::string expected = kelvo::fuzz::writeInput(std::string("expected") + extension, nullptr, 0);
    if (!recordSave(input, expected)) return;  // the record files refuse it; the window keeps its record
    openAndSave(*window, dialogs, input, saved);
    const QByteArray first = bytesOf(saved);
    kelvo::fuzz::require(first == bytesOf(expected), "the window saves what the record files save");
    openAndSave(*window, dialogs, saved, saved);
    kelvo::fuzz::require(bytesOf(saved) == first, "a saved file opens and saves to itself");
}

}  // namespace

KELVO_FUZZ_TARGET(editor_roundtrip) {
    using namespace kelvo::records;
    if (size < 1) return 0;
    // The first byte chooses the editor.
    if (data[0] & 1) {
        roundTrip<kelvo::editors::frmCycleStat>(data + 1, size - 1, ".csf", [](std::string in, std::string out) {
            const auto cycle = CycleStatIO::OpenFile(in);
            return cycle && CycleStatIO::saveFile(cycle, out);
        });
    } else {
        roundTrip<kelvo::editors::frmUpgMaker>(data + 1, size - 1, ".uif", [](std::string in, std::string out) {
            const auto list = UpgradeInfoIO::OpenFile(in);
            return list && !list->empty() && UpgradeInfoIO::saveFile(list, out);
        });
    }
    return 0;
}
