#include "game/play/ScoreBoardMesh.h"

#include "engine3d/Math3D.h"
#include "platform/Picture.h"

namespace kelvo::play {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kPoleLimit = 1.5706964f;  // just short of pi/2
constexpr float kTurn = 6.2831855f;       // 2 pi as a 32-bit real
}  // namespace

ScoreBoardMesh::ScoreBoardMesh() : elevationStep_(kPi / 150), azimuthStep_(kPi / 100) {
    camera_.setCameraPos(0, 0, 0);
}

void ScoreBoardMesh::initialize(engine::Object3DRef theM, float initialEyeTheta, float initialEyePhi,
                                float initialEyeR) {
    camera_.setCameraPos(initialEyeTheta, initialEyePhi, initialEyeR);
    object_ = std::move(theM);
    content_.items = {{object_, std::nullopt}};
}

void ScoreBoardMesh::setEyePos(float initialEyeTheta, float initialEyePhi, float initialEyeR) {
    camera_.setCameraPos(initialEyeTheta, initialEyePhi, initialEyeR);
}

void ScoreBoardMesh::setColors(int32_t red, int32_t green, int32_t blue) {
    red_ = red;
    green_ = green;
    blue_ = blue;
}

void ScoreBoardMesh::setEyeRotationSpeed(float deltaTheta, float deltaPhi) {
    azimuthStep_ = deltaTheta;
    elevationStep_ = deltaPhi;
}

void ScoreBoardMesh::rotateMesh() {
    float elevation = rising_ ? camera_.getCameraPhi() + elevationStep_ : camera_.getCameraPhi() - elevationStep_;
    float azimuth = camera_.getCameraTheta() + azimuthStep_;
    if (elevation > kPoleLimit) {
        elevation = kPoleLimit;
        rising_ = false;
    } else if (elevation < -kPoleLimit) {
        elevation = -kPoleLimit;
        rising_ = true;
    }
    if (azimuth > kTurn) azimuth = static_cast<float>(azimuth - 6.28318530717958);
    if (azimuth < -kTurn) azimuth = static_cast<float>(azimuth + 6.28318530717958);
    camera_.setCameraPos(azimuth, elevation, camera_.getCameraR());
}

engine::Matrix4 ScoreBoardMesh::buildViewMatrix(const platform::Picture& pic, float theta, float phi, float r, float s,
                                                float x, float y, float z) const {
    engine::Matrix4 view, scale, centre, both, full;
    engine::M3Ops::lookAtMatrixSpherical(view, 1, r, phi, theta, x, y, z, 0, 1, 0);
    engine::M3Ops::scaleMatrix(scale, s, -s, 1);
    engine::M3Ops::translationMatrix(centre, pic.scaleWidth() / 2, pic.scaleHeight() / 2, 0);
    engine::M3Ops::multiplyMatrix(both, scale, centre);
    engine::M3Ops::multiplyMatrix(full, view, both);
    return full;
}

// Clipped after the screen transform, as every picture is: clipping first would test the
// screen depths of the previous picture.
void ScoreBoardMesh::drawTheMesh(platform::Picture& pic, int16_t ambient_light, const engine::LightList& theLights,
                                 float scalefactor) {
    if (!object_) return;
    float theta, phi, r;
    camera_.getCameraPos(theta, phi, r);
    const engine::Matrix4 M = buildViewMatrix(pic, theta, phi, r, pic.scaleWidth() * scalefactor, 0, 0, 0);
    float x, y, z;
    camera_.getCameraCartesianPos(x, y, z);

    engine::keptPass(pass_, pic);
    pass_->setView(M, x, y, z, r);
    pass_->setLights(theLights);
    pass_->setAmbient(ambient_light);
    engine::ScenePass::Options options;
    options.useCoord2 = false;
    options.forcedRed = red_;
    options.forcedGreen = green_;
    options.forcedBlue = blue_;
    pass_->setOptions(options);
    pass_->render(content_);
}

}  // namespace kelvo::play
