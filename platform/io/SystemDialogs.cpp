#include "platform/io/SystemDialogs.h"

#include <QColorDialog>
#include <QFileDialog>

#include "platform/Color.h"

namespace kelvo::platform::io {
namespace {

SystemDialogs* installed = nullptr;

template <typename T>
std::optional<T> takeFront(std::vector<std::optional<T>>& queue) {
    if (queue.empty()) return std::nullopt;
    auto answer = queue.front();
    queue.erase(queue.begin());
    return answer;
}

}  // namespace

SystemDialogs& systemDialogs() {
    static QtSystemDialogs qtDialogs;
    return installed ? *installed : qtDialogs;
}

void setSystemDialogs(SystemDialogs* dialogs) { installed = dialogs; }

std::optional<std::string> QtSystemDialogs::chooseFile(QWidget* owner, const QStringList& filters,
                                                       const std::string& title, const std::string& startFolder,
                                                       FileDialogMode mode) {
    QFileDialog dialog(owner, QString::fromStdString(title), QString::fromStdString(startFolder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(mode == FileDialogMode::save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<uint32_t> QtSystemDialogs::chooseColor(QWidget* owner) {
    QColorDialog dialog(QColor(0, 0, 0), owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // The custom colours start black at every call.
    for (int i = 0; i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, QColor(0, 0, 0));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return fromQColor(dialog.selectedColor());
}

std::optional<std::string> FakeSystemDialogs::chooseFile(QWidget*, const QStringList& filters,
                                                         const std::string& title, const std::string& startFolder,
                                                         FileDialogMode mode) {
    fileRequests.push_back({filters, title, startFolder, mode});
    return takeFront(fileAnswers);
}

std::optional<uint32_t> FakeSystemDialogs::chooseColor(QWidget*) {
    ++colorRequests;
    return takeFront(colorAnswers);
}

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
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        QString description = QString::fromStdString(std::string(parts[i])).trimmed();
        QStringList patterns = QString::fromStdString(std::string(parts[i + 1])).split(';', Qt::SkipEmptyParts);
        for (QString& p : patterns) p = p.trimmed();
        // The system shows the description alone; Qt adds the patterns, so a description that
        // names them already would show them twice.
        const QString named = QStringLiteral("(%1)").arg(patterns.join(';'));
        if (description.endsWith(named) && description.size() > named.size())
            description = description.left(description.size() - named.size()).trimmed();
        for (QString& p : patterns)
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");  // every file, as the system reads it
        out << QStringLiteral("%1 (%2)").arg(description, patterns.join(' '));
    }
    return out;
}

}  // namespace kelvo::platform::io
