/*
 * Registers font files with Qt's application font database and keeps its own map from every name a
 * file answers to, keyed by collection_detail::foldKey, to the family that Qt reports.
 * fontFamilyFor uses that map to translate a face name. Each successful add or remove bumps a
 * generation counter that callers can compare. FontRegistration ties one file's registration to an
 * object's lifetime.
 */
#include "platform/draw/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>

#include <map>
#include <vector>

#include "platform/Collection.h"

namespace kelvo::platform {
namespace {

struct Registered {
    int id;
    std::vector<std::pair<std::string, std::string>> names;  // folded face name -> family
};

struct Registry {
    std::vector<Registered> files;
    std::map<std::string, std::string> familyOf;  // folded face name -> family
    int generation = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Returns Qt's font id, or -1 when there is no GUI application, when Qt rejects the file, or when
// the file gives no family (it is then removed again).
int add(const std::filesystem::path& file, const std::string& faceName) {
    if (!QGuiApplication::instance()) return -1;  // Qt keeps fonts only with a GUI application
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file.string()));
    if (id < 0) return -1;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        QFontDatabase::removeApplicationFont(id);
        return -1;
    }
    Registry& r = registry();
    Registered entry{id, {}};
    auto map = [&](const std::string& name, const QString& family) {
        const std::string key = collection_detail::foldKey(name);
        r.familyOf[key] = family.toStdString();
        entry.names.emplace_back(key, family.toStdString());
    };
    for (const QString& family : families) map(family.toStdString(), family);
    // Each family maps to itself, and a given face name maps to the first family; a later file
    // overwrites any key it shares with an earlier one.
    if (!faceName.empty()) map(faceName, families.front());
    r.files.push_back(std::move(entry));
    ++r.generation;
    return id;
}

void remove(int id) {
    Registry& r = registry();
    // An unknown id changes nothing, not even the generation.
    for (auto it = r.files.begin(); it != r.files.end(); ++it) {
        if (it->id != id) continue;
        r.files.erase(it);
        // Another file may answer to the same names: rebuild from those left, oldest first.
        r.familyOf.clear();
        for (const Registered& f : r.files)
            for (const auto& [key, family] : f.names) r.familyOf[key] = family;
        if (QGuiApplication::instance()) QFontDatabase::removeApplicationFont(id);
        ++r.generation;
        return;
    }
}

}  // namespace

bool registerFont(const std::filesystem::path& file, const std::string& faceName) { return add(file, faceName) >= 0; }

// Removes the newest file first, and each removal rebuilds the map from the files that are left.
void unregisterFonts() {
    while (!registry().files.empty()) remove(registry().files.back().id);
}

std::string fontFamilyFor(const std::string& faceName) {
    const Registry& r = registry();
    auto it = r.familyOf.find(collection_detail::foldKey(faceName));
    // A name that was never registered passes through unchanged.
    return it == r.familyOf.end() ? faceName : it->second;
}

int fontRegistrationGeneration() { return registry().generation; }

// A failed registration leaves id_ at -1, so the destructor removes nothing.
FontRegistration::FontRegistration(const std::filesystem::path& file, const std::string& faceName)
    : id_(add(file, faceName)) {}

FontRegistration::~FontRegistration() {
    if (id_ >= 0) remove(id_);
}

}  // namespace kelvo::platform
