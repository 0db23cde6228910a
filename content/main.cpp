// Writes the game's default content into the given folder (the program folder).
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>

#include "content/Content.h"
#include "platform/io/RecordFile.h"

namespace kelvo::content {

namespace {
std::string g_fontFamily = "Sans";

// The game's font ships as "ENDLESS.TTF"; it is a freely licensed face from the system's font packages.
const char* const kFontSources[] = {
    "/usr/share/fonts/truetype/play/Play-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

void installFont(const OutputFolder& out) {
    const QString target = QString::fromStdString(out.path("ENDLESS.TTF"));
    for (const char* source : kFontSources) {
        if (!QFileInfo::exists(source)) continue;
        QFile::remove(target);
        if (!QFile::copy(source, target)) throw std::runtime_error("cannot write ENDLESS.TTF");
        const int id = QFontDatabase::addApplicationFont(target);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) g_fontFamily = families.first().toStdString();
        // The copy and the system's own file are two faces of one family and style, and which one
        // Qt picks followed the memory layout: the pictures are drawn with the system's faces only.
        QFontDatabase::removeApplicationFont(id);
        return;
    }
    throw std::runtime_error("no font found to ship as ENDLESS.TTF (install fonts-play)");
}
}  // namespace

std::string gameFontFamily() { return g_fontFamily; }

OutputFolder::OutputFolder(std::string root) : root_(std::move(root)) {}

std::string OutputFolder::path(const std::string& relative) const {
    const QString full = QDir(QString::fromStdString(root_)).filePath(QString::fromStdString(relative));
    QDir().mkpath(QFileInfo(full).absolutePath());
    return full.toStdString();
}

void OutputFolder::write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    if (!platform::io::saveAtomically(path(relative), bytes)) throw std::runtime_error("cannot write " + relative);
}

}  // namespace kelvo::content

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        using namespace kelvo::content;
        const OutputFolder out(argv[1]);
        installFont(out);
        makeTexts(out);
        makeRecords(out);
        makeMeshes(out);
        makeSounds(out);
        makePictures(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "content generation failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
