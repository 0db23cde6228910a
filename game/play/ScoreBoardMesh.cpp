/*
 * Keeps a camera that orbits one object. initialize sets the object and the camera, rotateMesh
 * advances the camera by the kept steps, and drawTheMesh renders the object from that camera in
 * the forced colour, through a ScenePass kept between draws.
 */
#include "game/play/ScoreBoardMesh.h"

#include "platform/draw/Picture.h"

namespace kelvo::play {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kPoleLimit = 1.5706964f;  // just short of pi/2
constexpr float kTurn = 6.2831855f;       // 2 pi as a 32-bit real
}  // namespace

// By default the elevation moves pi/150 and the azimuth pi/100 per step. The camera starts at zero
// angles and zero distance until initialize sets it.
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
    // The elevation moves one step in the current direction and reverses at plus or minus
    // kPoleLimit, which holds it just short of the poles.
    float elevation = rising_ ? camera_.getCameraPhi() + elevationStep_ : camera_.getCameraPhi() - elevationStep_;
    float azimuth = camera_.getCameraTheta() + azimuthStep_;
    if (elevation > kPoleLimit) {
        elevation = kPoleLimit;
        rising_ = false;
    } else if (elevation < -kPoleLimit) {
        elevation = -kPoleLimit;
        rising_ = true;
    }
    // Example: azimuth 6.27 plus pi/100 gives 6.3014, which is above one turn, so one turn is
    // taken off, leaving about 0.018.
    if (azimuth > kTurn) azimuth = static_cast<float>(azimuth - 6.28318530717958);
    if (azimuth < -kTurn) azimuth = static_cast<float>(azimuth + 6.28318530717958);
    camera_.setCameraPos(azimuth, elevation, camera_.getCameraR());
}

// Clipped after the screen transform, as every picture is: clipping first would test the
// screen depths of the previous picture.
void ScoreBoardMesh::drawTheMesh(platform::Picture& pic, int16_t ambient_light, const engine::LightList& theLights,
                                 float scalefactor) {
    // Nothing is drawn before initialize supplies an object.
    if (!object_) return;
    engine::OrbitView view;
    camera_.getCameraPos(view.azimuth, view.elevation, view.distance);
    view.pixelsPerUnit = pic.scaleWidth() * scalefactor;
    view.centreX = pic.scaleWidth() / 2;
    view.centreY = pic.scaleHeight() / 2;

    engine::keptPass(pass_, pic);
    pass_->setView(view);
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
