#pragma once
// The runtime's ordered collection: items numbered from 1, each optionally reachable by a text
// key compared without regard to case. A bad index raises error 9, a missing key error 5 and a
// key used twice error 457, as the runtime reports them.
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Error.h"

namespace kelvo {

namespace collection_detail {
// The form a key is compared in: case-folded.
std::string foldKey(std::string_view key);
[[noreturn]] void badIndex();
[[noreturn]] void missingKey();
[[noreturn]] void duplicateKey();
}  // namespace collection_detail

template <class T>
class Collection {
    struct Node {
        T value;
        std::string key;  // as given; empty when the item has none
    };
    using Nodes = std::vector<std::unique_ptr<Node>>;

public:
    // Iterates the items in order, yielding T&.
    template <class NodeIt, class Ref>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = Ref;
        using pointer = std::remove_reference_t<Ref>*;
        Iterator() = default;
        explicit Iterator(NodeIt it) : it_(it) {}
        reference operator*() const { return (*it_)->value; }
        pointer operator->() const { return &(*it_)->value; }
        Iterator& operator++() { ++it_; return *this; }
        Iterator operator++(int) { Iterator old = *this; ++it_; return old; }
        bool operator==(const Iterator& other) const { return it_ == other.it_; }

    private:
        NodeIt it_{};
    };
    using iterator = Iterator<typename Nodes::iterator, T&>;
    using const_iterator = Iterator<typename Nodes::const_iterator, const T&>;

    Collection() = default;
    Collection(const Collection& other) { *this = other; }
    Collection& operator=(const Collection& other) {
        if (this == &other) return *this;
        clear();
        for (const auto& n : other.nodes_) add(n->value, n->key);
        return *this;
    }
    Collection(Collection&&) noexcept = default;
    Collection& operator=(Collection&&) noexcept = default;

    int count() const { return static_cast<int>(nodes_.size()); }
    bool empty() const { return nodes_.empty(); }

    // Adds at the end. An empty key means the item has none.
    void add(T item, std::string_view key = {}) { insertAt(nodes_.size(), std::move(item), key); }
    // Adds so that the new item stands before item `before` (1..count).
    void addBefore(int before, T item, std::string_view key = {}) {
        insertAt(position(before), std::move(item), key);
    }
    void addBefore(std::string_view beforeKey, T item, std::string_view key = {}) {
        insertAt(position(beforeKey), std::move(item), key);
    }
    // Adds so that the new item stands after item `after` (1..count).
    void addAfter(int after, T item, std::string_view key = {}) {
        insertAt(position(after) + 1, std::move(item), key);
    }
    void addAfter(std::string_view afterKey, T item, std::string_view key = {}) {
        insertAt(position(afterKey) + 1, std::move(item), key);
    }

    void remove(int index) { eraseAt(position(index)); }
    void remove(std::string_view key) { eraseAt(position(key)); }
    void clear() {
        nodes_.clear();
        byKey_.clear();
    }

    T& item(int index) { return nodes_[position(index)]->value; }
    const T& item(int index) const { return nodes_[position(index)]->value; }
    T& item(std::string_view key) { return nodeOf(key).value; }
    const T& item(std::string_view key) const { return nodeOf(key).value; }
    T& operator[](int index) { return item(index); }
    const T& operator[](int index) const { return item(index); }
    T& operator[](std::string_view key) { return item(key); }
    const T& operator[](std::string_view key) const { return item(key); }

    bool contains(std::string_view key) const {
        return byKey_.find(collection_detail::foldKey(key)) != byKey_.end();
    }
    // The key item `index` was added with (empty when none).
    const std::string& keyOf(int index) const { return nodes_[position(index)]->key; }

    iterator begin() { return iterator(nodes_.begin()); }
    iterator end() { return iterator(nodes_.end()); }
    const_iterator begin() const { return const_iterator(nodes_.begin()); }
    const_iterator end() const { return const_iterator(nodes_.end()); }

private:
    std::size_t position(int index) const {
        if (index < 1 || index > count()) collection_detail::badIndex();
        return static_cast<std::size_t>(index - 1);
    }
    std::size_t position(std::string_view key) const {
        const Node* node = &nodeOf(key);
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            if (nodes_[i].get() == node) return i;
        collection_detail::missingKey();  // unreachable: the key map and the list agree
    }
    Node& nodeOf(std::string_view key) const {
        auto it = byKey_.find(collection_detail::foldKey(key));
        if (it == byKey_.end()) collection_detail::missingKey();
        return *it->second;
    }
    void insertAt(std::size_t at, T item, std::string_view key) {
        std::string folded;
        if (!key.empty()) {
            folded = collection_detail::foldKey(key);
            if (byKey_.count(folded)) collection_detail::duplicateKey();
        }
        auto node = std::make_unique<Node>(Node{std::move(item), std::string(key)});
        Node* raw = node.get();
        nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(at), std::move(node));
        if (!key.empty()) byKey_.emplace(std::move(folded), raw);
    }
    void eraseAt(std::size_t at) {
        if (!nodes_[at]->key.empty()) byKey_.erase(collection_detail::foldKey(nodes_[at]->key));
        nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(at));
    }

    Nodes nodes_;
    std::unordered_map<std::string, Node*> byKey_;
};

}  // namespace kelvo
