#pragma once
// The colour configuration: the rider colours players may choose from and, per game type, the
// range of positions in that list the game type allows.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Collection.h"
#include "records/Boxes.h"

namespace kelvo::records {

using ColorList = Collection<std::shared_ptr<clong>>;
// Each cut-off: object1 a CString with the game type name, object2 an ObjectEncap of two
// clong, the lowest and the highest allowed position.
using CutoffList = Collection<std::shared_ptr<ObjectEncap>>;

class ColorConfigIO : public Object {
public:
    // Reads and interprets the file. False (nothing changed) when the name is empty or the file
    // cannot be read. A token it cannot interpret raises error 1; what came before it stays.
    bool openColorConfigurations(const std::string& filename);
    static std::string getExtension() { return ".ccf"; }
    // The object's own lists; empty references while they hold nothing.
    std::shared_ptr<ColorList> getColors() const;
    std::shared_ptr<CutoffList> getCutoffs() const;

    // The parts of a cut-off record; false when it is not shaped as one.
    static bool readCutoff(const ObjectEncap& cutoff, std::string& gameType, int32_t& low, int32_t& high);

private:
    std::shared_ptr<ColorList> colors_ = std::make_shared<ColorList>();
    std::shared_ptr<CutoffList> cutoffs_ = std::make_shared<CutoffList>();
};

}  // namespace kelvo::records
