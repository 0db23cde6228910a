/*
 * Lays out the arena's collision grid for a round. build sizes and clears the CollisionGrid,
 * places the flag's block through placeFlag when asked, then scatters power-up blocks at positions
 * drawn with rnd(). The flag is placed first, so blockFits keeps every later block off its cells.
 * The flag centre that placeFlag records in flagX_ and flagZ_ is what getFlagPosition hands to the
 * bots. DeleteColMatrix and GetColInfo pass straight through to the grid; GetColInfo answers an
 * empty cell with owner 0 outside it.
 */
#include "game/match/ArenaGrid.h"

#include <algorithm>

#include "game/match/MatchRandom.h"
#include "game/match/Riders.h"
#include "platform/Numbers.h"

namespace kelvo::match {

bool ArenaGrid::build(int32_t width, int32_t height, int32_t increment, bool RedimMatrix, bool withFlag,
                      const Riders& riders) {
    // Without a resize the existing cells are cleared and reused at their old size, even when
    // width or height differ from the last build.
    const bool resize = RedimMatrix || grid_.empty();
    if (resize) grid_.resize(CollisionGrid::cellsFor(width, increment), CollisionGrid::cellsFor(height, increment));
    grid_.clear();

    // teamFrags and GetTeamNumMax are asked for the current player count, so a match with nobody
    // in it gets no flag.
    if (withFlag && riders.PNumPlayers() > 0)
        placeFlag(width, height, increment, riders);

    const double across = kelvo::nearest(width / (increment * 4.0));
    const double deep = kelvo::nearest(height / (increment * 4.0));
    // One block per four tiles along the longer side, for example width 800, height 600, increment
    // 10: across 20, deep 15, count 20.
    const int count = static_cast<int>(std::max(across, deep));
    for (int block = 0; block < count; ++block) {
        int failed = 0;
        // A block has 31 tries (failed 0 to 30) to find a free spot before it is given up.
        while (failed <= 30) {
            // The subtraction of 6 keeps the anchor far enough from the far edge for the block's
            // further cells; blockFits still checks.
            const int x0 = static_cast<int>(kelvo::Int((width - increment - 6) * static_cast<double>(rnd())));
            const int z0 = static_cast<int>(kelvo::Int((height - increment - 6) * static_cast<double>(rnd())));
            if (!grid_.blockFits(x0, z0)) {
                ++failed;
                continue;
            }
            // The draw reaches one kind past the table: that kind, like the flag's, takes a new
            // place and kind without counting as a failure.
            const double kinds = static_cast<double>(kPowerUps.size()) + 1.0;
            const auto kind = static_cast<int16_t>(kelvo::Int(rnd() * kinds + kFirstBlockKind));
            const PowerUp* block = blockPowerUp(kind);
            // A kind that has no table row, or whose row is not placed at random, redraws both
            // place and kind.
            if (!block || !block->placedAtRandom) continue;
            grid_.placeBlock(x0, z0, kind);
            break;
        }
    }
    // Tells the caller whether cells were reallocated.
    return resize;
}

// The block starts in the middle and moves toward the side of the team that leads in frags.
void ArenaGrid::placeFlag(int32_t width, int32_t height, int32_t increment, const Riders& riders) {
    const auto t = riders.teamFrags(riders.PNumPlayers());
    const int16_t teams = riders.GetTeamNumMax(riders.PNumPlayers());
    const double half = (width - increment) / 2.0;
    double cx = half;
    // For example width 800, increment 10: half is 395; team 1 at 5 frags against team 2's 3 gives
    // cx 400.
    if (t[1] > t[2]) cx = half + t[1];
    else if (t[2] > t[1]) cx = half - t[2];
    const double halfZ = (height - increment) / 2.0;
    double cz = halfZ;
    // z moves only with three or four teams; with three, team 3's frags always push toward +z.
    if (teams == 3) cz = halfZ + t[3];
    else if (teams == 4) cz = t[3] > t[4] ? halfZ + t[3] : t[4] > t[3] ? halfZ - t[4] : halfZ;
    cx = kelvo::nearest(cx);
    cz = kelvo::nearest(cz);
    // A large frag lead would push the block off the floor: keep all of it inside.
    const int reach = kBlockSize / 2;
    // The clamp is skipped when the grid is narrower than a block, since its bounds would then be
    // inverted.
    if (grid_.widthCount() >= kBlockSize) cx = std::clamp<double>(cx, reach, grid_.maxX() - reach);
    if (grid_.heightCount() >= kBlockSize) cz = std::clamp<double>(cz, reach, grid_.maxZ() - reach);
    const int x0 = static_cast<int>(kelvo::nearest(cx - reach));
    const int z0 = static_cast<int>(kelvo::nearest(cz - reach));
    // When the spot is taken or off the grid no block is written, yet the centre below is recorded
    // either way.
    if (grid_.blockFits(x0, z0)) grid_.placeBlock(x0, z0, CellKind::Flag);
    flagX_ = x0 + reach;
    flagZ_ = z0 + reach;
}

void ArenaGrid::DeleteColMatrix(int32_t index, int32_t, int32_t, int32_t) {
    // Only the kind is cleared; the width, height and increment arguments are not read.
    grid_.clearOwner(static_cast<int16_t>(index));
}

void ArenaGrid::GetColInfo(int32_t i, int32_t j, int16_t& col_inf, int16_t& player_num) const {
    // Out-of-range cells read as empty with owner 0 instead of indexing the array.
    if (!grid_.inside(i, j)) {
        col_inf = CellKind::Empty;
        player_num = 0;
        return;
    }
    const ColInfo& c = grid_.at(i, j);
    col_inf = c.kind;
    player_num = c.owner;
}

}  // namespace kelvo::match
