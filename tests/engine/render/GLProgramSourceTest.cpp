/*
 * Checks that a shader program reads its vertex and fragment sources by way of the resource
 * lookup, keeps both texts unchanged, and is not created when a source is missing.
 */
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "tests/engine/ResourceTestSupport.h"

using namespace engine;

namespace {

using GLProgramSourceTest = test::ResourceTest;

}  // namespace

TEST_F(GLProgramSourceTest, ReadsBothSourcesThroughTheSearchPaths) {
    writeScratch("data/shaders/grey.vsh", std::string("void main() {}"));
    writeScratch("data/shaders/grey.fsh", std::string("void main() { gl_FragColor = vec4(1.0); }"));
    FileUtils::getInstance().setResourceRoots({scratch("data")});

    IntrusivePtr<GLProgram> program = GLProgram::createWithFilenames("shaders/grey.vsh", "shaders/grey.fsh");
    ASSERT_TRUE(program);
    EXPECT_EQ(program->getVertexSource(), "void main() {}");
    EXPECT_EQ(program->getFragmentSource(), "void main() { gl_FragColor = vec4(1.0); }");

    // The vertex file exists, so the missing fragment file alone prevents the program, and the log
    // must name it.
    EXPECT_FALSE(GLProgram::createWithFilenames("shaders/grey.vsh", "shaders/none.fsh"));
    EXPECT_TRUE(logged("shaders/none.fsh"));
    EXPECT_FALSE(make_intrusive<GLProgram>()->initWithSources("", "x"));
}
