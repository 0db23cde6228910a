#pragma once
// The game's logo tumbling behind the score boards: its own camera on a sphere round the object,
// nudged every simulation step, and a view built from that camera and the picture's size. It
// stands wherever a drawable object is expected by handing every operation to the object.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine3d/Object3D.h"
#include "engine3d/ScenePass.h"
#include "engine3d/Values.h"

namespace kelvo::play {

class ScoreBoardMesh : public engine::Object3D {
public:
    ScoreBoardMesh();

    void initialize(engine::Object3DRef theM, float initialEyeTheta, float initialEyePhi, float initialEyeR);
    void setEyePos(float initialEyeTheta, float initialEyePhi, float initialEyeR);
    void setColors(int32_t red, int32_t green, int32_t blue);
    // deltaTheta: the azimuth step, deltaPhi: the elevation step.
    void setEyeRotationSpeed(float deltaTheta, float deltaPhi);
    // One step: the azimuth turns on, the elevation nods between just short of the poles.
    void rotateMesh();
    // The object in the kept colour (forced base colour, lit as usual), from the camera toward
    // the origin, scaled to the picture's width times `scalefactor`, centred on the picture.
    void drawTheMesh(platform::Picture& pic, int16_t ambient_light, const engine::LightList& theLights,
                     float scalefactor);

    const engine::Camera& camera() const { return camera_; }
    bool rising() const { return rising_; }

    void SetZMax() override { object_->SetZMax(); }
    float zmax() override { return object_->zmax(); }
    bool draw(platform::Picture& pic, const engine::LightList& light_sources, int16_t ambient_light, float eye_x,
              float eye_y, float eye_z, bool UseShift, bool ResetAfterDraw, bool useCoord2, int32_t& FRed,
              int32_t& FGreen, int32_t& FBlue) override {
        return object_->draw(pic, light_sources, ambient_light, eye_x, eye_y, eye_z, UseShift, ResetAfterDraw,
                             useCoord2, FRed, FGreen, FBlue);
    }
    bool DrawCounted(platform::Picture& pic, const engine::LightList& light_sources, int16_t ambient_light,
                     float eye_x, float eye_y, float eye_z, bool UseShift, bool ResetAfterDraw, bool useCoord2,
                     float count, int32_t& FRed, int32_t& FGreen, int32_t& FBlue) override {
        return object_->DrawCounted(pic, light_sources, ambient_light, eye_x, eye_y, eye_z, UseShift, ResetAfterDraw,
                                    useCoord2, count, FRed, FGreen, FBlue);
    }
    void reset() override { object_->reset(); }
    void cull(float X, float Y, float z, bool useCoord2) override { object_->cull(X, Y, z, useCoord2); }
    void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) override {
        object_->getRMinRMax(Rmin, Rmax, light_x, light_y, light_z);
    }
    void clipEye(float r) override { object_->clipEye(r); }
    bool ApplyFull(const engine::Matrix4& M, bool fromCoord, bool fromCoord2, bool fromTrans, bool toCoord,
                   bool toCoord2, bool toTrans) override {
        return object_->ApplyFull(M, fromCoord, fromCoord2, fromTrans, toCoord, toCoord2, toTrans);
    }
    void Culled(bool new_val) override { object_->Culled(new_val); }

private:
    engine::Matrix4 buildViewMatrix(const platform::Picture& pic, float theta, float phi, float r, float s, float x,
                                    float y, float z) const;

    int32_t red_ = 0, green_ = 0, blue_ = 0;
    engine::Camera camera_;
    engine::Object3DRef object_;
    float elevationStep_, azimuthStep_;
    bool rising_ = false;
    engine::SceneContent content_;
    std::optional<engine::ScenePass> pass_;  // made at the first draw, kept for its working storage
};

}  // namespace kelvo::play
