#pragma once
// CImage pictures that live in the 3D scene: frame animations, the playback state of one
// sprite over a shared animation, billboard sprites and the power-up pickups on the floor.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine3d/Object3D.h"
#include "engine3d/Solid3d.h"
#include "media/CImage.h"

namespace kelvo::media {

using CImageRef = std::shared_ptr<CImage>;

class AnimationCImage : public Object {
public:
    // The count given to LoadSprite (0 until then); the last frame for the sprites playing it.
    int32_t MaxFrameCount = 0;

    // Loads MaxPicNum frames named by inserting minPicNum, minPicNum + 1, ... before the last
    // four characters of filename. A frame that fails raises the CImage error; the frames
    // loaded before it stay.
    void LoadSprite(const std::string& filename, int32_t minPicNum, int32_t MaxPicNum, bool loopAnim,
                    uint8_t BIDBitDepth, bool AdditiveMode);
    void frameMove();
    bool moveToFrame(int32_t frameIndex);
    void resetAnimation();
    // The current frame, unless before the start or finished.
    void draw(platform::Picture& Picture, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool useAdditiveBlit,
              int32_t sourceAlpha);
    bool isFinished() const { return finished_; }
    bool loopAnimation() const { return loop_; }
    void loopAnimation(bool loop) { loop_ = loop; }
    std::vector<CImageRef>& getFrames() { return frames_; }
    int32_t currentFrame() const { return current_; }
    // Appends one frame; MaxFrameCount stays as it is.
    bool addCImage(CImageRef image);
    // Appends every element when all of them are CImage objects; otherwise appends nothing.
    bool addCImages(const std::vector<ObjectRef>& images);

private:
    int32_t current_ = 0;
    bool loop_ = false;
    std::vector<CImageRef> frames_;
    bool finished_ = false;
};

// The play position of one sprite over an animation that many sprites share.
class ShelledAnimationCImage {
public:
    void initialize(std::shared_ptr<AnimationCImage> a, bool loopAnim);
    // Steps past the animation's MaxFrameCount wrap (looping) or finish.
    void frameMove();
    bool isFinished() const { return finished_; }
    int32_t currentFrame() const { return current_; }
    // Draws frame `current`; a frame the animation does not have raises error 9.
    void draw(platform::Picture& Picture, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool useAdditiveBlit,
              int32_t sourceAlpha);

private:
    std::shared_ptr<AnimationCImage> animation_;
    bool loop_ = false;
    int32_t current_ = 1;
    bool finished_ = false;
};

// The largest on-screen sprite side in pixels, and its half: the owner of a picture passes them
// to the sprites' draws (DrawContext::maxSpriteSize).
struct SpriteSizeLimit {
    int32_t side = 0;
    int32_t half = 0;
};
// 0.15625 of the picture's scale width, and half of that, each rounded half to even.
SpriteSizeLimit spriteSizeLimit(const platform::Picture& picture);

// A billboard: one point that the scene's transforms move, culled by a tiny cube around its
// first position, drawn additively as a square whose side falls with the squared distance.
class Sprite3D : public engine::Object3D {
public:
    Sprite3D();

    // volatile_ true plays the animation once.
    bool initialize(std::shared_ptr<AnimationCImage> a, float X, float Y, float z, bool volatile_);
    // Moves the drawn point; the culling cube stays where initialize put it.
    void setSpritePos(float X, float Y, float z);
    void frameMove() { playback_.frameMove(); }
    void resetTransformedPoints();
    void Culled(bool b) override;
    bool isFinished() const { return playback_.isFinished(); }
    bool isCulled() const override;
    const engine::Solid3d& position() const { return *position_; }
    const ShelledAnimationCImage& playback() const { return playback_; }

    void SetZMax() override;
    float zmax() override;
    // Lights, shift, counted faces and forced colours are ignored. False when culled, at the
    // eye, or when the frame cannot be drawn.
    bool draw(const engine::DrawContext& ctx) override;
    // Itself unless culled.
    void addVisibleParts(const engine::Object3DRef& self, std::vector<engine::Object3DRef>& out) override {
        if (!isCulled()) out.push_back(self);
    }
    void reset() override { resetTransformedPoints(); }
    void cull(float X, float Y, float z, bool useCoord2) override;
    void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) override;
    void clipEye(float r) override;
    void transform(const engine::Matrix4& M, engine::Slot from, engine::Slot to) override;

private:
    engine::Solid3dRef position_;
    engine::Solid3dRef probe_;
    ShelledAnimationCImage playback_;
};

// A pickup on the arena floor: a coloured quad with a looping sprite hovering over its middle.
class PowerUpCImage : public engine::Composite3D<engine::Object3D> {
public:
    PowerUpCImage();

    bool getVisible() const { return visible_; }
    void visible(bool v) { visible_ = v; }
    void LoadPowerUp(std::shared_ptr<AnimationCImage> a, float X1, float z1, float X2, float z2, uint8_t BitmapDepth,
                     int32_t r, int32_t g, int32_t b);
    // LoadPowerUp again with the bitmap depth already held.
    void TransformPowerUp(std::shared_ptr<AnimationCImage> a, float X1, float z1, float X2, float z2, int32_t r,
                          int32_t g, int32_t b);
    void frameMove();
    void resetTransformedPoints() { reset(); }
    // The quad when not culled, then the sprite when not culled: the match draws these two.
    std::vector<engine::Object3DRef> get3DObjects() const;
    void addVisibleParts(const engine::Object3DRef&, std::vector<engine::Object3DRef>& out) override;

    const engine::Solid3d& quad() const { return *quad_; }
    const std::shared_ptr<Sprite3D>& sprite() const { return sprite_; }
    uint8_t bitmapDepth() const { return bitmapDepth_; }

    float zmax() override { return quad_->zmax(); }
    // The sprite's answer when there is a sprite, else the quad's.
    void getRMinRMax(float& Rmin, float& Rmax, float light_x, float light_y, float light_z) override;
    void getRMinRMaxForLights(const engine::LightList& lights, float* Rmin, float* Rmax) override {
        Object3D::getRMinRMaxForLights(lights, Rmin, Rmax);
    }
    // The quad, then the sprite when the quad's face is not culled. Nothing in the game draws a
    // pickup this way; the answer is always false.
    bool draw(const engine::DrawContext& ctx) override;

private:
    void setQuadCorners(float X1, float z1, float X2, float z2);
    void setQuadColour(int32_t r, int32_t g, int32_t b);

    std::shared_ptr<Sprite3D> sprite_;
    bool visible_ = false;
    uint8_t bitmapDepth_ = 0;
    engine::Solid3dRef quad_;
};

}  // namespace kelvo::media
