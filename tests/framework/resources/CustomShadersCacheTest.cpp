/*
 * Tests the cache that builds shader programs from a name's .vsh and .fsh files and keeps them
 * registered, so that they can be rebuilt when the renderer is recreated. The fixture writes small
 * sources into a scratch folder and makes it the only resource root. Tests then ask for programs,
 * change the files, send the recreation event and compare the sources the programs hold. The last
 * one reaches the cache through a node property instead of calling it directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "framework/loader/xmlLoader.h"
#include "framework/resources/CustomShadersCache.h"
#include "tests/support/GlobalStateReset.h"

namespace {

const char* const kVertex = "attribute vec2 a_position; void main() { gl_Position = vec4(a_position, 0.0, 1.0); }";

void writeText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// Shader sources live in a scratch folder that is the only resource root.
class CustomShadersCacheTest : public testing::Test {
protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests of this file side by side.
        m_root = std::filesystem::path(testing::TempDir()) / "custom_shaders" /
                 testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(m_root);
        writeShader("blur", "void main() { gl_FragColor = vec4(1.0); }");
        engine::FileUtils::getInstance().setResourceRoots({m_root.string()});
    }

    // Writes the pair of files that make up one program. The vertex part is the same for each
    // name, so tests tell versions apart by the fragment source. Calling it again for a name
    // overwrites the files, which is how a changed shader is simulated.
    void writeShader(const std::string& name, const std::string& fragment) {
        writeText(m_root / (name + ".vsh"), kVertex);
        writeText(m_root / (name + ".fsh"), fragment);
    }

    std::filesystem::path m_root;
    GlobalStateReset m_globalState;
};

}  // namespace

TEST_F(CustomShadersCacheTest, EachProgramCallBuildsAndRegistersANewProgram) {
    CustomShadersCache& cache = CustomShadersCache::shared();
    IntrusivePtr<engine::GLProgram> first = cache.program("blur");
    IntrusivePtr<engine::GLProgram> second = cache.program("blur");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // The cache hands out a new object per call instead of sharing one, and counts both under the
    // same name.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(cache.count("blur"), 2u);

    // A failed lookup writes a log line, so the output is muted for this call. The failure must
    // leave nothing registered, or a later rebuild would try it again.
    engine::setLogSink([](const std::string&) {});
    EXPECT_FALSE(cache.program("missing"));
    engine::setLogSink(nullptr);
    EXPECT_EQ(cache.count("missing"), 0u);
}

TEST_F(CustomShadersCacheTest, RendererRecreatedRebuildsEveryRegisteredProgram) {
    CustomShadersCache& cache = CustomShadersCache::shared();
    IntrusivePtr<engine::GLProgram> first = cache.program("blur");
    IntrusivePtr<engine::GLProgram> second = cache.program("blur");
    // Built from a different fragment source and registered by hand, to show that add() ties a
    // program to the name's files: after the event it holds their text and no longer its own.
    IntrusivePtr<engine::GLProgram> added = engine::GLProgram::createWithSources(kVertex, "void main() {}");
    cache.add("blur", added.get());
    ASSERT_TRUE(first && second && added);

    const std::string changed = "void main() { gl_FragColor = vec4(0.5); }";
    writeShader("blur", changed);
    engine::Director::getInstance().getEventDispatcher()->dispatchCustomEvent(CustomShadersCache::kRendererRecreatedEvent);
    // The pointers taken before the event are used again, because a rebuild has to refresh the
    // same objects; nodes that hold a program would otherwise keep the old one.
    for (const engine::GLProgram* program : {first.get(), second.get(), added.get()}) {
        EXPECT_EQ(program->getFragmentSource(), changed);
        EXPECT_EQ(program->getVertexSource(), kVertex);
    }
}

TEST_F(CustomShadersCacheTest, StopsListeningWhenDestroyed) {
    // Creates the cache before counting, so that its listener is included and the count can drop
    // by exactly one.
    CustomShadersCache::shared();
    engine::EventDispatcher& dispatcher = *engine::Director::getInstance().getEventDispatcher();
    const size_t listening = dispatcher.getListenerCount();
    resetAllSingletons();
    EXPECT_EQ(dispatcher.getListenerCount(), listening - 1);
    // Sent once more with the cache gone: a listener left behind would now be called for a
    // destroyed object.
    dispatcher.dispatchCustomEvent(CustomShadersCache::kRendererRecreatedEvent);
}

// A description names the game's programs by name; a name without sources sets nothing and says so.
TEST_F(CustomShadersCacheTest, ShaderProgramPropertyNamesACustomProgram) {
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    IntrusivePtr<engine::Node> node = engine::Node::create();
    xmlLoader::setProperty(node.get(), "shaderprogram", "blur");
    ASSERT_TRUE(node->getGLProgram());
    EXPECT_EQ(node->getGLProgram()->getVertexSource(), kVertex);
    EXPECT_EQ(CustomShadersCache::shared().count("blur"), 1u);
    EXPECT_TRUE(lines.empty());

    IntrusivePtr<engine::Node> other = engine::Node::create();
    xmlLoader::setProperty(other.get(), "shaderprogram", "missing");
    EXPECT_FALSE(other->getGLProgram());
    // The sink holds a reference to the local lines, so it is taken out before they go out of
    // scope.
    engine::setLogSink(nullptr);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "cannot create GL shader program by name or path: [missing]"),
              lines.end());
}
