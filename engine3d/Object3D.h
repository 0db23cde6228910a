#pragma once
// The interface of everything drawn in 3D. Per picture an object goes through: Culled(false),
// transform model -> world where it moves, cull, transform world -> screen, clipEye, SetZMax/zmax
// for the depth sort (larger is nearer; scenes draw in ascending order), getRMinRMax to fit
// lights, draw, reset. ScenePass runs that order.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine3d/shared/LightSource.h"
#include "engine3d/shared/Matrix4.h"
#include "platform/Object.h"

namespace kelvo::platform {
class Picture;
}

namespace kelvo::engine {

using kelvo::LightSource;
using kelvo::Matrix4;
using platform::Picture;
using LightList = std::vector<std::shared_ptr<LightSource>>;

class VisualTransformer;

// The three copies of a point: the model (Coord), the moved world (Coord2) and the screen (Trans).
enum class Slot { Coord, Coord2, Trans };

// The light list of a draw without lights.
inline const LightList noLightSources{};

// Everything one draw needs, handed down unchanged from the scene to every part.
struct DrawContext {
    Picture* target = nullptr;
    const LightList* lights = &noLightSources;
    int16_t ambient = 200;
    // The eye the faces are lit from.
    float eyeX = 0, eyeY = 0, eyeZ = 0;
    // Light from the lights' shifted positions (X2, z2).
    bool useShift = false;
    // Light and fade on the moved copy (Coord2); false: on the model coordinates.
    bool useCoord2 = true;
    bool resetAfterDraw = true;
    // Forced colour channels: -1 in all three draws the faces' own colours; a forcing draw
    // takes a negative channel as 0.
    int32_t forcedRed = -1, forcedGreen = -1, forcedBlue = -1;
    // Offer only the first faces of every solid, as a respawning rider sees.
    std::optional<float> countedFaces;
    // A tint this picture puts on the object, in place of the first of its own queued tints.
    const VisualTransformer* tint = nullptr;
    // The largest side a billboard may take on this picture, and its half (the owner of the
    // picture sets them; 0 draws billboards as points).
    int32_t maxSpriteSize = 0, halfMaxSpriteSize = 0;

    Picture& picture() const { return *target; }
    const LightList& lightList() const { return *lights; }
    bool forcesColour() const { return forcedRed != -1 || forcedGreen != -1 || forcedBlue != -1; }
    DrawContext withForced(int32_t r, int32_t g, int32_t b) const {
        DrawContext c = *this;
        c.forcedRed = r;
        c.forcedGreen = g;
        c.forcedBlue = b;
        return c;
    }
};

class Object3D;
using Object3DRef = std::shared_ptr<Object3D>;

class Object3D : public Object {
public:
    virtual void SetZMax() = 0;
    virtual float zmax() = 0;
    virtual bool draw(const DrawContext& ctx) = 0;
    virtual void reset() = 0;
    virtual void cull(float X, float Y, float z, bool useCoord2) = 0;
    // True when the last cull left nothing of the object to draw.
    virtual bool isCulled() const { return false; }
    virtual void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) = 0;
    // getRMinRMax for every light at once (light k's answer in Rmin[k], Rmax[k]); objects whose
    // points are shared by many faces override it to measure each point once per light.
    virtual void getRMinRMaxForLights(const LightList& lights, float* Rmin, float* Rmax) {
        for (std::size_t k = 0; k < lights.size(); ++k)
            getRMinRMax(Rmin[k], Rmax[k], lights[k]->X, lights[k]->Y, lights[k]->z);
    }
    virtual void clipEye(float r) = 0;
    // Every point of the faces not culled, from one copy into another (divided by w).
    virtual void transform(const Matrix4& M, Slot from, Slot to) = 0;
    // Sets every culled mark to the value; Culled(false) starts a picture, since transforms skip
    // the faces still marked from the last one.
    virtual void Culled(bool new_val) = 0;

    // What the object puts into the depth sort after the cull (`self` is this object): by
    // default itself; a trail its visible walls, a culled mesh nothing.
    virtual void addVisibleParts(const Object3DRef& self, std::vector<Object3DRef>& out) { out.push_back(self); }

    // A picture's steps before the sort, as the scene pass takes them: Culled(false), the move
    // to Coord2 when there is one (then reset), cull; and the view: transform to Trans, clipEye.
    // Objects made of independent parts (trails) take each part through them at once.
    virtual void place(const Matrix4* move, float X, float Y, float z, bool useCoord2) {
        Culled(false);
        if (move) {
            transform(*move, Slot::Coord, Slot::Coord2);
            reset();
        }
        cull(X, Y, z, useCoord2);
    }
    virtual void view(const Matrix4& toScreen, bool useCoord2, float eyeDistance) {
        transform(toScreen, useCoord2 ? Slot::Coord2 : Slot::Coord, Slot::Trans);
        clipEye(eyeDistance);
    }
    // The picture's steps before the sort in one sweep over the parts, for objects of many small
    // independent parts (trails): place, and view and SetZMax each part that addVisibleParts
    // will offer, while its data is at hand. False: not done, take the steps one by one.
    virtual bool placeAndView(const Matrix4* /*move*/, float /*X*/, float /*Y*/, float /*z*/, bool /*useCoord2*/,
                              const Matrix4& /*toScreen*/, float /*eyeDistance*/) {
        return false;
    }
    // True once after placeAndView viewed this part: the pass then skips its view and SetZMax.
    virtual bool takeViewedWhilePlaced() { return false; }
    // Runs `step` on each part in drawing order, inside what the object's draw sets up around its
    // parts (a trail's tint, or `tint` when the picture gives one); an object drawn whole runs it
    // on itself.
    virtual void eachPartInTurn(Picture&, const VisualTransformer* /*tint*/,
                                const std::function<void(Object3D& part)>& step) {
        step(*this);
    }
};

// The smallest Rmin and the largest Rmax that the parts report for the light (1e30 and -1e30
// when there are none).
// The same for every light at once; `lo` and `hi` are working space of the lights' count.
template <class Parts>
void widestRanges(const Parts& parts, const LightList& lights, float* Rmin, float* Rmax, float* lo, float* hi) {
    std::fill(Rmin, Rmin + lights.size(), 1e30f);
    std::fill(Rmax, Rmax + lights.size(), -1e30f);
    for (const auto& part : parts) {
        part->getRMinRMaxForLights(lights, lo, hi);
        for (std::size_t k = 0; k < lights.size(); ++k) {
            Rmin[k] = std::min(Rmin[k], lo[k]);
            Rmax[k] = std::max(Rmax[k], hi[k]);
        }
    }
}

template <class Parts>
void widestRange(const Parts& parts, float& Rmin, float& Rmax, float light_x, float light_y, float light_z) {
    Rmin = 1e30f;
    Rmax = -1e30f;
    for (const auto& part : parts) {
        float lo, hi;
        part->getRMinRMax(lo, hi, light_x, light_y, light_z);
        Rmin = std::min(Rmin, lo);
        Rmax = std::max(Rmax, hi);
    }
}

// Several parts moved, culled and measured as one object: a mesh's solids, a cycle's mesh, the
// surroundings' pieces, a pickup's quad and sprite. It sorts by its nearest part (never below
// 0), is culled when every part is, and is drawn part after part unless it says otherwise.
template <class Part>
class Composite3D : public Object3D {
public:
    const std::vector<std::shared_ptr<Part>>& parts() const { return parts_; }

    void transform(const Matrix4& M, Slot from, Slot to) override {
        for (const auto& p : parts_) p->transform(M, from, to);
    }
    void cull(float X, float Y, float z, bool useCoord2) override {
        for (const auto& p : parts_) p->cull(X, Y, z, useCoord2);
    }
    void clipEye(float r) override {
        for (const auto& p : parts_) p->clipEye(r);
    }
    void Culled(bool new_val) override {
        for (const auto& p : parts_) p->Culled(new_val);
    }
    void reset() override {
        for (const auto& p : parts_) p->reset();
    }
    void SetZMax() override {
        for (const auto& p : parts_) p->SetZMax();
    }
    float zmax() override {
        float z = 0.0f;
        for (const auto& p : parts_) z = std::max(z, p->zmax());
        return z;
    }
    bool isCulled() const override {
        for (const auto& p : parts_)
            if (!p->isCulled()) return false;
        return true;
    }
    void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) override {
        widestRange(parts_, Rmin, Rmax, light_x, light_y, light_z);
    }
    void getRMinRMaxForLights(const LightList& lights, float* Rmin, float* Rmax) override {
        partRanges_.resize(2 * lights.size());
        widestRanges(parts_, lights, Rmin, Rmax, partRanges_.data(), partRanges_.data() + lights.size());
    }
    void addVisibleParts(const Object3DRef& self, std::vector<Object3DRef>& out) override {
        if (!isCulled()) out.push_back(self);
    }
    bool draw(const DrawContext& ctx) override {
        for (const auto& p : parts_) p->draw(ctx);
        return true;
    }

protected:
    std::vector<std::shared_ptr<Part>> parts_;

private:
    std::vector<float> partRanges_;  // the parts' answers per light, reused
};

}  // namespace kelvo::engine
