#pragma once
// The collections the editor's document is made of.
#include <memory>
#include <vector>

#include "modeler/core/Profile.h"
#include "modeler/core/Transformed3d.h"
#include "modeler/core/WorkPlane.h"

namespace kelvo::modeler {

using WorkPlaneList = std::vector<std::shared_ptr<WorkPlane>>;
using ProfileList = std::vector<std::shared_ptr<Profile>>;
using SelectedFaces = std::vector<std::shared_ptr<Face3d>>;

// Removes `item` from `list` by identity; false when it is not there.
template <class T>
bool removeByIdentity(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == item) {
            list.erase(it);
            return true;
        }
    return false;
}

}  // namespace kelvo::modeler
