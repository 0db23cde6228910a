// The cycles, the upgrade category models and the logo, built as an author would in the
// mesh editor: closed profiles swept into solids, then coloured face by face.
//
// Cycles face -x with the floor at y = 0 (the game turns and places them per direction);
// about 3 units long so the garage's preview frames them. Faces left at ambient and
// diffuse 0.5 take the rider's colour in the game.
#include <cmath>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/Content.h"
#include "modeler/core/SweepBuilder.h"

namespace kelvo::content {

namespace {

using namespace kelvo::modeler;
using Outline = std::vector<std::array<float, 3>>;
using Solid = std::shared_ptr<Transformed3d>;

constexpr float kPi = 3.14159265f;

// A side profile (x, y) at depth z, swept across by `width` centred on that depth.
Solid slab(const std::vector<std::array<float, 2>>& xy, float z, float width) {
    Outline o;
    for (const auto& p : xy) o.push_back({p[0], p[1], z});
    ExtrusionValues v;
    v.orientation = ExtrudeOrientation::Split;
    v.length = width;
    return buildSweptSolid(o, v);
}

// A regular n-gon of radius r about (cx, cy) in the x-y plane.
std::vector<std::array<float, 2>> ring(int n, float cx, float cy, float r, float phase = 0) {
    std::vector<std::array<float, 2>> pts;
    for (int i = 0; i < n; ++i) {
        const float a = phase + 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

Surface plain(uint32_t colour, float specularK = 0.4f, float specularN = 30) {
    return Surface::fromColors(colour, colour, specularK, specularN);
}

// Marks a solid's two caps (its only faces with more than three corners) for the rider's colour.
void markCaps(Transformed3d& solid) {
    for (const auto& face : solid.getFaces())
        if (face->getIndexCollection().size() > 3) setFaceSurface(*face, Surface{});
}

Solid painted(Solid s, const Surface& body, bool riderCaps) {
    setSurface(*s, body);
    if (riderCaps) markCaps(*s);
    return s;
}

// A wheel: a tread glowing in the rider's colour round a dark hub.
void wheel(SolidList& parts, float cx, float r, float width) {
    Solid tyre = slab(ring(16, cx, r, r), 0, width);
    for (const auto& face : tyre->getFaces())
        setFaceSurface(*face, face->getIndexCollection().size() > 3 ? plain(0x00141414, 0.6f, 60) : Surface{});
    parts.push_back(tyre);
    parts.push_back(painted(slab(ring(10, cx, r, r * 0.6f, 0.3f), 0, width * 1.1f), plain(0x00505050, 0.8f, 70), false));
}

// The shell of a cycle seen from the side. The game decides which way a face looks from its
// first three corners, and a swept solid's caps start at the outline's third point, so every
// outline here has a convex corner there.
struct Shape {
    std::vector<std::array<float, 2>> shell;
    float shellWidth;
    std::vector<std::array<float, 2>> canopy;
    float canopyWidth;
    float frontX, frontR, rearX, rearR, wheelWidth;
};

Shape shapeOf(const std::string& file) {
    if (file == "striker")  // long and low, a small front wheel and a big driving wheel
        return {{{-1.85f, 0.5f}, {-1.45f, 0.36f}, {1.05f, 0.5f}, {1.55f, 0.62f}, {1.4f, 0.92f}, {0.6f, 0.88f},
                 {0.15f, 0.70f}, {-0.55f, 0.72f}, {-1.4f, 0.62f}},
                0.26f,
                {{-0.45f, 0.70f}, {-0.1f, 0.94f}, {0.3f, 0.92f}, {0.35f, 0.72f}},
                0.2f, -1.2f, 0.32f, 1.0f, 0.5f, 0.34f};
    if (file == "inferno")  // a high tail carrying the nozzles
        return {{{-1.55f, 0.55f}, {-1.1f, 0.42f}, {1.1f, 0.42f}, {1.5f, 0.66f}, {1.35f, 1.05f}, {0.55f, 1.0f},
                 {0.05f, 0.76f}, {-0.6f, 0.8f}, {-1.35f, 0.8f}},
                0.32f,
                {{-0.5f, 0.78f}, {-0.15f, 1.04f}, {0.3f, 1.02f}, {0.4f, 0.8f}},
                0.22f, -1.0f, 0.42f, 1.0f, 0.44f, 0.38f};
    if (file == "bulwark")  // tall, wide and square-shouldered
        return {{{-1.6f, 0.6f}, {-1.3f, 0.48f}, {1.3f, 0.48f}, {1.62f, 0.66f}, {1.5f, 1.12f}, {0.55f, 1.12f},
                 {0.2f, 0.9f}, {-0.55f, 0.9f}, {-1.45f, 1.0f}},
                0.5f,
                {{-0.5f, 0.88f}, {-0.25f, 1.2f}, {0.35f, 1.2f}, {0.45f, 0.9f}},
                0.34f, -1.0f, 0.48f, 1.0f, 0.48f, 0.52f};
    // the all-rounder
    return {{{-1.6f, 0.52f}, {-1.2f, 0.42f}, {1.15f, 0.42f}, {1.55f, 0.6f}, {1.35f, 0.92f}, {0.5f, 0.9f},
             {0.05f, 0.72f}, {-0.6f, 0.78f}, {-1.4f, 0.78f}},
            0.3f,
            {{-0.5f, 0.74f}, {-0.15f, 1.0f}, {0.3f, 0.98f}, {0.38f, 0.76f}},
            0.22f, -1.0f, 0.42f, 1.0f, 0.45f, 0.36f};
}

SolidList cycleParts(const CycleSpec& c) {
    const Shape s = shapeOf(c.file);
    SolidList parts;
    wheel(parts, s.frontX, s.frontR, s.wheelWidth);
    wheel(parts, s.rearX, s.rearR, s.wheelWidth);
    parts.push_back(painted(slab(s.shell, 0, s.shellWidth), plain(c.bodyColour, 0.5f, 40), true));
    parts.push_back(painted(slab(s.canopy, 0, s.canopyWidth), plain(0x00100804, 0.9f, 90), false));
    if (c.file == "inferno")  // twin nozzles glowing in the rider's colour all round
        for (float z : {-0.13f, 0.13f})
            parts.push_back(painted(slab({{1.3f, 0.62f}, {1.3f, 0.8f}, {1.72f, 0.78f}, {1.72f, 0.64f}}, z, 0.12f),
                                    Surface{}, false));
    if (c.file == "striker")  // a tail fin
        parts.push_back(painted(slab({{0.9f, 0.88f}, {1.05f, 0.88f}, {1.5f, 1.18f}, {1.35f, 1.18f}}, 0, 0.06f),
                                Surface{}, false));
    return parts;
}

// ---- the logo ----

// Letters on a 0.62 x 1.0 cell with the baseline at y = 0, each built of convex strokes
// so that every cap shows its true side.
std::vector<std::vector<std::array<float, 2>>> letter(char ch) {
    const float t = 0.16f;  // stroke
    switch (ch) {
    case 'K':
        return {{{0, 0}, {t, 0}, {t, 1}, {0, 1}},
                {{t, 0.42f}, {0.44f, 0}, {0.64f, 0}, {t, 0.6f}},
                {{t, 0.44f}, {0.64f, 1}, {0.44f, 1}, {t, 0.62f}}};
    case 'E':
        return {{{0, 0}, {t, 0}, {t, 1}, {0, 1}},
                {{t, 0}, {0.58f, 0}, {0.58f, t}, {t, t}},
                {{t, 0.42f}, {0.48f, 0.42f}, {0.48f, 0.58f}, {t, 0.58f}},
                {{t, 1 - t}, {0.58f, 1 - t}, {0.58f, 1}, {t, 1}}};
    case 'L':
        return {{{0, 0}, {t, 0}, {t, 1}, {0, 1}}, {{t, 0}, {0.54f, 0}, {0.54f, t}, {t, t}}};
    case 'V':
        return {{{0.22f, 0}, {0.34f, 0}, {0.17f, 1}, {0, 1}}, {{0.28f, 0}, {0.40f, 0}, {0.62f, 1}, {0.45f, 1}}};
    case 'O': {
        std::vector<std::vector<std::array<float, 2>>> segments;
        const int n = 14;
        for (int i = 0; i < n; ++i) {
            const float a0 = 2 * kPi * static_cast<float>(i) / n, a1 = 2 * kPi * static_cast<float>(i + 1) / n;
            auto at = [](float a, float rx, float ry) { return std::array<float, 2>{0.31f + rx * std::cos(a), 0.5f + ry * std::sin(a)}; };
            segments.push_back({at(a0, 0.15f, 0.34f), at(a0, 0.31f, 0.5f), at(a1, 0.31f, 0.5f), at(a1, 0.15f, 0.34f)});
        }
        return segments;
    }
    }
    return {};
}

SolidList logo() {
    SolidList parts;
    const std::string word = "KELVO";
    const float advance = 0.78f;
    const float start = -advance * (static_cast<float>(word.size()) - 1) / 2 - 0.31f;
    // The score board draws the logo at a third of the viewport's width per unit: at this size
    // the word takes about 40 % of the width and stays behind the board's columns as it turns.
    const float size = 0.32f;
    for (size_t i = 0; i < word.size(); ++i) {
        for (const auto& stroke : letter(word[i])) {
            std::vector<std::array<float, 2>> placed;
            for (const auto& p : stroke)
                placed.push_back({size * (start + advance * static_cast<float>(i) + p[0]), size * (p[1] - 0.5f)});
            parts.push_back(painted(slab(placed, 0, size * 0.3f), plain(0x00FFF0C0, 0.7f, 60), false));
        }
    }
    return parts;
}

// ---- upgrade category models, about two units across ----

Solid tapered(const std::vector<std::array<float, 2>>& xy, float z, float length, float scale, int steps) {
    Outline o;
    for (const auto& p : xy) o.push_back({p[0], p[1], z});
    ExtrusionValues v;
    v.orientation = ExtrudeOrientation::Out;
    v.length = length;
    v.subdivisions = steps;
    v.entries = {{"Scale", scale, scale, 1}};
    return buildSweptSolid(o, v);
}

SolidList categoryModel(const std::string& name) {
    const Surface metal = plain(0x00A0A0A0, 0.7f, 60);
    const Surface dark = plain(0x00383838, 0.5f, 40);
    SolidList s;
    if (name == "Engine") {
        s.push_back(painted(slab({{-0.8f, -0.5f}, {0.8f, -0.5f}, {0.8f, 0.3f}, {-0.8f, 0.3f}}, 0, 0.9f), dark, true));
        for (int i = 0; i < 4; ++i) {
            const float x = -0.6f + 0.4f * static_cast<float>(i);
            s.push_back(painted(slab({{x - 0.12f, 0.3f}, {x + 0.12f, 0.3f}, {x + 0.12f, 0.8f}, {x - 0.12f, 0.8f}}, 0, 0.7f), metal, false));
        }
    } else if (name == "Handling") {
        auto rim = ring(16, 0, 0, 0.9f);
        auto hole = ring(16, 0, 0, 0.7f);
        std::vector<std::array<float, 2>> o(rim.begin(), rim.end());
        o.push_back(rim.front());
        for (auto it = hole.rbegin(); it != hole.rend(); ++it) o.push_back(*it);
        o.push_back(hole.back());
        s.push_back(painted(slab(o, 0, 0.18f), dark, true));
        s.push_back(painted(slab({{-0.75f, -0.08f}, {0.75f, -0.08f}, {0.75f, 0.08f}, {-0.75f, 0.08f}}, 0, 0.12f), metal, false));
        s.push_back(painted(slab(ring(8, 0, 0, 0.22f), 0, 0.24f), metal, true));
    } else if (name == "Gearbox" || name == "Torque") {
        const int teeth = name == "Gearbox" ? 12 : 8;
        std::vector<std::array<float, 2>> g;
        for (int i = 0; i < teeth * 2; ++i) {
            const float a = kPi * static_cast<float>(i) / static_cast<float>(teeth);
            const float r = i % 2 ? 0.72f : 0.9f;
            g.push_back({r * std::cos(a - 0.12f), r * std::sin(a - 0.12f)});
            g.push_back({r * std::cos(a + 0.12f), r * std::sin(a + 0.12f)});
        }
        s.push_back(painted(slab(g, 0, 0.3f), metal, true));
        s.push_back(painted(slab(ring(8, 0, 0, 0.25f), 0, 0.5f), dark, false));
        if (name == "Torque") s.push_back(painted(slab({{0.2f, -0.1f}, {1.3f, -0.1f}, {1.3f, 0.1f}, {0.2f, 0.1f}}, 0, 0.2f), dark, true));
    } else if (name == "NitroKit" || name == "Tank") {
        const float r = name == "Tank" ? 0.55f : 0.4f;
        const float len = name == "Tank" ? 1.6f : 1.2f;
        auto body = ring(12, 0, 0, r);
        Outline o;
        for (const auto& p : body) o.push_back({p[0], p[1], -len / 2});
        ExtrusionValues v;
        v.orientation = ExtrudeOrientation::Out;
        v.length = len;
        s.push_back(painted(buildSweptSolid(o, v), dark, true));
        s.push_back(painted(tapered(body, len / 2, 0.4f, 0.35f, 1), metal, false));
    } else if (name == "Injector") {
        s.push_back(painted(tapered(ring(12, 0, 0, 0.5f), -0.8f, 1.6f, 0.3f, 1), metal, true));
        s.push_back(painted(slab(ring(12, 0, 0, 0.55f), -0.8f, 0.2f), dark, false));
    } else {  // Regulator: a valve with its handle
        s.push_back(painted(slab(ring(12, 0, -0.2f, 0.5f), 0, 0.6f), dark, true));
        s.push_back(painted(slab({{-0.1f, 0.3f}, {0.1f, 0.3f}, {0.1f, 0.8f}, {-0.1f, 0.8f}}, 0, 0.2f), metal, false));
        s.push_back(painted(slab({{-0.7f, 0.8f}, {0.7f, 0.8f}, {0.7f, 0.95f}, {-0.7f, 0.95f}}, 0, 0.25f), metal, true));
    }
    return s;
}

void save(const OutputFolder& out, const std::string& rel, const SolidList& solids) {
    if (!saveMeshFile(solids, out.path(rel))) throw std::runtime_error("cannot write " + rel);
}

}  // namespace

void makeMeshes(const OutputFolder& out) {
    for (const auto& c : cycles()) save(out, "mesh/" + c.file + ".xqm", cycleParts(c));
    for (const auto& cat : categories()) save(out, "mesh/" + cat.name + ".xqm", categoryModel(cat.name));
    save(out, "mesh/kelvo.xqm", logo());
}

}  // namespace kelvo::content
