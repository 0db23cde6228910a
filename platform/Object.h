#pragma once
// Every object that can stand in a collection, a queue or a stack derives from Object.
// Objects are held by shared reference: what goes into a container comes out the same.
#include <memory>

namespace kelvo {

class Object {
public:
    virtual ~Object() = default;
};

using ObjectRef = std::shared_ptr<Object>;

}  // namespace kelvo
