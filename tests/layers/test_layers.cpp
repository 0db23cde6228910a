// The layers hold: every `#include "..."` of the programs' sources stays in its own layer or goes
// to one the layer links (CMake's target_link_libraries, followed through), never to a layer that
// links it back, and no files include each other round a circle. A short table says what a layer
// must never reach, through CMake's link graph or through the headers it includes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A layer is a folder, or one program's source where a folder holds programs that link
// different libraries. `links` are the layers its target links directly.
struct Layer {
    // A folder below the source root, or one source file's path; layerOf matches a file by its own
    // path first, then by its immediate parent folder.
    std::string path;
    // findNeverLinked maps a layer to this name, and TheTableFollowsTheCMakeLinks looks for it as
    // a line name in the link graph file.
    std::string target;  // its CMake target
    // Direct links only; LayerMap follows them through to get everything a layer may include.
    std::vector<std::string> links;
};

// An include that crosses the link graph on purpose.
struct AllowedInclude {
    // Compared exactly with the layer of the including file, so a file-level layer such as
    // content/ContactSheet.cpp needs its own row.
    std::string from;    // layer
    // Compared exactly with the include text, as a path from the source root.
    std::string header;  // file included
    std::string reason;
};

// What a layer must never reach: neither through the libraries its target links (followed
// through, Qt's modules included) nor through the headers its files include.
struct Never {
    // Must be a path in the layer table: findNeverLinked looks up its target with at(), which
    // throws for an unknown layer.
    std::string layer;
    std::vector<std::string> layers;     // our layers
    // findNeverLinked drops the first two characters and prefixes "Qt6::", so "QtGui" becomes
    // "Qt6::Gui"; each entry must therefore start with "Qt".
    std::vector<std::string> qtModules;  // e.g. "QtGui": its library Qt6::Gui and its headers
    std::string reason;
};

// Written from the CMakeLists of each folder (Qt and the system libraries left out).
const std::vector<Layer> kLayers = {
    {"platform", "kelvo_platform", {}},
    {"platform/draw", "kelvo_draw", {"platform"}},
    {"platform/io", "kelvo_platform_io", {"platform"}},
    {"platform/forms", "kelvo_forms", {"platform", "platform/io", "platform/draw"}},
    {"platform/audio", "kelvo_platform_audio", {"platform", "platform/forms"}},
    {"platform/window", "kelvo_window", {"platform", "platform/io", "platform/draw"}},
    {"engine3d/shared", "kelvo_shared", {"platform", "platform/draw"}},
    {"engine3d", "kelvo_engine3d", {"engine3d/shared", "platform/draw", "platform"}},
    {"blend", "vornix", {}},
    {"records", "kelvo_records", {"platform", "platform/io"}},
    {"media", "kelvo_media", {"platform", "platform/audio", "engine3d", "platform/draw"}},
    {"game/match", "kelvo_match", {"platform", "records"}},
    {"game/play", "kelvo_play", {"game/match", "engine3d", "media", "platform/window", "platform/forms", "platform"}},
    {"game/shell", "kelvo_shell", {"records", "media", "engine3d", "platform/window", "platform/forms", "platform"}},
    {"game/screens", "kelvo_screens", {"game/shell", "records", "engine3d", "media", "platform/forms", "platform/window", "platform"}},
    {"game/menu", "kelvo_menu", {"game/shell", "game/screens", "platform/window", "game/play"}},
    {"game/menu/shots", "kelvo_menu_shots", {"game/menu"}},
    {"modeler/core", "kelvo_modeler", {"engine3d/shared", "platform/draw", "platform/io", "platform"}},
    {"modeler/ui", "kelvo_modeler_ui", {"modeler/core", "platform/window", "records", "platform/forms"}},
    {"editors", "kelvo_editors", {"platform/forms", "records", "engine3d", "platform/audio"}},
    {"content", "kelvo_content", {"records", "modeler/core", "platform/io"}},
    {"content/ContactSheet.cpp", "kelvo_contact_sheet", {"engine3d", "platform/draw", "platform"}},
    {"apps/kelvo.cpp", "kelvo", {"game/menu"}},
    {"apps/plovane.cpp", "plovane", {"modeler/ui", "platform/audio"}},
    {"apps/quorrel.cpp", "quorrel", {"editors"}},
    {"apps/haskeln.cpp", "haskeln", {"editors"}},
    {"tools/play_screens.cpp", "kelvo_play_screens", {"game/play"}},
    {"tools/plovane_shots.cpp", "kelvo_plovane_shots", {"modeler/ui"}},
};

// An entry excuses one header for one layer. It skips only the link checks in findLayerFaults; the
// circle and never checks still see the include.
const std::vector<AllowedInclude> kAllowed = {
    {"content", "game/match/PowerUps.h", "the power-up table is header only; the generator makes each block's art"},
    {"content/ContactSheet.cpp", "game/match/PowerUps.h", "the power-up table is header only; the sheet shows each block"},
};

const std::vector<Never> kNever = {
    {"game/match",
     {"engine3d", "engine3d/shared", "media", "platform/draw", "platform/window", "platform/forms", "platform/audio"},
     {"QtGui", "QtWidgets"},
     "the match steps without a display"},
    {"records", {"engine3d", "engine3d/shared"}, {}, "records are data; the engine reads them, not the other way"},
    {"game/screens", {"game/match", "game/play"}, {}, "a screen sees the menu only through ScreenHost"},
};

// The folders scanned for sources, and also the first path parts that make an angle-bracket
// include count as ours.
const std::vector<std::string> kSourceRoots = {"platform", "engine3d", "blend",   "records", "media", "game",
                                               "modeler",  "editors",  "content", "apps",    "tools"};

struct Include {
    std::string file;
    int line;
    std::string header;
    // Only our includes are checked against the layers; the others are only looked up for their Qt
    // module.
    bool ours = true;  // false: a system or library header
};

bool isSource(const fs::path& p) {
    const auto ext = p.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".c" || ext == ".hpp";
}

// Every include of the sources below `roots`; ours are `"x/y.h"` and `<x/y.h>` naming one of `roots`.
std::vector<Include> readIncludes(const fs::path& root, const std::vector<std::string>& roots,
                                  std::set<std::string>& files) {
    // Anchored at the line start, so an include written after "//" in a comment is not matched;
    // either delimiter is accepted, and the group captures the name between them.
    static const std::regex includeLine(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
    std::vector<Include> out;
    for (const auto& top : roots) {
        // A root that is absent is skipped rather than failing the iteration.
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file() || !isSource(entry.path())) continue;
            // Relative to the root with forward slashes, so it compares equal to include text such
            // as "low/B.h".
            const std::string file = entry.path().lexically_relative(root).generic_string();
            files.insert(file);
            std::ifstream in(entry.path());
            std::string text;
            std::smatch m;
            for (int n = 1; std::getline(in, text); ++n) {
                if (!std::regex_search(text, m, includeLine)) continue;
                const std::string header = m[1];
                // The character just before the captured name tells the delimiter: `#include
                // "x.h"` gives '"'.
                const bool quoted = text[m.position(1) - 1] == '"';
                const auto slash = header.find('/');
                // An angle include is ours only when its first folder is a root: with roots
                // holding "low", <low/B.h> is ours, while <vector> and <QtCore/QString> are not.
                // Any quoted include is ours, whatever its first part.
                const bool ours = slash != std::string::npos &&
                                  std::find(roots.begin(), roots.end(), header.substr(0, slash)) != roots.end();
                out.push_back({file, n, header, quoted || ours});
            }
        }
    }
    // Sorting by file, then line, makes the order independent of directory iteration; the expected
    // fault lists in the tests depend on it.
    std::sort(out.begin(), out.end(), [](const Include& a, const Include& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return out;
}

class LayerMap {
public:
    // Both passes need the whole table: direct_ is filled first so that the closure can look up
    // the links of any layer, in any order.
    explicit LayerMap(const std::vector<Layer>& layers) {
        for (const auto& l : layers) direct_[l.path] = l.links;
        for (const auto& l : layers) {
            auto& reach = reach_[l.path];
            // A depth-first walk from the direct links gathers every layer reached through any
            // chain of links. A layer is in its own reach only if some chain leads back to it.
            std::vector<std::string> todo = l.links;
            while (!todo.empty()) {
                const auto next = todo.back();
                todo.pop_back();
                // A layer already reached is not expanded again, which ends the walk even if the
                // table has a circle.
                if (!reach.insert(next).second) continue;
                for (const auto& n : direct_[next]) todo.push_back(n);
            }
        }
    }

    // The layer of a file: its own entry if it has one, else its folder's; "" for none.
    std::string layerOf(const std::string& file) const {
        // The file's own entry wins, so content/ContactSheet.cpp is its own layer, not content.
        // Only the immediate parent is tried: a file in a subfolder that has no row of its own
        // gets "", even when a higher folder is in the table.
        if (direct_.count(file)) return file;
        const auto folder = fs::path(file).parent_path().generic_string();
        return direct_.count(folder) ? folder : "";
    }
    // Uses at(), so `from` must be a layer known to the map; it throws std::out_of_range
    // otherwise.
    bool links(const std::string& from, const std::string& to) const { return reach_.at(from).count(to) > 0; }

private:
    std::map<std::string, std::vector<std::string>> direct_;
    std::map<std::string, std::set<std::string>> reach_;
};

// Files that include each other, directly or through others: one line per circle found.
std::vector<std::string> findCircles(const std::map<std::string, std::vector<const Include*>>& graph) {
    std::vector<std::string> out;
    // Files not yet seen read 0 through operator[], so they need no entry beforehand.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    // std::function lets the lambda call itself for each header it reaches.
    std::function<void(const std::string&)> visit = [&](const std::string& file) {
        state[file] = 1;
        path.push_back(file);
        if (auto it = graph.find(file); it != graph.end()) {
            for (const Include* inc : it->second) {
                // A header still on the path (state 1) closes a circle through the current file.
                const int s = state[inc->header];
                if (s == 1) {
                    // Named from its least file, so a circle reads the same from wherever it was met.
                    std::vector<std::string> ring(std::find(path.begin(), path.end(), inc->header), path.end());
                    // Rotating to the least name gives the same text wherever the ring was met:
                    // met as B, C, A it becomes A, B, C and reads "A -> B -> C -> A".
                    std::rotate(ring.begin(), std::min_element(ring.begin(), ring.end()), ring.end());
                    std::string circle = "include circle: ";
                    for (const auto& f : ring) circle += f + " -> ";
                    out.push_back(circle + ring.front());
                } else if (s == 0) {
                    // A finished header (state 2) is skipped: its circles were already reported,
                    // so each one is reported once.
                    visit(inc->header);
                }
            }
        }
        // Leaving the path before marking the file done keeps the path equal to the chain of open
        // calls.
        path.pop_back();
        state[file] = 2;
    };
    // Roots are tried in map order, that is sorted by file, so the reported circles come in a
    // stable order.
    for (const auto& [file, edges] : graph)
        if (state[file] == 0) visit(file);
    return out;
}

// The Qt module a Qt header belongs to ("QtGui" for <QImage> and <QtGui/QImage>), "" for others.
std::string qtModuleOf(const fs::path& qtHeaders, const std::string& header) {
    // A header with a folder starting "Qt" names its module directly: "QtGui/QImage" gives
    // "QtGui".
    if (header.rfind("Qt", 0) == 0 && header.find('/') != std::string::npos) return header.substr(0, header.find('/'));
    // Without a Qt header folder, bare names like <QImage> get no module and so never match a
    // never row.
    if (header.empty() || header[0] != 'Q' || qtHeaders.empty()) return "";
    // The first module folder holding a file of that name wins: <QString> resolves to QtCore and
    // <QImage> to QtGui.
    for (const char* module : {"QtCore", "QtGui", "QtWidgets", "QtMultimedia", "QtTest"})
        if (fs::exists(qtHeaders / module / header)) return module;
    return "";
}

// Each file of a never row's layer, followed through our headers: the first forbidden include
// met names the way it was reached.
void findNeverIncluded(const std::vector<Include>& includes, const std::set<std::string>& files, const LayerMap& map,
                       const std::vector<Never>& never, const fs::path& qtHeaders, std::vector<std::string>& faults) {
    std::map<std::string, std::vector<const Include*>> byFile;
    for (const auto& inc : includes) byFile[inc.file].push_back(&inc);
    for (const auto& rule : never) {
        for (const auto& file : files) {
            // Only the files of the rule's own layer start a walk; the headers they reach are
            // followed whatever their layer.
            if (map.layerOf(file) != rule.layer) continue;
            // Each file reached maps to the file that included it; the starting file maps to "",
            // which ends the way back.
            std::map<std::string, std::string> via{{file, ""}};  // reached file -> the file that included it
            std::vector<std::string> todo{file};
            bool found = false;
            // A depth-first walk that stops at the first forbidden include, so each file yields at
            // most one fault per rule.
            while (!todo.empty() && !found) {
                const auto at = todo.back();
                todo.pop_back();
                for (const Include* inc : byFile[at]) {
                    // Our headers are judged by their layer and all other headers by their Qt
                    // module, so a row's layers and qtModules never mix.
                    const auto layer = inc->ours ? map.layerOf(inc->header) : std::string();
                    const auto module = inc->ours ? std::string() : qtModuleOf(qtHeaders, inc->header);
                    const bool forbidden =
                        inc->ours ? std::count(rule.layers.begin(), rule.layers.end(), layer) > 0
                                  : std::count(rule.qtModules.begin(), rule.qtModules.end(), module) > 0;
                    if (forbidden) {
                        std::string path;
                        // Walks back from the file holding the include to the start, prepending
                        // each step: for low/Far.cpp it gives " through side/Far.h through
                        // side/Draws.h".
                        for (auto f = at; f != file; f = via[f]) path = " through " + f + path;
                        faults.push_back(file + " reaches " + inc->header + path + " (" + inc->file + ":" +
                                         std::to_string(inc->line) + "): " + rule.reason);
                        found = true;
                        break;
                    }
                    // Only existing sources of ours are followed, and each one only once per
                    // starting file. A forbidden header is never followed, because the loop breaks
                    // first.
                    if (inc->ours && files.count(inc->header) && !via.count(inc->header)) {
                        via[inc->header] = at;
                        todo.push_back(inc->header);
                    }
                }
            }
        }
    }
}

// CMake's link graph, "target: library;library" a line, Qt's own links included.
using LinkGraph = std::map<std::string, std::vector<std::string>>;

// Lines without ": " are skipped; a target named on two lines gets both lists joined.
LinkGraph readLinkGraph(std::istream& in) {
    LinkGraph graph;
    for (std::string text; std::getline(in, text);) {
        const auto colon = text.find(": ");
        if (colon == std::string::npos) continue;
        auto& links = graph[text.substr(0, colon)];
        const std::string rest = text.substr(colon + 2);
        for (std::size_t at = 0; at < rest.size();) {
            // When no ';' follows, find returns npos and the piece runs to the end; empty pieces,
            // as in "a;;b", are dropped.
            const auto end = std::min(rest.find(';', at), rest.size());
            if (end > at) links.push_back(rest.substr(at, end - at));
            at = end + 1;
        }
    }
    return graph;
}

// Each never row against the link graph, followed through from the row's target: every
// forbidden library reached, by the shortest way.
std::vector<std::string> findNeverLinked(const LinkGraph& graph, const std::vector<Layer>& layers,
                                         const std::vector<Never>& never) {
    std::map<std::string, std::string> targetOf;
    for (const auto& l : layers) targetOf[l.path] = l.target;
    std::vector<std::string> faults;
    for (const auto& rule : never) {
        // Throws for a row whose layer is not in the table; TheTableNamesOnlyLayersItHolds checks
        // this first.
        const std::string from = targetOf.at(rule.layer);
        std::set<std::string> forbidden;
        for (const auto& l : rule.layers) forbidden.insert(targetOf.at(l));
        // Qt modules are matched by their library name: "QtGui" becomes "Qt6::Gui".
        for (const auto& m : rule.qtModules) forbidden.insert("Qt6::" + m.substr(2));
        std::map<std::string, std::string> via{{from, ""}};
        std::vector<std::string> queue{from};
        // A breadth-first walk, so the first time a library is met it is reached by a shortest
        // chain from the target.
        for (std::size_t next = 0; next < queue.size(); ++next) {
            const auto at = queue[next];
            const auto it = graph.find(at);
            if (it == graph.end()) continue;
            for (const auto& to : it->second) {
                // Each library is entered once, so each forbidden library is reported at most once
                // per row.
                if (via.count(to)) continue;
                via[to] = at;
                queue.push_back(to);
                // Forbidden libraries are queued like any other, so libraries behind them are
                // checked too: in the small-graph test, Qt6::Gui is found through engine.
                if (!forbidden.count(to)) continue;
                std::string way = to;
                // Walks the recorded parents back to the target, whose parent is "", prepending
                // each name.
                for (auto t = at; !t.empty(); t = via[t]) way = t + " -> " + way;
                faults.push_back(rule.layer + " links " + to + " (" + way + "): " + rule.reason);
            }
        }
    }
    return faults;
}

// never and qtHeaders default to empty, which checks only the layers, the links and the circles.
std::vector<std::string> findLayerFaults(const fs::path& root, const std::vector<std::string>& roots,
                                         const std::vector<Layer>& layers,
                                         const std::vector<AllowedInclude>& allowed,
                                         const std::vector<Never>& never = {}, const fs::path& qtHeaders = {}) {
    std::set<std::string> files;
    const auto includes = readIncludes(root, roots, files);
    const LayerMap map(layers);
    std::vector<std::string> faults;
    std::map<std::string, std::vector<const Include*>> graph;
    // Each scanned file must fall in some layer; this is reported once per file, before any
    // include faults.
    for (const auto& file : files)
        if (map.layerOf(file).empty()) faults.push_back(file + ": in no layer of the table");
    for (const auto& inc : includes) {
        if (!inc.ours) continue;
        const std::string where = inc.file + ":" + std::to_string(inc.line) + " includes " + inc.header + ": ";
        // An include of ours must name a scanned file by its exact path from the root.
        if (!files.count(inc.header)) {
            faults.push_back(where + "no source file of the programs");
            continue;
        }
        // Only includes of existing files enter the graph, so circles are searched only among the
        // scanned sources.
        graph[inc.file].push_back(&inc);
        const auto from = map.layerOf(inc.file);
        const auto to = map.layerOf(inc.header);
        // Files in no layer were already reported; includes within one layer are always allowed.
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
    // Per-include faults come first, then circles, then never faults; the expected list in
    // TheCheckNamesEachKindOfFault follows this order.
    for (auto& circle : findCircles(graph)) faults.push_back(std::move(circle));
    findNeverIncluded(includes, files, map, never, qtHeaders, faults);
    return faults;
}

std::string lines(const std::vector<std::string>& all) {
    std::string out;
    for (const auto& s : all) out += s + "\n";
    return out;
}

TEST(Layers, EveryIncludeKeepsToTheLinkedLayersWithoutCircles) {
    // KELVO_QT_HEADERS lets bare Qt names like <QImage> resolve to their module.
    const auto faults =
        findLayerFaults(KELVO_SOURCE_DIR, kSourceRoots, kLayers, kAllowed, kNever, KELVO_QT_HEADERS);
    EXPECT_TRUE(faults.empty()) << lines(faults);
}

TEST(Layers, NoLayerLinksWhatItMustNeverReach) {
    // KELVO_LINK_GRAPH names a file with one "target: library;library" line per target.
    std::ifstream in(KELVO_LINK_GRAPH);
    ASSERT_TRUE(in) << KELVO_LINK_GRAPH;
    const LinkGraph graph = readLinkGraph(in);
    // Without Qt's own links, no Qt module could be reached, so the check below would pass with
    // nothing checked.
    ASSERT_TRUE(graph.count("Qt6::Widgets")) << "the graph holds Qt's own links";
    const auto faults = findNeverLinked(graph, kLayers, kNever);
    EXPECT_TRUE(faults.empty()) << lines(faults);
}

TEST(Layers, TheTableNamesOnlyLayersItHolds) {
    std::set<std::string> names;
    // A duplicate path would make the links of one row overwrite the other's in LayerMap.
    for (const auto& l : kLayers) EXPECT_TRUE(names.insert(l.path).second) << l.path << " twice";
    for (const auto& l : kLayers)
        for (const auto& to : l.links) EXPECT_TRUE(names.count(to)) << l.path << " links unknown " << to;
    // A table with a circle would make two layers each other's lower one.
    const LayerMap map(kLayers);
    // A layer in its own reach means a circle of links.
    for (const auto& l : kLayers) EXPECT_FALSE(map.links(l.path, l.path)) << l.path << " links itself";
    for (const auto& n : kNever) {
        EXPECT_TRUE(names.count(n.layer)) << "never row for unknown " << n.layer;
        for (const auto& to : n.layers) EXPECT_TRUE(names.count(to)) << n.layer << " never reaches unknown " << to;
    }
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
        // Only lines naming a target of the table count; other targets and libraries are ignored.
        if (colon == std::string::npos || !layerOfTarget.count(text.substr(0, colon))) continue;
        auto& links = linked[layerOfTarget[text.substr(0, colon)]];
        std::string rest = text.substr(colon + 2);
        // Each piece between ';' is looked up; Qt and system libraries match no target and are
        // dropped.
        for (std::size_t at = 0; at <= rest.size();) {
            const auto end = std::min(rest.find(';', at), rest.size());
            if (auto it = layerOfTarget.find(rest.substr(at, end - at)); it != layerOfTarget.end()) links.insert(it->second);
            at = end + 1;
        }
    }
    for (const auto& l : kLayers) {
        ASSERT_TRUE(linked.count(l.path)) << l.target << " is no target of the build";
        // A target listing itself adds nothing, so it is removed before comparing.
        linked[l.path].erase(l.path);
        // Compared as sets, so order and repeats in either list don't matter.
        EXPECT_EQ(linked[l.path], std::set<std::string>(l.links.begin(), l.links.end())) << l.path << " (" << l.target << ")";
    }
}

// The check itself, on a small tree holding one of each fault.
TEST(Layers, TheCheckNamesEachKindOfFault) {
    // The process id in the name keeps parallel runs apart; removing first clears a tree left by
    // an earlier run.
    const fs::path root = fs::temp_directory_path() / ("kelvo_layers_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("low/A.h", "#pragma once\n#include \"low/B.h\"\n");
    // Only the second include counts; the commented one does not match the include pattern.
    write("low/B.h", "#pragma once\n// #include \"high/H.h\" in a comment counts not\n#include \"low/C.h\"\n");
    write("low/C.h", "#pragma once\n#include <vector>\n#include \"low/A.h\"\n");
    write("low/Up.cpp", "#include \"high/H.h\"\n");
    // The angle include <low/B.h> counts as ours because low is a root; high links low, so it
    // passes, while side/S.h fails and side/T.h is excused.
    write("high/H.h", "#pragma once\n#include <low/B.h>\n#include \"side/S.h\"\n#include \"side/T.h\"\n");
    write("side/S.h", "#pragma once\n");
    write("side/T.h", "#pragma once\n");
    // stray is a root but has no layer, and low/Gone.h is no file.
    write("stray/X.h", "#include \"low/Gone.h\"\n");
    write("side/Draws.h", "#pragma once\n#include <QString>\n#include <QImage>\n");
    write("side/Far.h", "#pragma once\n#include \"side/Draws.h\"\n");
    // <QtCore/QString> is QtCore, which is not forbidden; side/Far.h is excused for low, so only
    // the never walk finds QImage behind it.
    write("low/Far.cpp", "#include <vector>\n#include <QtCore/QString>\n#include \"side/Far.h\"\n");
    const std::vector<Layer> layers = {{"low", "low", {}}, {"side", "side", {}}, {"high", "high", {"low"}}};
    const std::vector<AllowedInclude> allowed = {{"high", "side/T.h", "header only"},
                                                 {"low", "side/Far.h", "for the never case"}};
    const std::vector<Never> never = {{"low", {"high"}, {"QtGui"}, "no pictures"}};
    const std::vector<std::string> roots = {"low", "high", "side", "stray"};
    const auto faults = findLayerFaults(root, roots, layers, allowed, never, KELVO_QT_HEADERS);
    // The tree is removed before the expectations, so a failing check leaves nothing behind.
    fs::remove_all(root);

    // The never faults follow the sorted files of low: low/Far.cpp comes before low/Up.cpp, and
    // low/A.h, low/B.h and low/C.h reach nothing forbidden.
    const std::vector<std::string> expected = {
        "stray/X.h: in no layer of the table",
        "high/H.h:3 includes side/S.h: high does not link side",
        "low/Up.cpp:1 includes high/H.h: the higher layer high links low",
        "stray/X.h:1 includes low/Gone.h: no source file of the programs",
        "include circle: low/A.h -> low/B.h -> low/C.h -> low/A.h",
        "low/Far.cpp reaches QImage through side/Far.h through side/Draws.h (side/Draws.h:3): no pictures",
        "low/Up.cpp reaches high/H.h (low/Up.cpp:1): no pictures",
    };
    EXPECT_EQ(expected, faults) << lines(faults);
}

// The link side, on a small graph: the shortest way to each forbidden library, Qt's modules by
// their libraries.
TEST(Layers, TheLinkCheckNamesEachWayToAForbiddenLibrary) {
    // In the walk from sim, engine is queued before Qt6::Multimedia, so Qt6::Gui is first reached
    // through engine; screen reaches only data, core and Qt6::Core.
    std::istringstream text(
        "sim: data;sound\n"
        "data: core\n"
        "sound: engine;core;Qt6::Multimedia\n"
        "engine: core;Qt6::Gui\n"
        "core: Qt6::Core\n"
        "Qt6::Multimedia: Qt6::Gui;Qt6::Network\n"
        "Qt6::Gui: Qt6::Core\n"
        "screen: data\n");
    const LinkGraph graph = readLinkGraph(text);
    // Targets equal the layer paths, so the fault text shows the same names.
    const std::vector<Layer> layers = {{"sim", "sim", {}},   {"data", "data", {}},     {"sound", "sound", {}},
                                       {"engine", "engine", {}}, {"core", "core", {}}, {"screen", "screen", {}}};
    const std::vector<Never> never = {{"sim", {"engine"}, {"QtGui"}, "no display"},
                                      {"screen", {"engine"}, {"QtGui"}, "no display"}};
    const std::vector<std::string> expected = {
        "sim links Qt6::Gui (sim -> sound -> engine -> Qt6::Gui): no display",
        "sim links engine (sim -> sound -> engine): no display",
    };
    auto faults = findNeverLinked(graph, layers, never);
    // Faults come in walk order; sorting puts "Qt6::Gui" before "engine", since upper-case letters
    // sort first.
    std::sort(faults.begin(), faults.end());
    EXPECT_EQ(expected, faults) << lines(faults);
}

}  // namespace
