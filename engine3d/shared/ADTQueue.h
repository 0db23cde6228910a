#pragma once
// First-in first-out and last-in first-out containers of object references. What goes in is
// the same object that comes out; null references are refused.
#include <cstdint>
#include <deque>
#include <memory>

#include "platform/Object.h"

namespace kelvo {

class ADTQueue : public Object {
public:
    // Appends at the back; false (and nothing added) for a null reference.
    bool enqueue(ObjectRef obj);
    // Removes and returns the front; error 1 on an empty queue.
    ObjectRef dequeue();
    // The front without removing it; error 2 on an empty queue.
    ObjectRef peek() const;
    void emptyQueue() { items_.clear(); }
    bool isEmpty() const { return items_.empty(); }
    // A new queue with the same objects in the same order; this queue is unchanged.
    std::shared_ptr<ADTQueue> clone() const;

    int32_t count() const { return static_cast<int32_t>(items_.size()); }

private:
    std::deque<ObjectRef> items_;
};

class ADTStack : public Object {
public:
    // Makes obj the top; false (and nothing added) for a null reference.
    bool push(ObjectRef obj);
    // Removes and returns the top; error 1 on an empty stack.
    ObjectRef pop();
    // The top without removing it; error 2 on an empty stack.
    ObjectRef peek() const;
    void emptyStack() { items_.clear(); }
    bool isEmpty() const { return items_.empty(); }
    int32_t size() const { return static_cast<int32_t>(items_.size()); }

private:
    std::deque<ObjectRef> items_;  // back is the top
};

}  // namespace kelvo
