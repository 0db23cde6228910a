#pragma once
// Small routines the game calls from many places.
#include <cstdint>
#include <string>

#include "platform/Collection.h"

namespace kelvo::records {
namespace GameRelatedMod {

// Nothing when `ok`; otherwise a critical box "Error <step>" titled "Loading Error..." and,
// once it is closed, the program ends at once.
void checkLoadStep(bool ok, const std::string& step);

// The names (without folder) of the regular, visible files matching `pattern`, a folder
// followed by a wildcard ("...\uif\*.uif"; a folder ending in a separator lists every file).
// Names come sorted without regard to case. False when the folder cannot be searched.
bool listFileNames(const std::string& pattern, Collection<std::string>& names);

// `folder` (ending in "\" or "/") followed by the name, for every regular, visible file in it.
bool listFilePaths(const std::string& folder, Collection<std::string>& paths);

// A random whole number from lower to upper, both included. The upper bound comes first.
int32_t randomLong(int32_t upper, int32_t lower);

// (upper - lower + 1) * Rnd + lower: so randomSingle(1, 0) lies in [0, 2).
float randomSingle(float upper, float lower);

int32_t maxLong(int32_t a, int32_t b);

// The red, green and blue bytes of a colour (red in the low byte); the top byte is ignored.
void splitRGB(int32_t colour, int32_t& r, int32_t& g, int32_t& b);

}  // namespace GameRelatedMod
}  // namespace kelvo::records
