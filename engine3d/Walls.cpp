#include "engine3d/Walls.h"

#include <algorithm>
#include <cmath>

#include "platform/Error.h"

namespace kelvo::engine {

void Wall::initialize(uint32_t color, float height, float initialX, float initialZ,
                      std::shared_ptr<TintQueue> visualTransformersReference) {
    height_ = height;
    buildWallSolid(initialX, initialZ);
    red_ = int32_t(color & 0xFF);
    green_ = int32_t(color >> 8 & 0xFF);
    blue_ = int32_t(color >> 16 & 0xFF);
    const float r = float(red_ / 255.0), g = float(green_ / 255.0), b = float(blue_ / 255.0);
    solid_->SetAmbientCoefficients(r, g, b);
    solid_->SetDiffuseCoefficients(r, g, b);
    solid_->SetSpecularCoefficients(0.1f, 30);
    tints_ = std::move(visualTransformersReference);
}

void Wall::buildWallSolid(float x, float z) {
    solid_ = std::make_shared<Solid3d>();
    solid_->addPoints({x, 0, z, x, height_, z, x, height_, z, x, 0, z});
    solid_->AddFace({1, 2, 3, 4});
    solid_->AddFace({4, 3, 2, 1});
    endSet_ = false;
    measure();
}

void Wall::setWallEndToCoord(float X, float z) {
    for (int32_t k : {3, 4}) {
        PointRecord r = solid_->getPointRecord(k);
        r.Coord[0] = X;
        r.Coord[2] = z;
        solid_->setPointRecord(k, r);
    }
    endSet_ = true;
    measure();
}

void Wall::setWallHeight(float newHeight) {
    for (int32_t k : {2, 3}) {
        PointRecord r = solid_->getPointRecord(k);
        r.Coord[1] = newHeight;
        solid_->setPointRecord(k, r);
    }
    measure();
}

void Wall::measure() {
    const float *p1 = solid_->pointCoord(1), *p4 = solid_->pointCoord(4);
    const double dz = double(p1[2]) - p4[2], dx = double(p1[0]) - p4[0];
    length_ = float(std::sqrt(dz * dz + dx * dx));
    height2_ = solid_->pointCoord(2)[1];
}

bool Wall::draw(const DrawContext& ctx) {
    if (!endSet_) return false;
    Picture& pic = ctx.picture();
    VisualTransformer saved;
    saved.initializePictureBox(pic);
    if (ctx.tint)
        ctx.tint->transformPictureBox(pic);
    else if (tints_ && !tints_->empty())
        tints_->front()->transformPictureBox(pic);
    if (getWallLength() != 0 && getWallHeight() != 0) solid_->drawOwnColours(ctx);
    saved.transformPictureBox(pic);
    return false;
}

WallSegment::WallSegment() : behavior_(std::make_shared<SolidBehavior>()), tints_(std::make_shared<TintQueue>()) {}

void WallSegment::initialize(uint32_t color, float height, float initialX, float initialZ,
                             std::shared_ptr<SolidBehavior> solidB) {
    walls_.clear();
    behavior_ = std::move(solidB);
    color_ = color;
    fullHeight_ = currentHeight_ = height;
    resetHeight();
    startWall(initialX, initialZ);
}

void WallSegment::startWall(float x, float z) {
    auto wall = std::make_shared<Wall>();
    wall->initialize(color_, fullHeight_, x, z, tints_);
    wall->setSolidBehavior(behavior_);
    walls_.push_back(wall);
    current_ = std::move(wall);
}

void WallSegment::addFixedSegment(float X, float z) {
    current_->setWallEndToCoord(X, z);
    startWall(X, z);
}

void WallSegment::setFloatingSegment(float X, float z) {
    current_->setWallEndToCoord(X, z);
    if (current_->getWallLength() >= 20.0f) addFixedSegment(X, z);
}

void WallSegment::lowerWallHeight(float amount) {
    currentHeight_ = std::max(currentHeight_ - amount, 0.0f);
    for (const auto& w : walls_) w->setWallHeight(currentHeight_);
}

void WallSegment::resetHeight() {
    for (const auto& w : walls_) w->setWallHeight(fullHeight_);
    currentHeight_ = fullHeight_;
}

void WallSegment::transform(const Matrix4& M, Slot from, Slot to) {
    for (const auto& w : walls_) w->transform(M, from, to);
}

void WallSegment::resetTransformedPoints() {
    for (const auto& w : walls_) w->resetTransformedPoints();
}

bool Wall::placeAndView(const Matrix4* move, float X, float Y, float z, bool useCoord2, const Matrix4& toScreen,
                        float eyeDistance) {
    solid_->place(move, X, Y, z, useCoord2);
    viewedWhilePlaced_ = offered();
    if (!viewedWhilePlaced_) return true;
    solid_->view(toScreen, useCoord2, eyeDistance);
    solid_->SetZMax();
    // As after its draw: a wall viewed but left out of the sort starts the next picture afresh.
    solid_->resetTransformedPoints();
    return true;
}

std::vector<WallRef> WallSegment::getVisibleWallSegments() const {
    std::vector<WallRef> out;
    for (const auto& w : walls_)
        if (w->offered()) out.push_back(w);
    return out;
}

void WallSegment::appendVisibleWallSegments(std::vector<Object3DRef>& out) const {
    for (const auto& w : walls_)
        if (w->offered()) out.push_back(w);
}

void WallSegment::clipEye(float r) {
    for (const auto& w : walls_) w->clipEye(r);
}

void WallSegment::cull(float X, float Y, float z, bool useCoord2) {
    for (const auto& w : walls_) w->cull(X, Y, z, useCoord2);
}

void WallSegment::getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) {
    widestRange(walls_, Rmin, Rmax, light_x, light_y, light_z);
}

void WallSegment::place(const Matrix4* move, float X, float Y, float z, bool useCoord2) {
    for (const auto& w : walls_) w->place(move, X, Y, z, useCoord2);
}

bool WallSegment::placeAndView(const Matrix4* move, float X, float Y, float z, bool useCoord2,
                               const Matrix4& toScreen, float eyeDistance) {
    for (const auto& w : walls_) w->placeAndView(move, X, Y, z, useCoord2, toScreen, eyeDistance);
    return true;
}

void WallSegment::view(const Matrix4& toScreen, bool useCoord2, float eyeDistance) {
    for (const auto& w : walls_) w->view(toScreen, useCoord2, eyeDistance);
}

void WallSegment::Culled(bool b) {
    for (const auto& w : walls_) w->Culled(b);
}

void WallSegment::SetZMax() {
    for (const auto& w : walls_) w->SetZMax();
}

float WallSegment::zmax() {
    raise(1, "WallSegment",
          "Cannot obtain ZMax from WallSegment Class because more than one wall resides with differing ZMax values.  "
          "Call getVisibleWallSegments to obtain a collection of Walls in order to obtain ZMax.");
}

void WallSegment::eachPartInTurn(Picture& pic, const VisualTransformer* tint,
                                 const std::function<void(Object3D& part)>& step) {
    VisualTransformer saved;
    saved.initializePictureBox(pic);
    if (tint) {
        tint->transformPictureBox(pic);
    } else if (!tints_->empty()) {
        tints_->front()->transformPictureBox(pic);
        tints_->erase(tints_->begin());
    }
    for (const auto& w : walls_) step(*w);
    saved.transformPictureBox(pic);
}

bool WallSegment::draw(const DrawContext& ctx) {
    DrawContext walls = ctx;
    walls.tint = nullptr;  // the trail's own tint is set up around the walls
    eachPartInTurn(ctx.picture(), ctx.tint, [&](Object3D& w) { w.draw(walls); });
    return false;
}

namespace WallShifter {

float shiftX(uint8_t direction, float speed, float originalX) {
    if (speed > 0 && direction == 2) return float(double(originalX) + 1.1);
    if (speed > 0 && direction == 4) return float(double(originalX) - 1.1);
    return originalX;
}

float shiftY(uint8_t direction, float speed, float originalY) {
    if (speed > 0 && direction == 1) return float(double(originalY) + 1.1);
    if (speed > 0 && direction == 3) return float(double(originalY) - 1.1);
    return originalY;
}

}  // namespace WallShifter

}  // namespace kelvo::engine
