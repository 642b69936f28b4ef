/*
 * Checks that a shared object is built on first use, gets onCreate once, and is built anew after
 * either kind of reset.
 */
#include <gtest/gtest.h>

#include "framework/core/Singlton.h"

namespace {

class Counter : public Singlton<Counter> {
public:
    int created = 0;
    static inline int instances = 0;
    Counter() { ++instances; }

protected:
    void onCreate() override { ++created; }
};

class SingltonTest : public ::testing::Test {
protected:
    // Drops the shared Counter so that no test inherits one.
    void TearDown() override { resetAllSingletons(); }
};

}  // namespace

TEST_F(SingltonTest, CreatedOnceWithOnCreateRunOnce) {
    Counter::instances = 0;
    Counter& a = Counter::shared();
    Counter& b = Counter::shared();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.created, 1);
    EXPECT_EQ(Counter::instances, 1);
}

TEST_F(SingltonTest, ResetGivesAFreshInstance) {
    // The 40 marks the old object: had it survived the reset, created could not be 1.
    Counter::shared().created = 40;
    resetAllSingletons();
    EXPECT_EQ(Counter::shared().created, 1);
    Counter::reset();
    EXPECT_EQ(Counter::shared().created, 1);
}
