/*
 * Registers callbacks under integer keys and checks who is called, in what order and with what
 * result. Notifications walk the callbacks in rising key order, and the callbacks themselves may
 * add, remove or notify again. Additions made during a walk wait until the outermost walk ends,
 * while a removed callback that has not been reached yet is skipped at once. Shared lists of calls
 * record what happened.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/Observer.h"

namespace {

// An empty type that serves only as a template argument.
struct Tag {};
using Calls = Observer<Tag, std::function<void(int)>>;

}  // namespace

// Key 10 is called first although it was added second, and the second callback for key 20 takes
// the place of the first. Removing an unknown key does nothing.
TEST(Observer, CallsInKeyOrderAndReplacesByKey) {
    Calls observer;
    std::vector<std::string> calls;
    observer.add(20, [&](int v) { calls.push_back("b" + std::to_string(v)); });
    observer.add(10, [&](int v) { calls.push_back("a" + std::to_string(v)); });
    observer.add(20, [&](int v) { calls.push_back("c" + std::to_string(v)); });
    observer.pushevent(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1"}));
    observer.remove(10);
    observer.remove(99);
    calls.clear();
    observer.pushevent(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"c2"}));
}

TEST(Observer, NotifiesOneKeyOnly) {
    Calls observer;
    std::vector<std::string> calls;
    observer.add(1, [&](int v) { calls.push_back("a" + std::to_string(v)); });
    observer.add(2, [&](int v) {
        calls.push_back("b" + std::to_string(v));
        // The callback removes itself while it runs: this call still counts as delivered, and the
        // next one to key 2 returns false.
        observer.remove(2);
    });
    EXPECT_TRUE(observer.pushevent_to(2, 5));
    EXPECT_FALSE(observer.pushevent_to(2, 6));
    EXPECT_FALSE(observer.pushevent_to(3, 7));
    EXPECT_EQ(calls, (std::vector<std::string>{"b5"}));
    EXPECT_EQ(observer.size(), 1u);
}

TEST(Observer, CollectsResultsInCallOrder) {
    Observer<Tag, std::function<int(int)>> observer;
    observer.add(2, [](int v) { return v * 2; });
    observer.add(1, [](int v) { return v + 1; });
    // Key 1 comes first and gives 10 + 1 = 11, then key 2 gives 10 * 2 = 20.
    EXPECT_EQ(observer.pushevent_result<int>(10), (std::vector<int>{11, 20}));
}

TEST(Observer, ChangesDuringANotificationTakeEffectAfterIt) {
    Calls observer;
    std::vector<std::string> calls;
    observer.add(1, [&](int) {
        calls.push_back("first");
        observer.remove(1);  // removes itself
        observer.remove(3);  // removes one not yet called
        observer.add(2, [&](int) { calls.push_back("added"); });
    });
    observer.add(3, [&](int) { calls.push_back("third"); });
    observer.pushevent(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    observer.pushevent(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
    EXPECT_EQ(observer.size(), 1u);
}

// In the first walk the old callback is already removed and the new one not yet in place, so key 5
// logs nothing. Key 6, added and then removed, must not appear afterwards.
TEST(Observer, RemovedAndAddedAgainDuringANotificationKeepsTheNewCallback) {
    Calls observer;
    std::vector<std::string> calls;
    observer.add(1, [&](int) {
        observer.remove(5);
        observer.add(5, [&](int) { calls.push_back("new"); });
        observer.add(6, [&](int) { calls.push_back("never"); });
        observer.remove(6);
    });
    observer.add(5, [&](int) { calls.push_back("old"); });
    observer.pushevent(0);
    EXPECT_TRUE(calls.empty());
    // Otherwise the second walk would remove and add key 5 again and log nothing once more.
    observer.remove(1);
    observer.pushevent(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"new"}));
}

TEST(Observer, NestedNotificationDoesNotDisturbTheOuterWalk) {
    Calls observer;
    std::vector<int> calls;
    observer.add(1, [&](int depth) {
        calls.push_back(depth);
        if (depth == 0) {
            observer.add(0, [&](int d) { calls.push_back(100 + d); });
            // The nested walk calls key 1 with 1 and key 2 with 11, then the outer walk goes on to
            // key 2 with 10. Key 0 would have logged 101 had it joined the nested walk.
            observer.pushevent(1);
        }
    });
    observer.add(2, [&](int depth) { calls.push_back(10 + depth); });
    observer.pushevent(0);
    // The listener added during the outer walk is applied only when the outer walk ends.
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 11, 10}));
    EXPECT_EQ(observer.size(), 3u);
}

// An empty callback is accepted by add() and throws only when called. The walk must end properly
// despite the exception, or the replacement added next would stay pending and the empty one would
// throw again.
TEST(Observer, EmptyCallbackIsAProgramError) {
    Calls observer;
    observer.add(1, nullptr);
    EXPECT_THROW(observer.pushevent(0), std::bad_function_call);
    // The failed notification still leaves the list usable.
    observer.add(1, [](int) {});
    EXPECT_NO_THROW(observer.pushevent(0));
}
