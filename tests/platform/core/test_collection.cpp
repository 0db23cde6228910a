/*
 * Exercises the Collection container. Items keep their insertion order and are reached either by a
 * 1-based index or by a key compared without regard to case. Each bad index, missing key or
 * duplicate key raises a kelvo::Error, and the tests compare its number. The helpers flatten a
 * collection through its iterators and turn a thrown error into its number.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Collection.h"
#include "platform/Object.h"

namespace {

using kelvo::Collection;

template <class T>
std::vector<T> items(const Collection<T>& c) {
    return std::vector<T>(c.begin(), c.end());
}

// Returns 0 when f throws nothing, so a case that expects an error but gets none fails and shows 0
// in the report.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const kelvo::Error& e) {
        return e.number();
    }
    return 0;
}

TEST(Collection, AddsInOrderAndInsertsBeforeOrAfter) {
    Collection<int> c;
    c.add(10);
    c.add(30, "thirty");
    // Trace: after the two adds the list is 10,30; inserting before index 2 gives 10,20,30; the
    // key "Thirty" finds "thirty" and puts 40 after it; addBefore(1) puts 5 first; addAfter(5)
    // puts 50 after the last item, for 5,10,20,30,40,50.
    c.addBefore(2, 20);
    c.addAfter("Thirty", 40, "forty");
    c.addBefore(1, 5);
    c.addAfter(5, 50);
    EXPECT_EQ(items(c), (std::vector<int>{5, 10, 20, 30, 40, 50}));
    EXPECT_EQ(c.count(), 6);
    EXPECT_EQ(c[1], 5);
    EXPECT_EQ(c["FORTY"], 40);
    EXPECT_EQ(c.keyOf(4), "thirty");
}

TEST(Collection, RemovesByIndexOrKeyAndKeepsKeysConsistent) {
    Collection<std::string> c;
    c.add("a", "k1");
    c.add("b", "k2");
    c.add("c", "k3");
    c.remove(1);
    c.remove("K3");
    EXPECT_EQ(items(c), std::vector<std::string>{"b"});
    EXPECT_FALSE(c.contains("k1"));
    c.add("again", "k1");  // a removed key is free again
    EXPECT_EQ(c["k1"], "again");
    EXPECT_EQ(c.item(2), "again");
}

TEST(Collection, KeysIgnoreCaseBeyondAscii) {
    Collection<int> c;
    c.add(1, "Ärger");
    EXPECT_EQ(c["äRGER"], 1);
    EXPECT_EQ(errorNumber([&] { c.add(2, "ÄRGER"); }), 457);
}

TEST(Collection, RaisesTheRuntimeErrors) {
    Collection<int> c;
    c.add(1, "one");
    const struct {
        const char* what;
        std::function<void()> call;
        int number;
    } cases[] = {
        {"index 0", [&] { c.item(0); }, 9},
        {"index past end", [&] { c.item(2); }, 9},
        {"remove bad index", [&] { c.remove(-1); }, 9},
        {"insert before bad index", [&] { c.addBefore(2, 5); }, 9},
        {"missing key", [&] { c.item("two"); }, 5},
        {"remove missing key", [&] { c.remove("two"); }, 5},
        {"after missing key", [&] { c.addAfter("two", 5); }, 5},
        {"duplicate key", [&] { c.add(2, "ONE"); }, 457},
    };
    for (const auto& t : cases) EXPECT_EQ(errorNumber(t.call), t.number) << t.what;
    EXPECT_EQ(items(c), std::vector<int>{1});  // failed calls changed nothing
}

TEST(Collection, HoldsObjectsByReference) {
    Collection<kelvo::ObjectRef> c;
    auto object = std::make_shared<kelvo::Object>();
    c.add(object, "x");
    EXPECT_EQ(c["x"].get(), object.get());
    Collection<kelvo::ObjectRef> copy = c;  // copies share the objects, not the list
    copy.remove(1);
    EXPECT_EQ(c.count(), 1);
}

}  // namespace
