#pragma once
// Small objects that let texts, pairs and surroundings stand in object collections.
#include <memory>
#include <string>

#include "platform/Object.h"

namespace kelvo::engine {
class IStaticEnvironment;
}

namespace kelvo::records {

// One text, boxed.
class CString : public Object {
public:
    CString() = default;
    explicit CString(std::string s) : s_(std::move(s)) {}
    void setString(std::string s) { s_ = std::move(s); }
    const std::string& getString() const { return s_; }

private:
    std::string s_;
};

// A pair of object references; either may be empty.
class ObjectEncap : public Object {
public:
    void setObject1(ObjectRef o) { object1_ = std::move(o); }
    void setObject2(ObjectRef o) { object2_ = std::move(o); }
    const ObjectRef& object1() const { return object1_; }
    const ObjectRef& object2() const { return object2_; }

private:
    ObjectRef object1_;
    ObjectRef object2_;
};

// A surroundings object with its caption ("Desert", "Flat", ...).
class EnvironmentStr : public Object {
public:
    using Environment = std::shared_ptr<engine::IStaticEnvironment>;

    // Stores both and returns true; an empty surroundings reference changes nothing.
    bool initialize(Environment e, std::string caption) {
        if (!e) return false;
        environment_ = std::move(e);
        caption_ = std::move(caption);
        return true;
    }
    const Environment& getEnvironment() const { return environment_; }
    const std::string& getCaption() const { return caption_; }

private:
    Environment environment_;
    std::string caption_;
};

}  // namespace kelvo::records
