/*
 * Plays frame sequences as pictures and places them in the 3D scene. AnimationCImage owns numbered
 * frames, counted from 1, together with a frame counter. ShelledAnimationCImage keeps its own
 * counter over a shared AnimationCImage's frames. Sprite3D transforms one point and a tiny probe
 * cube together, then draws its playback as a square around the point's screen position, sized by
 * distance and capped by spriteSizeLimit. PowerUpCImage pairs a coloured flat quad with a looping
 * sprite over its centre, and draws the sprite only while the quad's face is visible.
 */
#include "media/Animation.h"

#include <cmath>
#include <limits>

#include "engine3d/MeshIO.h"
#include "engine3d/shared/SharedMath.h"
#include "platform/Error.h"
#include "platform/Numbers.h"

namespace kelvo::media {

// ---- AnimationCImage ----

void AnimationCImage::LoadSprite(const std::string& filename, int32_t minPicNum, int32_t MaxPicNum, bool loopAnim,
                                 uint8_t BIDBitDepth, bool AdditiveMode) {
    // The last four characters are taken as the extension, so shorter names are refused with error
    // 5.
    if (filename.size() < 4) kelvo::raise(5, "AnimationCImage", "Invalid procedure call or argument");
    const std::string prefix = filename.substr(0, filename.size() - 4);
    const std::string extension = filename.substr(filename.size() - 4);
    // Frame numbers go before the extension: "fire.bmp" with minPicNum 3 and MaxPicNum 2 loads
    // "fire3.bmp" and "fire4.bmp". These are appended after any frames already held, and a load
    // that raises keeps the frames added before it.
    for (int32_t k = 0; k < MaxPicNum; ++k) {
        auto frame = std::make_shared<CImage>();
        frame->LoadSprite(prefix + std::to_string(int64_t(minPicNum) + k) + extension, BIDBitDepth, AdditiveMode);
        frames_.push_back(std::move(frame));
    }
    loop_ = loopAnim;
    current_ = 1;
    // MaxFrameCount is the count asked for, and it is the value ShelledAnimationCImage wraps at.
    MaxFrameCount = MaxPicNum;
}

void AnimationCImage::frameMove() {
    ++current_;
    // Past the last frame, a looping animation returns to 1. Otherwise current_ stays one past the
    // end and finished_ is set, so draw shows nothing until resetAnimation.
    if (current_ > int32_t(frames_.size())) {
        if (loop_) current_ = 1;
        else finished_ = true;
    }
}

bool AnimationCImage::moveToFrame(int32_t frameIndex) {
    // Indices outside 1 to the frame count are refused with no change, and finished_ is left as it
    // was.
    if (frameIndex < 1 || frameIndex > int32_t(frames_.size())) return false;
    current_ = frameIndex;
    return true;
}

void AnimationCImage::resetAnimation() {
    finished_ = false;
    current_ = 1;
}

void AnimationCImage::draw(platform::Picture& Picture, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                           bool useAdditiveBlit, int32_t sourceAlpha) {
    if (current_ < 1 || current_ > int32_t(frames_.size()) || finished_) return;
    frames_[size_t(current_ - 1)]->draw(Picture, X1, Y1, X2, Y2, useAdditiveBlit, sourceAlpha);
}

bool AnimationCImage::addCImage(CImageRef image) {
    if (!image) return false;
    frames_.push_back(std::move(image));
    return true;
}

bool AnimationCImage::addCImages(const std::vector<ObjectRef>& images) {
    // Every element is checked before any is added, so a single non-CImage returns false and
    // leaves frames_ untouched.
    std::vector<CImageRef> checked;
    for (const auto& o : images) {
        auto image = std::dynamic_pointer_cast<CImage>(o);
        if (!image) return false;
        checked.push_back(std::move(image));
    }
    frames_.insert(frames_.end(), checked.begin(), checked.end());
    return true;
}

// ---- ShelledAnimationCImage ----

void ShelledAnimationCImage::initialize(std::shared_ptr<AnimationCImage> a, bool loopAnim) {
    animation_ = std::move(a);
    loop_ = loopAnim;
    current_ = 1;
    finished_ = false;
}

void ShelledAnimationCImage::frameMove() {
    ++current_;
    // The counter wraps at the shared animation's MaxFrameCount; with no animation, the first
    // frameMove already passes the end.
    if (current_ > (animation_ ? animation_->MaxFrameCount : 0)) {
        if (loop_) current_ = 1;
        else finished_ = true;
    }
}

void ShelledAnimationCImage::draw(platform::Picture& Picture, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                                  bool useAdditiveBlit, int32_t sourceAlpha) {
    // Raises error 9 instead of drawing nothing; Sprite3D::draw catches kelvo::Error and reports
    // false.
    if (!animation_ || current_ < 1 || current_ > int32_t(animation_->getFrames().size()))
        kelvo::raise(9, "ShelledAnimationCImage", "Subscript out of range");
    animation_->getFrames()[size_t(current_ - 1)]->draw(Picture, X1, Y1, X2, Y2, useAdditiveBlit, sourceAlpha);
}

// ---- sprite size ----

SpriteSizeLimit spriteSizeLimit(const platform::Picture& picture) {
    SpriteSizeLimit limit;
    // The side is 15.625 percent of the picture's scale width, rounded: a width of 1024 gives a
    // side of 160 and a half of 80.
    limit.side = kelvo::nearestLong(double(picture.scaleWidth()) * 0.15625);
    limit.half = kelvo::nearestLong(double(limit.side) / 2);
    return limit;
}

// ---- Sprite3D ----

Sprite3D::Sprite3D() : position_(std::make_shared<engine::Solid3d>()) {
    // The single point is point 1, and setSpritePos and draw address it by that number.
    position_->addPoints({0.0f, 0.0f, 0.0f});
    // One face naming the point three times, so that face-wise transforms move it.
    position_->AddFace({1, 1, 1});
    // Culling and eye clipping test the probe; the point only carries the position.
    probe_ = engine::PrimitiveMaker::makeCube(0, 0, 0, 0.01f);
}

bool Sprite3D::initialize(std::shared_ptr<AnimationCImage> a, float X, float Y, float z, bool volatile_) {
    // A volatile sprite plays its frames once; any other sprite loops.
    playback_.initialize(std::move(a), !volatile_);
    setSpritePos(X, Y, z);
    // The probe is rebuilt at the new place, because setSpritePos moves only the point.
    probe_ = engine::PrimitiveMaker::makeCube(X, Y, z, 0.01f);
    return true;
}

void Sprite3D::setSpritePos(float X, float Y, float z) {
    PointRecord r;
    r.Coord[0] = X;
    r.Coord[1] = Y;
    r.Coord[2] = z;
    // The homogeneous coordinate is 1, so a matrix's translation applies to the point.
    r.Coord[3] = 1;
    position_->setPointRecord(1, r);
}

void Sprite3D::resetTransformedPoints() {
    position_->resetTransformedPoints();
    probe_->resetTransformedPoints();
}

void Sprite3D::Culled(bool b) { probe_->Culled(b); }

bool Sprite3D::isCulled() const { return probe_->isCulled(); }

void Sprite3D::SetZMax() { position_->SetZMax(); }

float Sprite3D::zmax() { return position_->zmax() + 100; }

void Sprite3D::cull(float X, float Y, float z, bool useCoord2) { probe_->cull(X, Y, z, useCoord2, false); }

void Sprite3D::getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) {
    position_->getRMinRMax(Rmin, Rmax, light_x, light_y, light_z);
}

void Sprite3D::clipEye(float r) { probe_->clipEye(r); }

void Sprite3D::transform(const engine::Matrix4& M, engine::Slot from, engine::Slot to) {
    position_->transform(M, from, to);
    // Both get the same matrix and slots, so the probe stays on the point the picture is placed
    // at.
    probe_->transform(M, from, to);
}

bool Sprite3D::draw(const engine::DrawContext& ctx) {
    if (probe_->isCulled()) return false;
    platform::Picture& pic = ctx.picture();
    const bool useCoord2 = ctx.useCoord2;
    const float eye_x = ctx.eyeX, eye_y = ctx.eyeY, eye_z = ctx.eyeZ;
    const PointRecord p = position_->getPointRecord(1);
    // Coord2 is used when the context asks for it, otherwise Coord; the eye values are added to it
    // below.
    const float* c = useCoord2 ? p.Coord2 : p.Coord;
    const float d2 = SngRoot(c[0] + eye_x, 2) + SngRoot(c[1] + eye_y, 2) + SngRoot(c[2] + eye_z, 2);
    // A zero sum would divide by zero below, so nothing is drawn.
    if (d2 == 0) return false;
    try {
        // The half size falls as d2 grows: d2 = 500 gives 100, a 200-pixel box around the point's
        // transformed position.
        const float half = float(1.0 / double(d2) * 50000);
        const double tx = p.Trans[0], ty = p.Trans[1];
        auto toLong = [](double v) {
            const double r = kelvo::nearest(v);
            // Values outside the 32-bit range raise error 6, which the catch below turns into
            // false with nothing drawn.
            if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
                kelvo::raise(6, "Sprite3D", "Overflow");
            return int32_t(r);
        };
        int32_t X1 = toLong(tx - half), Y1 = toLong(ty - half), X2 = toLong(tx + half), Y2 = toLong(ty + half);
        // Each axis is checked on its own. One wider than the limit becomes the half limit on each
        // side: with a limit of 160 and a half of 80, the 200-pixel box above becomes 160 wide
        // around the same centre.
        if (std::abs(int64_t(X2) - X1) > ctx.maxSpriteSize) {
            X1 = toLong(tx - ctx.halfMaxSpriteSize);
            X2 = toLong(tx + ctx.halfMaxSpriteSize);
        }
        if (std::abs(int64_t(Y2) - Y1) > ctx.maxSpriteSize) {
            Y1 = toLong(ty - ctx.halfMaxSpriteSize);
            Y2 = toLong(ty + ctx.halfMaxSpriteSize);
        }
        // Always blended additively, at full source alpha.
        playback_.draw(pic, X1, Y1, X2, Y2, true, 255);
        if (ctx.resetAfterDraw) resetTransformedPoints();
    } catch (const kelvo::Error&) {
        return false;
    }
    return true;
}

// ---- PowerUpCImage ----

PowerUpCImage::PowerUpCImage() : quad_(std::make_shared<engine::Solid3d>()) {
    // Until LoadPowerUp runs, the pickup consists of the quad alone.
    parts_ = {quad_};
    // Four points stay zero until setQuadCorners places them; the face lists them from 4 down to
    // 1.
    quad_->addPoints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    auto face = quad_->AddFace({4, 3, 2, 1});
    face->SpecularK = 0.5f;
    face->SpecularN = 50;
}

void PowerUpCImage::setQuadCorners(float X1, float z1, float X2, float z2) {
    // The corners go round the rectangle, (X1,z1), (X2,z1), (X2,z2), (X1,z2), as points 1 to 4;
    // only x and z are set.
    const float corners[4][2] = {{X1, z1}, {X2, z1}, {X2, z2}, {X1, z2}};
    for (int k = 0; k < 4; ++k) {
        PointRecord r;
        r.Coord[0] = corners[k][0];
        r.Coord[2] = corners[k][1];
        r.Coord[3] = 1;
        quad_->setPointRecord(k + 1, r);
    }
}

void PowerUpCImage::setQuadColour(int32_t r, int32_t g, int32_t b) {
    auto face = quad_->getFace(1);
    // Each channel is divided by 256, so 128 gives exactly 0.5 and 255 about 0.996; the diffuse
    // values copy the ambient ones.
    face->AmbientKr = float(r) / 256;
    face->AmbientKg = float(g) / 256;
    face->AmbientKb = float(b) / 256;
    face->DiffuseKr = face->AmbientKr;
    face->DiffuseKg = face->AmbientKg;
    face->DiffuseKb = face->AmbientKb;
}

void PowerUpCImage::LoadPowerUp(std::shared_ptr<AnimationCImage> a, float X1, float z1, float X2, float z2,
                                uint8_t BitmapDepth, int32_t r, int32_t g, int32_t b) {
    setQuadCorners(X1, z1, X2, z2);
    setQuadColour(r, g, b);
    bitmapDepth_ = BitmapDepth;
    auto sprite = std::make_shared<Sprite3D>();
    // The sprite sits over the quad's centre at height 1 and loops, since it is not volatile. Each
    // call replaces the earlier sprite.
    sprite->initialize(std::move(a), (X1 + X2) / 2, 1.0f, (z1 + z2) / 2, false);
    sprite_ = std::move(sprite);
    parts_ = {sprite_, quad_};
}

void PowerUpCImage::TransformPowerUp(std::shared_ptr<AnimationCImage> a, float X1, float z1, float X2, float z2,
                                     int32_t r, int32_t g, int32_t b) {
    // Reuses the bit depth stored by the last LoadPowerUp.
    LoadPowerUp(std::move(a), X1, z1, X2, z2, bitmapDepth_, r, g, b);
}

void PowerUpCImage::frameMove() {
    if (sprite_) sprite_->frameMove();
}

std::vector<engine::Object3DRef> PowerUpCImage::get3DObjects() const {
    std::vector<engine::Object3DRef> objects;
    if (!quad_->isCulled()) objects.push_back(quad_);
    if (sprite_ && !sprite_->isCulled()) objects.push_back(sprite_);
    return objects;
}

void PowerUpCImage::getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) {
    quad_->getRMinRMax(Rmin, Rmax, light_x, light_y, light_z);
    // Both parts widen the same Rmin and Rmax, so the range covers the quad and the sprite.
    if (sprite_) sprite_->getRMinRMax(Rmin, Rmax, light_x, light_y, light_z);
}

void PowerUpCImage::addVisibleParts(const engine::Object3DRef&, std::vector<engine::Object3DRef>& out) {
    if (!quad_->isCulled()) out.push_back(quad_);
    if (sprite_ && !sprite_->isCulled()) out.push_back(sprite_);
}

bool PowerUpCImage::draw(const engine::DrawContext& ctx) {
    engine::DrawContext whole = ctx;
    whole.countedFaces.reset();  // a pickup is always drawn whole
    quad_->draw(whole);
    auto face = quad_->getFace(1);
    // The sprite gets the original context, and is drawn only while the quad's face survived
    // culling.
    if (sprite_ && face && !face->isCulled()) sprite_->draw(ctx);
    // Returns false whether or not anything was drawn.
    return false;
}

}  // namespace kelvo::media
