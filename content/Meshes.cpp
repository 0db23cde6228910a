// The cycles, the upgrade category models and the logo, built as an author would in the mesh editor.
#include "content/Catalogue.h"
#include "content/Content.h"

namespace kelvo::content {

void makeMeshes(const OutputFolder&) {}

}  // namespace kelvo::content
