/*
 * Chooses between the installed dialogs and the headless ones, and implements the headless and
 * fake dialogs plus the conversion of filter strings. systemDialogs returns the installed object
 * when a pointer is set, else a static HeadlessDialogs. The fake answers from its queues in order
 * and records every request.
 */
#include "platform/io/SystemDialogs.h"

namespace kelvo::platform::io {
namespace {

SystemDialogs* installed = nullptr;

// An empty queue answers nothing, like a cancel; a queued nullopt also cancels.
template <typename T>
std::optional<T> takeFront(std::vector<std::optional<T>>& queue) {
    if (queue.empty()) return std::nullopt;
    auto answer = queue.front();
    queue.erase(queue.begin());
    return answer;
}

}  // namespace

std::optional<std::string> HeadlessDialogs::chooseFile(QWidget*, const QStringList&, const std::string&,
                                                       const std::string&, FileDialogMode) {
    return std::nullopt;
}

std::optional<uint32_t> HeadlessDialogs::chooseColor(QWidget*) { return std::nullopt; }

SystemDialogs& systemDialogs() {
    static HeadlessDialogs headless;
    return installed ? *installed : headless;
}

void setSystemDialogs(SystemDialogs* dialogs) { installed = dialogs; }

std::optional<std::string> FakeSystemDialogs::chooseFile(QWidget*, const QStringList& filters,
                                                         const std::string& title, const std::string& startFolder,
                                                         FileDialogMode mode) {
    // The request is logged before answering, so it is recorded even when the queue is empty.
    fileRequests.push_back({filters, title, startFolder, mode});
    return takeFront(fileAnswers);
}

std::optional<uint32_t> FakeSystemDialogs::chooseColor(QWidget*) {
    ++colorRequests;
    return takeFront(colorAnswers);
}

// Splits at each NUL: "All\0*.*\0" gives the parts All and *.*, and so the filter "All (*)". An
// empty element in the middle stops the split, and a trailing NUL adds nothing.
QStringList nameFiltersFromPairs(std::string_view filter) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= filter.size(); ++i) {
        if (i == filter.size() || filter[i] == '\0') {
            if (i > start) parts.push_back(filter.substr(start, i - start));
            else if (i < filter.size()) break;  // a double NUL ends the filter
            start = i + 1;
        }
    }
    QStringList out;
    // Parts are taken in pairs, so an odd last part, a description with no pattern, is dropped.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        QString description = QString::fromStdString(std::string(parts[i])).trimmed();
        QStringList patterns = QString::fromStdString(std::string(parts[i + 1])).split(';', Qt::SkipEmptyParts);
        for (QString& p : patterns) p = p.trimmed();
        // The system shows the description alone; Qt adds the patterns, so a description that
        // names them already would show them twice.
        const QString named = QStringLiteral("(%1)").arg(patterns.join(';'));
        // The size test keeps a description that is nothing but its patterns.
        if (description.endsWith(named) && description.size() > named.size())
            description = description.left(description.size() - named.size()).trimmed();
        for (QString& p : patterns)
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");  // every file, as the system reads it
        out << QStringLiteral("%1 (%2)").arg(description, patterns.join(' '));
    }
    return out;
}

}  // namespace kelvo::platform::io
