#pragma once
// Every object that can stand in a collection, a queue or a stack derives from Object.
// Objects are held by shared reference: what goes into a container comes out the same.
#include <cstdint>
#include <memory>
#include <string>

namespace kelvo {

class Object {
public:
    virtual ~Object() = default;
};

using ObjectRef = std::shared_ptr<Object>;

// A whole number, boxed, for the lists that hold objects (colour lists, cut-offs, mesh data).
class clong : public Object {
public:
    clong() = default;
    explicit clong(int32_t v) : value_(v) {}
    void setLong(int32_t v) { value_ = v; }
    int32_t getLong() const { return value_; }
    std::string toString() const { return std::to_string(value_); }

private:
    int32_t value_ = 0;
};

}  // namespace kelvo
