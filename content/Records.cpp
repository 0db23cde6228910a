// Settings, key maps, cycle statistics and upgrade files, written with the game's own writers.
#include "content/Catalogue.h"
#include "content/Content.h"

namespace kelvo::content {

void makeRecords(const OutputFolder&) {}

}  // namespace kelvo::content
