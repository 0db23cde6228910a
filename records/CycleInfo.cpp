/*
 * Stores the mesh file name trimmed; setMeshFilename always returns true.
 */
#include "records/CycleInfo.h"

#include "platform/io/Ansi.h"

namespace kelvo::records {

bool CCycleInfo::setMeshFilename(std::string_view filename) {
    meshFilename_ = platform::io::trimBlanks(filename);
    return true;
}

}  // namespace kelvo::records
