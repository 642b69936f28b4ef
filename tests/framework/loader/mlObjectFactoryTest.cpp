/*
 * Checks the object factory from outside: names are booked with a class, built by name, and cast
 * to the class the caller asks for. The fixture collects log lines so that tests can count them,
 * and resets the factory after each test so that names booked in one do not reach the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Layer.h"
#include "framework/loader/mlObjectFactory.h"
#include "framework/nodes/LayerExt.h"
#include "framework/nodes/NodeExt_.h"
#include "framework/widgets/Text.h"

namespace {

class FactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is taken out before the fixture and its list are
        // destroyed.
        engine::setLogSink(nullptr);
        mlObjectFactory::reset();
    }
    std::vector<std::string> lines;
};

TEST_F(FactoryTest, UnknownAndEmptyNamesLogAndGiveNothing) {
    for (const char* name : {"", "no_such_type"}) {
        // Cleared for each name, so that the single line expected below belongs to this name
        // alone.
        lines.clear();
        EXPECT_FALSE(mlObjectFactory::shared().build(name)) << name;
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_EQ(lines[0], std::string("mlObjectFactory say: type [") + name + "] not registred");
    }
}

TEST_F(FactoryTest, FrameworkNamesBuildTheirClasses) {
    auto& factory = mlObjectFactory::shared();
    EXPECT_TRUE(factory.build<engine::Node>("node"));
    EXPECT_TRUE(factory.build<engine::Layer>("layer"));
    EXPECT_TRUE(factory.build<LayerExt>("layerext"));
    EXPECT_TRUE(factory.build<NodeExt_>("nodeext"));
    EXPECT_TRUE(factory.build<Text>("text"));
    EXPECT_TRUE(factory.build<Text>("bmlabel"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(FactoryTest, CastToAnotherClassGivesNothing) {
    // The object built under this name is no Layer, so the caller gets an empty result and not a
    // wrongly typed pointer.
    EXPECT_FALSE(mlObjectFactory::shared().build<engine::Layer>("node"));
}

TEST_F(FactoryTest, LastRegistrationWins) {
    auto& factory = mlObjectFactory::shared();
    factory.book<engine::Node>("thing");
    factory.book<NodeExt_>("thing");
    EXPECT_TRUE(factory.build<NodeExt_>("thing"));
}

}  // namespace
