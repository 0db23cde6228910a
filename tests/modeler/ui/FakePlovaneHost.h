/*
 * Implements PlovaneHost entirely in memory, so tools and dialogs can run against it without the
 * editor window. The constructor gives the four views shared defaults and then one orthographic
 * preset each, and it sizes every picture to 400 by 400. Calls that would act on a window only
 * bump counters or append to public lists, which the caller reads afterward. View information is
 * indexed from 1, while pictures and the ortho bounds are indexed from 0.
 */
#pragma once
// A stand-in for the editor's window behind the tools and dialogs: a document,
// four views with pictures of their own, and a record of what the host was
// asked (redraws, highlights, presents, profile closes, the sensitivity).
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "modeler/ui/PlovaneHost.h"
#include "platform/draw/Picture.h"

namespace kelvo::testing {

class FakePlovaneHost final : public modeler::PlovaneHost {
public:
    FakePlovaneHost() {
        // Preset order fixes which view each index gets: top, side, front, then isometric.
        const int presets[4] = {modeler::PlovaneOpsConsts::Top, modeler::PlovaneOpsConsts::Side,
                                modeler::PlovaneOpsConsts::Front, modeler::PlovaneOpsConsts::Isometric};
        for (int i = 0; i < 4; ++i) {
            modeler::ViewRecord& v = views[static_cast<std::size_t>(i)];
            v.zoom = 200;
            v.projectionType = 1;
            v.eyeR = 10;
            v.backfaceRemoval = true;
            // Applied after the shared defaults, so the preset can overwrite any of the fields it
            // sets.
            modeler::PlovaneOpsConsts::setOrthoView(presets[i], v);
            pictures[static_cast<std::size_t>(i)].resize(400, 400);
        }
    }

    modeler::MeshDocument& document() override { return doc; }
    // Matches the 0-based indices that picOrtho accepts.
    void getPicOrthoBounds(int& lb, int& ub) const override { lb = 0, ub = 3; }
    // Views are numbered 1 to 4 here; other numbers give null, and a valid one returns a fresh
    // copy of the record, so callers cannot edit the stored view.
    std::shared_ptr<modeler::viewInfo> getViewInfo(int index) const override {
        if (index < 1 || index > 4) return nullptr;
        return std::make_shared<modeler::viewInfo>(views.at(static_cast<std::size_t>(index - 1)));
    }
    // Uses at(), so an index outside 0 to 3 throws std::out_of_range.
    platform::Picture& picOrtho(int index) override { return pictures.at(static_cast<std::size_t>(index)); }
    void present(int index) override { presented.push_back(index); }
    void redraw() override { ++redraws; }
    void highlightNode(const QString& key, int32_t color) override { highlights.emplace_back(key.toStdString(), color); }
    void deselectAll() override {
        // Clears both the document's selection and the highlight record, so later highlights start
        // from empty.
        doc.resetSelection();
        highlights.clear();
        ++deselections;
    }
    void setMouseSensivity(float s) override { sensivity = s; }
    bool closeProfile() override {
        ++closes;
        // Answers the document's orientation question with Clockwise; true only when the document
        // returns a closed profile.
        return doc.closeProfile([] { return std::optional<modeler::OrientationCode>(modeler::Clockwise); }) != nullptr;
    }

    modeler::MeshDocument doc;
    std::array<modeler::ViewRecord, 4> views{};
    std::array<platform::Picture, 4> pictures;
    std::vector<int> presented;
    std::vector<std::pair<std::string, int32_t>> highlights;
    // Counts of redraw, deselectAll and closeProfile calls.
    int redraws = 0, deselections = 0, closes = 0;
    float sensivity = 0;
};

}  // namespace kelvo::testing
