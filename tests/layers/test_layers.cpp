// The layers hold: every `#include "..."` of the programs' sources stays in its own layer or goes
// to one the layer links (CMake's target_link_libraries, followed through), never to a layer that
// links it back, and no files include each other round a circle. A few layers keep some headers
// out altogether (the match: Qt's GUI and the picture).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A layer is a folder, or one program's source where a folder holds programs that link
// different libraries. `links` are the layers its target links directly.
struct Layer {
    std::string path;
    std::string target;  // its CMake target
    std::vector<std::string> links;
};

// An include that crosses the link graph on purpose.
struct AllowedInclude {
    std::string from;    // layer
    std::string header;  // file included
    std::string reason;
};

// What a layer never reaches, directly or through the headers it includes.
struct KeptOut {
    std::string layer;
    std::vector<std::string> qtModules;  // e.g. "QtGui": none of its headers
    std::vector<std::string> headers;    // our headers
    std::string reason;
};

// Written from the CMakeLists of each folder (Qt and the system libraries left out).
const std::vector<Layer> kLayers = {
    {"platform", "kelvo_platform", {}},
    {"platform/io", "kelvo_platform_io", {"platform"}},
    {"platform/audio", "kelvo_platform_audio", {"platform"}},
    {"platform/forms", "kelvo_forms", {"platform"}},
    {"platform/window", "kelvo_window", {"platform", "platform/io"}},
    {"engine3d/shared", "kelvo_shared", {"platform"}},
    {"engine3d", "kelvo_engine3d", {"engine3d/shared", "platform"}},
    {"blend", "vornix", {}},
    {"records", "kelvo_records", {"platform", "platform/io", "platform/window", "engine3d"}},
    {"media", "kelvo_media", {"platform", "platform/audio", "engine3d"}},
    {"game/match", "kelvo_match", {"platform", "records"}},
    {"game/play", "kelvo_play", {"game/match", "engine3d", "media", "platform/window", "platform/forms", "platform"}},
    {"game/shell", "kelvo_shell", {"records", "media", "engine3d", "platform/window", "platform"}},
    {"game/screens", "kelvo_screens", {"game/shell", "records", "engine3d", "media", "platform/forms", "platform/window", "platform"}},
    {"game/menu", "kelvo_menu", {"game/shell", "game/screens", "platform/window", "game/play"}},
    {"game/menu/shots", "kelvo_menu_shots", {"game/menu"}},
    {"modeler/core", "kelvo_modeler", {"engine3d/shared", "platform/io", "platform"}},
    {"modeler/ui", "kelvo_modeler_ui", {"modeler/core", "platform/window", "records", "platform/forms"}},
    {"editors", "kelvo_editors", {"platform/forms", "records", "engine3d", "platform/audio"}},
    {"content", "kelvo_content", {"records", "modeler/core", "platform/io"}},
    {"content/ContactSheet.cpp", "kelvo_contact_sheet", {"engine3d", "platform"}},
    {"apps/kelvo.cpp", "kelvo", {"game/menu"}},
    {"apps/plovane.cpp", "plovane", {"modeler/ui", "platform/audio"}},
    {"apps/quorrel.cpp", "quorrel", {"editors"}},
    {"apps/haskeln.cpp", "haskeln", {"editors"}},
    {"tools/play_screens.cpp", "kelvo_play_screens", {"game/play"}},
    {"tools/plovane_shots.cpp", "kelvo_plovane_shots", {"modeler/ui"}},
};

const std::vector<AllowedInclude> kAllowed = {
    {"content", "game/match/PowerUps.h", "the power-up table is header only; the generator makes each block's art"},
    {"content/ContactSheet.cpp", "game/match/PowerUps.h", "the power-up table is header only; the sheet shows each block"},
};

const std::vector<KeptOut> kKeptOut = {
    {"game/match", {"QtGui", "QtWidgets"}, {"platform/Picture.h"}, "the match steps without a display"},
};

const std::vector<std::string> kSourceRoots = {"platform", "engine3d", "blend",   "records", "media", "game",
                                               "modeler",  "editors",  "content", "apps",    "tools"};

struct Include {
    std::string file;
    int line;
    std::string header;
    bool ours = true;  // false: a system or library header
};

bool isSource(const fs::path& p) {
    const auto ext = p.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".c" || ext == ".hpp";
}

// Every include of the sources below `roots`; ours are `"x/y.h"` and `<x/y.h>` naming one of `roots`.
std::vector<Include> readIncludes(const fs::path& root, const std::vector<std::string>& roots,
                                  std::set<std::string>& files) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
    std::vector<Include> out;
    for (const auto& top : roots) {
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file() || !isSource(entry.path())) continue;
            const std::string file = entry.path().lexically_relative(root).generic_string();
            files.insert(file);
            std::ifstream in(entry.path());
            std::string text;
            std::smatch m;
            for (int n = 1; std::getline(in, text); ++n) {
                if (!std::regex_search(text, m, includeLine)) continue;
                const std::string header = m[1];
                const bool quoted = text[m.position(1) - 1] == '"';
                const auto slash = header.find('/');
                const bool ours = slash != std::string::npos &&
                                  std::find(roots.begin(), roots.end(), header.substr(0, slash)) != roots.end();
                out.push_back({file, n, header, quoted || ours});
            }
        }
    }
    std::sort(out.begin(), out.end(), [](const Include& a, const Include& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return out;
}

class LayerMap {
public:
    explicit LayerMap(const std::vector<Layer>& layers) {
        for (const auto& l : layers) direct_[l.path] = l.links;
        for (const auto& l : layers) {
            auto& reach = reach_[l.path];
            std::vector<std::string> todo = l.links;
            while (!todo.empty()) {
                const auto next = todo.back();
                todo.pop_back();
                if (!reach.insert(next).second) continue;
                for (const auto& n : direct_[next]) todo.push_back(n);
            }
        }
    }

    // The layer of a file: its own entry if it has one, else its folder's; "" for none.
    std::string layerOf(const std::string& file) const {
        if (direct_.count(file)) return file;
        const auto folder = fs::path(file).parent_path().generic_string();
        return direct_.count(folder) ? folder : "";
    }
    bool links(const std::string& from, const std::string& to) const { return reach_.at(from).count(to) > 0; }

private:
    std::map<std::string, std::vector<std::string>> direct_;
    std::map<std::string, std::set<std::string>> reach_;
};

// Files that include each other, directly or through others: one line per circle found.
std::vector<std::string> findCircles(const std::map<std::string, std::vector<const Include*>>& graph) {
    std::vector<std::string> out;
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& file) {
        state[file] = 1;
        path.push_back(file);
        if (auto it = graph.find(file); it != graph.end()) {
            for (const Include* inc : it->second) {
                const int s = state[inc->header];
                if (s == 1) {
                    // Named from its least file, so a circle reads the same from wherever it was met.
                    std::vector<std::string> ring(std::find(path.begin(), path.end(), inc->header), path.end());
                    std::rotate(ring.begin(), std::min_element(ring.begin(), ring.end()), ring.end());
                    std::string circle = "include circle: ";
                    for (const auto& f : ring) circle += f + " -> ";
                    out.push_back(circle + ring.front());
                } else if (s == 0) {
                    visit(inc->header);
                }
            }
        }
        path.pop_back();
        state[file] = 2;
    };
    for (const auto& [file, edges] : graph)
        if (state[file] == 0) visit(file);
    return out;
}

// The Qt module a Qt header belongs to ("QtGui" for <QImage> and <QtGui/QImage>), "" for others.
std::string qtModuleOf(const fs::path& qtHeaders, const std::string& header) {
    if (header.rfind("Qt", 0) == 0 && header.find('/') != std::string::npos) return header.substr(0, header.find('/'));
    if (header.empty() || header[0] != 'Q' || qtHeaders.empty()) return "";
    for (const char* module : {"QtCore", "QtGui", "QtWidgets", "QtMultimedia", "QtTest"})
        if (fs::exists(qtHeaders / module / header)) return module;
    return "";
}

// Each file of a kept-out row's layer, followed through our headers: the first forbidden include
// met names the way it was reached.
void findKeptOut(const std::vector<Include>& includes, const std::set<std::string>& files, const LayerMap& map,
                 const std::vector<KeptOut>& keptOut, const fs::path& qtHeaders, std::vector<std::string>& faults) {
    std::map<std::string, std::vector<const Include*>> byFile;
    for (const auto& inc : includes) byFile[inc.file].push_back(&inc);
    for (const auto& rule : keptOut) {
        for (const auto& file : files) {
            if (map.layerOf(file) != rule.layer) continue;
            std::map<std::string, std::string> via{{file, ""}};  // reached file -> the file that included it
            std::vector<std::string> todo{file};
            bool found = false;
            while (!todo.empty() && !found) {
                const auto at = todo.back();
                todo.pop_back();
                for (const Include* inc : byFile[at]) {
                    const auto module = inc->ours ? std::string() : qtModuleOf(qtHeaders, inc->header);
                    const bool forbidden =
                        inc->ours ? std::count(rule.headers.begin(), rule.headers.end(), inc->header) > 0
                                  : std::count(rule.qtModules.begin(), rule.qtModules.end(), module) > 0;
                    if (forbidden) {
                        std::string path;
                        for (auto f = at; f != file; f = via[f]) path = " through " + f + path;
                        faults.push_back(file + " reaches " + inc->header + path + " (" + inc->file + ":" +
                                         std::to_string(inc->line) + "): " + rule.reason);
                        found = true;
                        break;
                    }
                    if (inc->ours && files.count(inc->header) && !via.count(inc->header)) {
                        via[inc->header] = at;
                        todo.push_back(inc->header);
                    }
                }
            }
        }
    }
}

std::vector<std::string> findLayerFaults(const fs::path& root, const std::vector<std::string>& roots,
                                         const std::vector<Layer>& layers,
                                         const std::vector<AllowedInclude>& allowed,
                                         const std::vector<KeptOut>& keptOut = {}, const fs::path& qtHeaders = {}) {
    std::set<std::string> files;
    const auto includes = readIncludes(root, roots, files);
    const LayerMap map(layers);
    std::vector<std::string> faults;
    std::map<std::string, std::vector<const Include*>> graph;
    for (const auto& file : files)
        if (map.layerOf(file).empty()) faults.push_back(file + ": in no layer of the table");
    for (const auto& inc : includes) {
        if (!inc.ours) continue;
        const std::string where = inc.file + ":" + std::to_string(inc.line) + " includes " + inc.header + ": ";
        if (!files.count(inc.header)) {
            faults.push_back(where + "no source file of the programs");
            continue;
        }
        graph[inc.file].push_back(&inc);
        const auto from = map.layerOf(inc.file);
        const auto to = map.layerOf(inc.header);
        if (from.empty() || to.empty() || from == to) continue;
        const bool excused = std::any_of(allowed.begin(), allowed.end(), [&](const AllowedInclude& a) {
            return a.from == from && a.header == inc.header;
        });
        if (excused) continue;
        if (map.links(to, from))
            faults.push_back(where + "the higher layer " + to + " links " + from);
        else if (!map.links(from, to))
            faults.push_back(where + from + " does not link " + to);
    }
    for (auto& circle : findCircles(graph)) faults.push_back(std::move(circle));
    findKeptOut(includes, files, map, keptOut, qtHeaders, faults);
    return faults;
}

std::string lines(const std::vector<std::string>& all) {
    std::string out;
    for (const auto& s : all) out += s + "\n";
    return out;
}

TEST(Layers, EveryIncludeKeepsToTheLinkedLayersWithoutCircles) {
    const auto faults = findLayerFaults(KELVO_SOURCE_DIR, kSourceRoots, kLayers, kAllowed, kKeptOut, KELVO_QT_HEADERS);
    EXPECT_TRUE(faults.empty()) << lines(faults);
}

TEST(Layers, TheTableNamesOnlyLayersItHolds) {
    std::set<std::string> names;
    for (const auto& l : kLayers) EXPECT_TRUE(names.insert(l.path).second) << l.path << " twice";
    for (const auto& l : kLayers)
        for (const auto& to : l.links) EXPECT_TRUE(names.count(to)) << l.path << " links unknown " << to;
    // A table with a circle would make two layers each other's lower one.
    const LayerMap map(kLayers);
    for (const auto& l : kLayers) EXPECT_FALSE(map.links(l.path, l.path)) << l.path << " links itself";
}

// The table says what CMake links: a link dropped from a CMakeLists can't leave includes allowed.
TEST(Layers, TheTableFollowsTheCMakeLinks) {
    std::map<std::string, std::string> layerOfTarget;
    for (const auto& l : kLayers) layerOfTarget[l.target] = l.path;
    std::map<std::string, std::set<std::string>> linked;  // layer -> layers its target links
    std::ifstream in(KELVO_LINK_GRAPH);
    ASSERT_TRUE(in) << KELVO_LINK_GRAPH;
    for (std::string text; std::getline(in, text);) {
        const auto colon = text.find(": ");
        if (colon == std::string::npos || !layerOfTarget.count(text.substr(0, colon))) continue;
        auto& links = linked[layerOfTarget[text.substr(0, colon)]];
        std::string rest = text.substr(colon + 2);
        for (std::size_t at = 0; at <= rest.size();) {
            const auto end = std::min(rest.find(';', at), rest.size());
            if (auto it = layerOfTarget.find(rest.substr(at, end - at)); it != layerOfTarget.end()) links.insert(it->second);
            at = end + 1;
        }
    }
    for (const auto& l : kLayers) {
        ASSERT_TRUE(linked.count(l.path)) << l.target << " is no target of the build";
        linked[l.path].erase(l.path);
        EXPECT_EQ(linked[l.path], std::set<std::string>(l.links.begin(), l.links.end())) << l.path << " (" << l.target << ")";
    }
}

// The check itself, on a small tree holding one of each fault.
TEST(Layers, TheCheckNamesEachKindOfFault) {
    const fs::path root = fs::temp_directory_path() / ("kelvo_layers_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("low/A.h", "#pragma once\n#include \"low/B.h\"\n");
    write("low/B.h", "#pragma once\n// #include \"high/H.h\" in a comment counts not\n#include \"low/C.h\"\n");
    write("low/C.h", "#pragma once\n#include <vector>\n#include \"low/A.h\"\n");
    write("low/Up.cpp", "#include \"high/H.h\"\n");
    write("high/H.h", "#pragma once\n#include <low/B.h>\n#include \"side/S.h\"\n#include \"side/T.h\"\n");
    write("side/S.h", "#pragma once\n");
    write("side/T.h", "#pragma once\n");
    write("stray/X.h", "#include \"low/Gone.h\"\n");
    write("side/Draws.h", "#pragma once\n#include <QString>\n#include <QImage>\n");
    write("side/Far.h", "#pragma once\n#include \"side/Draws.h\"\n");
    write("low/Far.cpp", "#include <vector>\n#include <QtCore/QString>\n#include \"side/Far.h\"\n");
    const std::vector<Layer> layers = {{"low", "low", {}}, {"side", "side", {}}, {"high", "high", {"low"}}};
    const std::vector<AllowedInclude> allowed = {{"high", "side/T.h", "header only"},
                                                 {"low", "side/Far.h", "for the kept-out case"}};
    const std::vector<KeptOut> keptOut = {{"low", {"QtGui"}, {"side/S.h"}, "no pictures"}};
    const auto faults = findLayerFaults(root, {"low", "high", "side", "stray"}, layers, allowed, keptOut, KELVO_QT_HEADERS);
    fs::remove_all(root);

    const std::vector<std::string> expected = {
        "stray/X.h: in no layer of the table",
        "high/H.h:3 includes side/S.h: high does not link side",
        "low/Up.cpp:1 includes high/H.h: the higher layer high links low",
        "stray/X.h:1 includes low/Gone.h: no source file of the programs",
        "include circle: low/A.h -> low/B.h -> low/C.h -> low/A.h",
        "low/Far.cpp reaches QImage through side/Far.h through side/Draws.h (side/Draws.h:3): no pictures",
        "low/Up.cpp reaches side/S.h through high/H.h (high/H.h:3): no pictures",
    };
    EXPECT_EQ(expected, faults) << lines(faults);
}

}  // namespace
