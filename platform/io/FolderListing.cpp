#include "platform/io/FolderListing.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace kelvo::platform::io {

std::optional<std::vector<std::string>> listFiles(const std::string& folder, const std::string& wildcard) {
    const QString path = QString::fromStdString(folder);
    const QFileInfo info(path);
    if (folder.empty() || !info.isDir() || !info.isReadable()) return std::nullopt;
    QDir dir(path);
    dir.setFilter(QDir::Files);  // no folders, no hidden files, no system entries
    dir.setNameFilters({QString::fromStdString(wildcard)});
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList names = dir.entryList();
    // A stable order among names equal but for letter case.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    std::vector<std::string> out;
    out.reserve(std::size_t(names.size()));
    for (const QString& n : names) out.push_back(n.toStdString());
    return out;
}

}  // namespace kelvo::platform::io
