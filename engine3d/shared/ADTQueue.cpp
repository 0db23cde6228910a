/*
 * Implements the queue and stack declared beside it, each over a deque: the queue adds at the back
 * and takes from the front, while the stack adds and takes at the back. A null reference is
 * refused with false. Taking or peeking from an empty container raises error 1 or 2 instead of
 * returning.
 */
#include "engine3d/shared/ADTQueue.h"

#include "platform/Error.h"

namespace kelvo {

bool ADTQueue::enqueue(ObjectRef obj) {
    if (!obj) return false;
    items_.push_back(std::move(obj));
    return true;
}

ObjectRef ADTQueue::dequeue() {
    if (items_.empty()) raise(1, "", "Cannot dequeue from ADTQueue since there are no objects in queue.");
    // The front is moved out before pop_front, which destroys the element left in the deque.
    ObjectRef front = std::move(items_.front());
    items_.pop_front();
    return front;
}

ObjectRef ADTQueue::peek() const {
    if (items_.empty()) raise(2, "", "Cannot peek from ADTQueue since there are no objects in queue.");
    return items_.front();
}

std::shared_ptr<ADTQueue> ADTQueue::clone() const {
    auto copy = std::make_shared<ADTQueue>();
    copy->items_ = items_;
    return copy;
}

bool ADTStack::push(ObjectRef obj) {
    if (!obj) return false;
    items_.push_back(std::move(obj));
    return true;
}

ObjectRef ADTStack::pop() {
    if (items_.empty()) raise(1, "ADTStack", "Cannot pop because no items exist in stack");
    ObjectRef top = std::move(items_.back());
    items_.pop_back();
    return top;
}

ObjectRef ADTStack::peek() const {
    if (items_.empty()) raise(2, "ADTStack", "Cannot peek because no items exist in stack");
    return items_.back();
}

}  // namespace kelvo
