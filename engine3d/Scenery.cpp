/*
 * Builds grid-shaped surroundings. Height functions give each grid point its y. GridSolid3D turns
 * a rectangle of points into the quad faces of one solid and draws it unlit and
 * transparent-filled. IStaticEnvironment lays out four such grids and culls, counts and draws them
 * together. The surroundings kinds differ only in colour and in the height function they hand to
 * buildPieces. Heights are read only inside GridSolid3D::initialize, so random heights stay fixed
 * for the life of a grid.
 */
#include "engine3d/Scenery.h"

#include <algorithm>
#include <cmath>

#include "engine3d/VisualTransformer.h"
#include "platform/Color.h"
#include "platform/Numbers.h"
#include "platform/draw/Picture.h"
#include "platform/Random.h"

namespace kelvo::engine {

namespace {

const LightList& noLights() {
    // This is an empty list held for the whole run, so an unlit context can point at it.
    static const LightList none;
    return none;
}

}  // namespace

// ---- Height functions ----

void GridSolid3DYFac::initialize(float width, float height, float increment, float upperBound, float lowerBound) {
    width_ = width;
    // Only the height is rounded to a whole number; width and increment are kept as given.
    height_ = nearestInt(height);
    increment_ = increment;
    upperBound_ = upperBound;
    lowerBound_ = lowerBound;
}

// The base function makes a flat grid.
float GridSolid3DYFac::getY(float, float) { return 0; }

bool GridSolid3DYFac::onOutline(float x, float z) const {
    // The outline is that of the rectangle from 0 to -edgeX() in x and from 0 to -edgeZ() in z. A
    // point counts only when it lies exactly on an edge and within the other edge's span.
    const float ex = -edgeX(), ez = -edgeZ();
    return ((x == 0 || x == ex) && ez <= z && z <= 0) || ((z == 0 || z == ez) && ex <= x && x <= 0);
}

bool GridSolid3DYFac::onZeroLines(float x, float z) const {
    const float ex = edgeX(), ez = edgeZ();
    // Unlike onOutline, these lines are unbounded, and they lie at both +edge and -edge in each
    // axis.
    return x == 0 || x == ex || x == -ex || z == 0 || z == ez || z == -ez;
}

float GridSolid3DYFacRandom::getY(float X, float z) {
    return onZeroLines(X, z) ? 0.0f : platform::randomSingle(upperBound_, lowerBound_);
}

float GridSolid3DYFacUBBC::getY(float X, float z) { return onOutline(X, z) ? 0.0f : upperBound_; }

float GridSolid3DYFacRBC::getY(float X, float z) {
    return onOutline(X, z) ? 0.0f : platform::randomSingle(upperBound_, lowerBound_);
}

void GridSolid3DYFacTowers::initialize(float width, float height, float increment, float upperBound,
                                       float lowerBound) {
    GridSolid3DYFac::initialize(width, height, increment, upperBound, lowerBound);
    // The table is stored x-major with (columns+1) by (rows+1) entries. A width of 40.4 and a
    // height of 20 give 41 by 21, which is 861 heights.
    columns_ = nearestLong(std::fabs(width));
    rows_ = std::abs(int32_t(height_));
    table_.assign(std::size_t(columns_ + 1) * std::size_t(rows_ + 1), 0.0f);
    // Each of the 75 towers fills an 11 by 11 square of table cells with one random height. A
    // later tower overwrites an earlier one where they overlap.
    for (int tower = 0; tower < 75; ++tower) {
        // With width 40 and increment 2, the corner's x is drawn up to nearestLong(28) = 28, so a
        // tower ending at 38 still fits in a 41-column table.
        const int32_t px = platform::randomLong(nearestLong(std::fabs(width) - increment - 10), 0);
        const int32_t pz = platform::randomLong(nearestLong(float(rows_) - increment - 10), 0);
        const float h = platform::randomSingle(upperBound, lowerBound);
        // A table too small for a tower keeps what fits.
        for (int32_t x = std::max(px, 0); x <= std::min(px + 10, columns_); ++x)
            for (int32_t z = std::max(pz, 0); z <= std::min(pz + 10, rows_); ++z)
                table_[std::size_t(x) * std::size_t(rows_ + 1) + std::size_t(z)] = h;
    }
}

float GridSolid3DYFacTowers::getY(float X, float z) {
    if (onZeroLines(X, z)) return 0;
    // Coordinates are read by absolute value and rounded, so x = -12.4 and x = 12.4 both read
    // column 12.
    const double ax = nearest(std::fabs(X)), az = nearest(std::fabs(z));
    if (!(ax <= columns_ && az <= rows_)) return 0;  // outside the table: no tower
    return table_[std::size_t(ax) * std::size_t(rows_ + 1) + std::size_t(az)];
}

// ---- GridSolid3D ----

bool GridSolid3D::initialize(float X1, float deltax, int16_t xnum, float z1, float deltaz, int16_t znum,
                             uint32_t gridColor, GridSolid3DYFac& yValueMaker, std::shared_ptr<SolidBehavior> solidB) {
    X1_ = X1;
    deltax_ = deltax;
    xnum_ = xnum;
    z1_ = z1;
    deltaz_ = deltaz;
    znum_ = znum;
    solid_ = std::make_shared<Solid3d>();

    std::vector<float> coords;
    // Negative counts are clamped to 0, so the reserve never wraps to a huge size.
    coords.reserve(std::size_t(std::max<int>(xnum, 0)) * std::size_t(std::max<int>(znum, 0)) * 3);
    float x = X1;
    // Points are laid out x-major: the 1-based index of the point in column i, row j is (i-1)*znum
    // + j, and its height comes from yValueMaker at that spot.
    for (int i = 1; i <= xnum; ++i) {
        float z = z1;
        for (int j = 1; j <= znum; ++j) {
            coords.insert(coords.end(), {x, yValueMaker.getY(x, z), z});
            z += deltaz;
        }
        x += deltax;
    }
    solid_->addPoints(coords);

    int32_t k = 1;
    // Each quad joins (i,j), (i,j+1), (i+1,j+1) and (i+1,j). The extra ++k after a column skips
    // its last point, so no face wraps into the next column. With znum 3 the faces are {1,2,5,4}
    // and {2,3,6,5}, and then k jumps to 4.
    for (int i = 1; i <= xnum - 1; ++i) {
        for (int j = 1; j <= znum - 1; ++j) {
            solid_->AddFace({k, k + 1, k + znum + 1, k + znum});
            ++k;
        }
        ++k;
    }
    // Hiding surfaces off and convexity on mean the grid's faces are neither sorted nor hidden.
    solid_->setHideSurfaces(false);
    solid_->setIsConvex(true);
    solid_->setSolidBehavior(std::move(solidB));
    R_ = platform::redOf(gridColor);
    G_ = platform::greenOf(gridColor);
    B_ = platform::blueOf(gridColor);
    return true;
}

bool GridSolid3D::SetColorShift(int32_t width, int32_t height, int32_t increment) {
    // A width of 100 and an increment of 10 give nx = round(100/10 - 1) = 9.
    const int32_t nx = nearestLong(double(width) / increment - 1), ny = nearestLong(double(height) / increment - 1);
    if (nx < 1 || ny < 1) return false;
    // The angle steps spread a and b from 0 to pi over nx and ny points.
    const float da = float(3.14159265358979 / (nx - 1)), db = float(3.14159265358979 / (ny - 1));
    colorShift_.assign(std::size_t(nx) * std::size_t(ny), 0.0f);
    float a = 0;
    for (int32_t i = 1; i <= nx; ++i, a += da) {
        float b = 0;
        for (int32_t j = 1; j <= ny; ++j, b += db)
            colorShift_[std::size_t(i - 1) * std::size_t(ny) + std::size_t(j - 1)] =
                float((std::sin(double(b)) + std::sin(double(a))) * 19);
    }
    return true;
}

bool GridSolid3D::draw(const DrawContext& ctx) {
    // The grid's own colour is added to the context's forced channels; with forced -1, a red of
    // 100 is passed on as 99.
    const DrawContext own = ctx.withForced(R_ + ctx.forcedRed, G_ + ctx.forcedGreen, B_ + ctx.forcedBlue);
    if (ctx.countedFaces) {
        // A counted-faces picture draws every face of the grid through drawFaces, lit by the
        // context's lights.
        solid_->drawFaces(own, solid_->GetFaceNum());
        return false;
    }
    Picture& pic = ctx.picture();
    // The fill and draw styles are saved and restored, so the transparent outline style does not
    // carry into later draws.
    const int fillStyle = pic.fillStyle(), drawStyle = pic.drawStyle();
    pic.setFillStyle(platform::vbFSTransparent);
    pic.setDrawStyle(platform::vbSolid);
    DrawContext unlit = own;
    unlit.lights = &noLights();
    solid_->draw(unlit);
    pic.setFillStyle(fillStyle);
    pic.setDrawStyle(drawStyle);
    // Every path of this draw returns false.
    return false;
}

// ---- Surroundings ----

void IStaticEnvironment::initialize(float, float, float, const std::string&, const std::string&,
                                    std::shared_ptr<SolidBehavior>, int32_t, int32_t, int32_t) {}

void IStaticEnvironment::buildPieces(float W, float H, float inc, const std::shared_ptr<SolidBehavior>& solidB,
                                     bool wholeNumbers,
                                     const std::function<GridSolid3DYFac&(int, const PieceLayout&)>& heights) {
    auto count = [](double v) { return nearestInt(v); };
    // With W 400 and inc 10, longCount is (400+180-10)/10+1 = 58 and depthCount is 90/10+1 = 10.
    // With H 300, sideCount is (300-10)/10+1 = 30.
    const int16_t longCount = count((double(W) + 180 - inc) / inc + 1);
    const int16_t depthCount = count(90.0 / inc + 1);
    const int16_t sideCount = count((double(H) - inc) / inc + 1);
    float farX = -(W - inc), farZ = -(H - inc);
    if (wholeNumbers) {
        farX = float(nearestLong(farX));
        farZ = float(nearestLong(farZ));
    }
    const PieceLayout layouts[4] = {
        {90, -2 * inc, longCount, 0, 2 * inc, depthCount},
        {0, 2 * inc, depthCount, 0, -2 * inc, sideCount},
        {farX, -2 * inc, depthCount, 0, -2 * inc, sideCount},
        {90, -2 * inc, longCount, farZ, -2 * inc, depthCount},
    };
    parts_.clear();
    // Each piece's heights are asked for with its number 1 to 4. The returned reference is used
    // only during initialize, which reads every height before it returns, so the heights object
    // can be reused for the next piece.
    for (int piece = 1; piece <= 4; ++piece) {
        const PieceLayout& l = layouts[piece - 1];
        auto grid = std::make_shared<GridSolid3D>();
        grid->initialize(l.X1, l.deltax, l.xnum, l.z1, l.deltaz, l.znum, color_, heights(piece, l), solidB);
        parts_.push_back(std::move(grid));
    }
}

void IStaticEnvironment::cull(float X, float Y, float z, bool useCoord2) {
    // Each piece is culled by depth alone, on the same eye.
    for (const auto& p : parts_) p->cullDepthOnly(X, Y, z, useCoord2);
}

int32_t IStaticEnvironment::GetFaceNum() const {
    int32_t n = 0;
    for (const auto& p : parts_) n += p->GetFaceNum();
    return n;
}

bool IStaticEnvironment::isCulled() const {
    // Without pieces, the surroundings never count as culled, even though all_of over an empty
    // list would say true.
    if (!hasPieces_) return false;
    return std::all_of(parts_.begin(), parts_.end(), [](const GridSolid3DRef& p) { return p->isCulled(); });
}

std::shared_ptr<std::vector<GridSolid3DRef>> IStaticEnvironment::getObjects3D() const {
    // Without pieces this gives null rather than an empty list.
    if (!hasPieces_) return nullptr;
    auto out = std::make_shared<std::vector<GridSolid3DRef>>();
    for (const auto& p : parts_)
        if (!p->isCulled()) out->push_back(p);
    return out;
}

bool IStaticEnvironment::draw(const DrawContext& ctx) {
    if (!hasPieces_) return false;
    Picture& pic = ctx.picture();
    VisualTransformer saved;
    // The picture's box state is saved here and put back after the pieces are drawn.
    saved.initializePictureBox(pic);
    pic.setFillStyle(platform::vbFSTransparent);
    pic.setDrawStyle(platform::vbSolid);
    const int32_t red = platform::redOf(color_), green = platform::greenOf(color_), blue = platform::blueOf(color_);
    DrawContext unlit = ctx.withForced(ctx.forcedRed + red, ctx.forcedGreen + green, ctx.forcedBlue + blue);
    unlit.lights = &noLights();
    // Clearing countedFaces sends every piece down the outline branch instead of drawFaces.
    unlit.countedFaces.reset();
    for (const auto& p : parts_) p->draw(unlit);  // each piece adds its own colour again
    saved.transformPictureBox(pic);
    return false;
}

// The five surroundings differ in colour and height function only.

StaticEnvironmentDes::StaticEnvironmentDes() : IStaticEnvironment(platform::rgb(102, 76, 25)) {}
StaticEnvironmentEncloser::StaticEnvironmentEncloser() : IStaticEnvironment(platform::rgb(0, 90, 0)) {}
StaticEnvironmentFlat::StaticEnvironmentFlat() : IStaticEnvironment(platform::rgb(100, 100, 100)) {}
StaticEnvironmentFrozen::StaticEnvironmentFrozen() : IStaticEnvironment(platform::rgb(0, 0, 90)) {}
StaticEnvironmentVolcano::StaticEnvironmentVolcano() : IStaticEnvironment(platform::rgb(100, 0, 0)) {}

void StaticEnvironmentDes::initialize(float width, float height, float increment, const std::string&,
                                      const std::string&, std::shared_ptr<SolidBehavior> solidB, int32_t, int32_t,
                                      int32_t) {
    // A random height function is given the bounds 0 and 0.
    buildWithOneHeightFunction<GridSolid3DYFacRandom>(width, height, increment, 0, 0, solidB);
}

void StaticEnvironmentEncloser::initialize(float width, float height, float increment, const std::string&,
                                           const std::string&, std::shared_ptr<SolidBehavior> solidB, int32_t,
                                           int32_t, int32_t) {
    // Every inner point of the grid sits at 50, and only the outline stays at 0.
    buildWithOneHeightFunction<GridSolid3DYFacUBBC>(width, height, increment, 50, 50, solidB);
}

void StaticEnvironmentFlat::initialize(float width, float height, float increment, const std::string&,
                                       const std::string&, std::shared_ptr<SolidBehavior> solidB, int32_t, int32_t,
                                       int32_t) {
    buildWithOneHeightFunction<GridSolid3DYFac>(width, height, increment, 0, 0, solidB);
}

void StaticEnvironmentVolcano::initialize(float width, float height, float increment, const std::string&,
                                          const std::string&, std::shared_ptr<SolidBehavior> solidB, int32_t,
                                          int32_t, int32_t) {
    // Random heights are drawn with the bounds -20 and 50, except on the zero lines.
    buildWithOneHeightFunction<GridSolid3DYFacRandom>(width, height, increment, -20, 50, solidB);
}

void StaticEnvironmentFrozen::initialize(float width, float height, float increment, const std::string&,
                                         const std::string&, std::shared_ptr<SolidBehavior> solidB, int32_t, int32_t,
                                         int32_t) {
    // New towers for every piece, over the piece's own extent.
    GridSolid3DYFacTowers towers;
    buildPieces(width, height, increment, solidB, true, [&](int piece, const PieceLayout& l) -> GridSolid3DYFac& {
        // Here w and h take the sign of the step, and the towers table uses their absolute values.
        // For piece 1, with 58 points at step -20, w is -1160 + 90 = -1070, which gives 1070
        // columns.
        float w = float(l.xnum * double(l.deltax)), h = float(l.znum * double(l.deltaz));
        if (piece == 1) w += 90;
        if (piece == 3) w += l.X1;
        if (piece == 4) {
            w += 90;
            h += l.z1;
        }
        // Towers get heights drawn with the bounds 100 and 0, in a table made for this piece
        // alone.
        towers.initialize(w, h, increment, 100, 0);
        return towers;
    });
}

}  // namespace kelvo::engine
