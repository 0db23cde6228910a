/*
 * Builds and draws a rider's trail as a chain of Wall quads held by a WallSegment. A wall starts
 * as four points at one spot. Its far end (points 3 and 4) is moved by setWallEndToCoord, and its
 * length is re-measured from points 1 and 4 after each end move or move into Coord. Each picture,
 * placeAndView moves the points into Coord2 and culls each of the two faces. Only for offered
 * walls does it then move the points into Trans, clip against the eye and set the depth key. Draw
 * fills the unculled faces with a lit colour under a tint. WallSegment forwards most steps to
 * every wall and shares one behavior and one tint queue with the walls it starts.
 */
#include "engine3d/Walls.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Error.h"
#include "platform/draw/Picture.h"

namespace kelvo::engine {

void Wall::initialize(uint32_t color, float height, float initialX, float initialZ,
                      std::shared_ptr<TintQueue> visualTransformersReference) {
    height_ = height;
    buildWallSolid(initialX, initialZ);
    // Red is the low byte: 0x0000FF gives red 255, so r is 1.0, and g and b are 0.
    const int32_t red = int32_t(color & 0xFF), green = int32_t(color >> 8 & 0xFF), blue = int32_t(color >> 16 & 0xFF);
    const float r = float(red / 255.0), g = float(green / 255.0), b = float(blue / 255.0);
    coefficients_.AmbientKr = coefficients_.DiffuseKr = r;
    coefficients_.AmbientKg = coefficients_.DiffuseKg = g;
    coefficients_.AmbientKb = coefficients_.DiffuseKb = b;
    coefficients_.SpecularK = 0.1f;
    coefficients_.SpecularN = 30;
    tints_ = std::move(visualTransformersReference);
}

void Wall::buildWallSolid(float x, float z) {
    // Points 1 and 4 are at floor level, and 2 and 3 at the top. All four start at (x, z), so the
    // length is 0 until the end is set.
    const float ys[4] = {0, height_, height_, 0};
    for (int k = 0; k < 4; ++k) {
        points_[k] = PointRecord{};
        points_[k].Coord[0] = x;
        points_[k].Coord[1] = ys[k];
        points_[k].Coord[2] = z;
        points_[k].Coord[3] = 1;
    }
    faceCulled_[0] = faceCulled_[1] = false;
    // The wall counts as culled until a cull pass finds a face that is not culled.
    isCulled_ = true;
    transformed_ = false;
    endSet_ = false;
    measure();
}

void Wall::setWallEndToCoord(float X, float z) {
    for (int k : {2, 3}) {
        points_[k].Coord[0] = X;
        points_[k].Coord[2] = z;
    }
    endSet_ = true;
    measure();
}

void Wall::setWallHeight(float newHeight) {
    // Only the Y of the top points changes. height_ and the transformed flag stay as they are.
    for (int k : {1, 2}) points_[k].Coord[1] = newHeight;
}

void Wall::measure() {
    const float *p1 = points_[0].Coord, *p4 = points_[3].Coord;
    // Length is measured in the x/z plane only. Y is ignored.
    const double dz = double(p1[2]) - p4[2], dx = double(p1[0]) - p4[0];
    length_ = float(std::sqrt(dz * dz + dx * dx));
}

const PointRecord& Wall::pointRecord(int32_t k) const {
    // The index is one-based: k = 1 reads points_[0].
    if (k < 1 || k > 4) raise(9, "Wall", "Subscript out of range");
    return points_[k - 1];
}

bool Wall::setSolidBehavior(std::shared_ptr<SolidBehavior> solidB) {
    if (!solidB) return false;
    behavior_ = std::move(solidB);
    return true;
}

void Wall::Culled(bool new_val) {
    faceCulled_[0] = faceCulled_[1] = new_val;
    isCulled_ = true;
}

// The faces share all four points: each moves once, when some face is not culled.
void Wall::transform(const Matrix4& M, Slot from, Slot to) {
    if (transformed_ || (faceCulled_[0] && faceCulled_[1])) return;
    move(facesteps::PointMover(M), from, to);
}

void Wall::move(const facesteps::PointMover& mover, Slot from, Slot to) {
    if (transformed_ || (faceCulled_[0] && faceCulled_[1])) return;
    const auto source = slotMember(from), target = slotMember(to);
    // slotMember gives a pointer to the slot's array member. Each point is mapped from the source
    // slot into the target slot.
    for (PointRecord& r : points_) mover.apply(r.*source, r.*target);
    transformed_ = true;
    // Length is kept in Coord terms, so only a move into Coord re-measures it.
    if (to == Slot::Coord) measure();
}

void Wall::clipEye(float r) {
    for (int f = 0; f < 2; ++f)
        if (!faceCulled_[f] && facesteps::reachesEye(corners(f), 4, r)) faceCulled_[f] = true;
}

void Wall::cull(float X, float Y, float z, bool useCoord2) {
    const Slot slot = useCoord2 ? Slot::Coord2 : Slot::Coord;
    const float distance = behavior_->getCullDistance();
    if (facesteps::allBeyond(points_, 4, slot, X, Y, z, distance)) {  // as both faces would find
        faceCulled_[0] = faceCulled_[1] = true;
        return;
    }
    for (int f = 0; f < 2; ++f) {
        faceCulled_[f] = facesteps::culledAfter(corners(f), 4, faceCulled_[f], slot, X, Y, z, true, distance);
        // This relies on Culled() having set isCulled_ true. The first face not culled clears it,
        // and a later culled face cannot set it back.
        if (isCulled_) isCulled_ = faceCulled_[f];
    }
}

void Wall::getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) {
    // If both faces are culled, the sentinels stay as they are: Rmin 1e30 and Rmax -1e30, an empty
    // range.
    Rmin = 1e30f;
    Rmax = -1e30f;
    for (int f = 0; f < 2; ++f) {
        float lo = 1e30f, hi = -1e30f;
        if (!faceCulled_[f]) facesteps::lightRange(corners(f), 4, lo, hi, light_x, light_y, light_z);
        Rmin = std::min(Rmin, lo);
        Rmax = std::max(Rmax, hi);
    }
}

void Wall::SetZMax() {
    zmax_ = -1e30f;
    // A culled face counts as 0, not -1e30, so a wall with both faces culled gets zmax_ 0.
    for (int f = 0; f < 2; ++f) zmax_ = std::max(zmax_, faceCulled_[f] ? 0.0f : facesteps::deepest(corners(f), 4));
}

void Wall::drawFaces(const DrawContext& ctx) {
    if (isCulled_) return;
    Picture& pic = ctx.picture();
    const float w = pic.scaleWidth(), h = pic.scaleHeight(), distance = behavior_->getCullDistance();
    for (int f = 0; f < 2; ++f) {
        // scaleWidth and scaleHeight bound the picture. A face whose screen corners fail that test
        // is skipped.
        if (faceCulled_[f] || !facesteps::screenCornersOnPicture(corners(f), 4, w, h)) continue;
        facesteps::fillScreenCorners(pic,
                                     facesteps::litColor(corners(f), 4, coefficients_, distance, ctx.lightList(),
                                                         ctx.ambient, ctx.eyeX, ctx.eyeY, ctx.eyeZ, ctx.useShift,
                                                         ctx.useCoord2, 0, 0, 0),
                                     "Error in polygon API in Face3d.drawNoForceColor. Make sure face3D has color "
                                     "components!");
    }
    if (ctx.resetAfterDraw) resetTransformedPoints();
}

bool Wall::draw(const DrawContext& ctx) {
    // The result is always false. A wall whose end was never set draws nothing and leaves the
    // picture untouched.
    if (!endSet_) return false;
    Picture& pic = ctx.picture();
    VisualTransformer saved;
    // The picture's own attributes are saved first, so they are restored even when no face is
    // drawn.
    saved.initializePictureBox(pic);
    if (ctx.tint)
        ctx.tint->transformPictureBox(pic);
    else if (tints_ && !tints_->empty())
        tints_->front()->transformPictureBox(pic);
    if (getWallLength() != 0 && getWallHeight() != 0) drawFaces(ctx);
    saved.transformPictureBox(pic);
    return false;
}

WallSegment::WallSegment() : behavior_(std::make_shared<SolidBehavior>()), tints_(std::make_shared<TintQueue>()) {}

void WallSegment::initialize(uint32_t color, float height, float initialX, float initialZ,
                             std::shared_ptr<SolidBehavior> solidB) {
    walls_.clear();
    behavior_ = std::move(solidB);
    color_ = color;
    // walls_ was just cleared, so resetHeight only sets currentHeight_ here.
    fullHeight_ = currentHeight_ = height;
    resetHeight();
    startWall(initialX, initialZ);
}

void WallSegment::startWall(float x, float z) {
    auto wall = std::make_shared<Wall>();
    // A new wall starts at fullHeight_, not currentHeight_. It also shares this segment's behavior
    // and tint queue pointer.
    wall->initialize(color_, fullHeight_, x, z, tints_);
    wall->setSolidBehavior(behavior_);
    walls_.push_back(wall);
    current_ = std::move(wall);
}

void WallSegment::addFixedSegment(float X, float z) {
    // current_ must already exist, from initialize or setInitialPoint.
    current_->setWallEndToCoord(X, z);
    startWall(X, z);
}

void WallSegment::setFloatingSegment(float X, float z) {
    current_->setWallEndToCoord(X, z);
    // Worked case: a wall from (0,0) stretched to (0,25) measures 25, so it is fixed there and a
    // new zero-length wall starts at (0,25).
    if (current_->getWallLength() >= 20.0f) addFixedSegment(X, z);
}

void WallSegment::lowerWallHeight(float amount) {
    // The height clamps at zero: 5 lowered by 8 gives 0. Every wall then gets the same height.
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
    // A mover is built only when a move matrix is given. Without one the points stay in Coord.
    const std::optional<facesteps::PointMover> moving = move ? std::optional<facesteps::PointMover>(*move) : std::nullopt;
    placeAndView(moving ? &*moving : nullptr, X, Y, z, useCoord2, facesteps::PointMover(toScreen), eyeDistance);
    return true;
}

// Object3D's place and view, step by step.
void Wall::placeAndView(const facesteps::PointMover* mover, float X, float Y, float z, bool useCoord2,
                        const facesteps::PointMover& toScreen, float eyeDistance) {
    // Clears both face flags and sets isCulled_ true, so cull recomputes from scratch.
    Culled(false);
    if (mover) {
        move(*mover, Slot::Coord, Slot::Coord2);
        // The move into Coord2 set the transformed flag. Clearing it lets the move into Trans
        // below run.
        reset();
    }
    cull(X, Y, z, useCoord2);
    // takeViewedWhilePlaced later reads and clears this flag.
    viewedWhilePlaced_ = offered();
    if (!viewedWhilePlaced_) return;
    // The points are viewed from the same slot that the cull tested.
    move(toScreen, useCoord2 ? Slot::Coord2 : Slot::Coord, Slot::Trans);
    clipEye(eyeDistance);
    SetZMax();
    // As after its draw: a wall viewed but left out of the sort starts the next picture afresh.
    resetTransformedPoints();
}

std::vector<WallRef> WallSegment::getVisibleWallSegments() const {
    std::vector<WallRef> out;
    // walls_ is in creation order, so the result lists the oldest wall first.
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
    const std::optional<facesteps::PointMover> moving = move ? std::optional<facesteps::PointMover>(*move) : std::nullopt;
    const facesteps::PointMover viewing(toScreen);
    for (const auto& w : walls_) w->placeAndView(moving ? &*moving : nullptr, X, Y, z, useCoord2, viewing, eyeDistance);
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
    // Always raises, whatever the walls' depths.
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
        // The queued tint is used up only when the caller passes none.
        tints_->erase(tints_->begin());
    }
    for (const auto& w : walls_) step(*w);
    saved.transformPictureBox(pic);
}

bool WallSegment::draw(const DrawContext& ctx) {
    // The copy leaves the caller's context unchanged.
    DrawContext walls = ctx;
    walls.tint = nullptr;  // the trail's own tint is set up around the walls
    eachPartInTurn(ctx.picture(), ctx.tint, [&](Object3D& w) { w.draw(walls); });
    return false;
}

namespace WallShifter {

float shiftX(uint8_t direction, float speed, float originalX) {
    // Worked case: with speed 3 and direction 2, x 10 becomes 11.1. With speed 0 or less, x is
    // returned unchanged.
    if (speed > 0 && direction == 2) return float(double(originalX) + 1.1);
    if (speed > 0 && direction == 4) return float(double(originalX) - 1.1);
    return originalX;
}

float shiftY(uint8_t direction, float speed, float originalY) {
    // Only directions 1 and 3 shift this coordinate, by 1.1 and -1.1.
    if (speed > 0 && direction == 1) return float(double(originalY) + 1.1);
    if (speed > 0 && direction == 3) return float(double(originalY) - 1.1);
    return originalY;
}

}  // namespace WallShifter

}  // namespace kelvo::engine
