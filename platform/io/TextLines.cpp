/*
 * Splits text into lines at a CR, an LF or a CRLF, and reads a whole file for splitting. A file is
 * refused before reading when it is too large, and its bytes pass through the Ansi conversion
 * before they are split.
 */
#include "platform/io/TextLines.h"

#include <QFile>
#include <QFileInfo>

#include "platform/io/Ansi.h"

namespace kelvo::platform::io {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // A CR followed directly by an LF is one line end, so the LF is skipped: "a\r\nb" gives
        // "a" and "b", with no empty line between them.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Only a tail without a line end is left here; for "a\n", start ends at 2, which equals the
    // size, so no empty line is added.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::optional<std::vector<std::string>> readLines(const std::string& path) {
    if (path.empty()) return std::nullopt;
    const QString name = QString::fromStdString(path);
    if (!QFileInfo(name).isFile()) return std::nullopt;
    QFile file(name);
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxTextFileBytes) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return splitLines(utf8FromAnsi(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
}

}  // namespace kelvo::platform::io
