#pragma once
// The open floor of a grid split into regions: cells that are not walls, joined across their
// four sides. Every node a bot's path search reaches lies at the end of a wall-free line from a
// node reached before, so all of them lie in the region of the start: when no cell of that
// region comes within a step of the goal, the search can only end by reaching every node it can
// and then traces no path. That much is known here without the search.
//
// Labelled once for a grid that nobody writes while it is asked: each row's runs of open cells,
// joined to the runs they touch in the row before. The buffers are sized once per grid size;
// labelling allocates nothing after that.
#include <cstdint>
#include <vector>

#include "game/match/AIByTree.h"

namespace kelvo::match {

class FloorRegions {
public:
    // Labels the grid's open floor (kind 1 is a wall, as for the search).
    void label(const GridView& grid);
    // Sizes the buffers for a grid ahead of labelling it, which would do it anyway.
    void reserveFor(const GridView& grid);

    // The region of cell (x, z); -1 for a wall or a cell outside the labelled grid.
    int32_t regionOf(int32_t x, int32_t z) const;
    // True when (x, z) is open floor and no cell of its region lies within `reach` cells of
    // (goalX, goalZ) along both axes. Safe to ask from several threads at once.
    bool outOfReach(int32_t x, int32_t z, int32_t goalX, int32_t goalZ, int32_t reach) const;

private:
    struct Run {
        int32_t x0, x1;  // first and last cell
    };

    int32_t root(int32_t id) {
        while (parent_[static_cast<std::size_t>(id)] != id) {
            const int32_t up = parent_[static_cast<std::size_t>(parent_[static_cast<std::size_t>(id)])];
            parent_[static_cast<std::size_t>(id)] = up;
            id = up;
        }
        return id;
    }
    void join(int32_t a, int32_t b);
    // The first run of row z that ends at or after column x (the row's end when none does).
    int32_t firstRunReaching(int32_t z, int32_t x) const;

    int32_t xCount_ = 0;
    int32_t zCount_ = 0;
    std::vector<Run> runs_;          // every row's runs, row by row, each row's by x
    std::vector<int32_t> rowStart_;  // per row: its first run; one more entry ends the last row
    std::vector<int32_t> parent_;    // per run: after labelling, its region (its row's first run joined)
};

}  // namespace kelvo::match
