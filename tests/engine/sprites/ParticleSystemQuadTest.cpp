/*
 * Runs particle effects described by property lists and checks the settings read, the handling of
 * bad descriptions, and the life of the particles from emission to removal. The fixture builds on
 * resource support for logs and files, and adds a scene on demand so that ticking the Director
 * updates the system. Random numbers get their own tests: particles must not draw from the C
 * library generator, and equal seeds must give equal particles.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/ParticleSystemQuad.h"
#include "tests/engine/DirectorTestSupport.h"
#include "tests/engine/ResourceTestSupport.h"

using namespace engine;

namespace {

const std::string SPARKS = std::string(BRAKMOOR_TEST_DATA) + "/particle_sparks.plist";

class ParticleSystemQuadTest : public test::ResourceTest {
protected:
    // Runs `system` on a scene for `frames` frames of `dt`.
    void runFrames(ParticleSystemQuad* system, int frames, float dt) {
        // The scene is made at first use and kept, so repeated calls continue the same run. A
        // system without a parent is added, which would include one that has already removed
        // itself after finishing.
        if (!m_scene) m_scene = test::runEmptyScene();
        if (!system->getParent()) m_scene->addChild(system);
        for (int i = 0; i < frames; ++i) Director::getInstance().tick(dt);
    }

    IntrusivePtr<Scene> m_scene;
};

}  // namespace

TEST_F(ParticleSystemQuadTest, ReadsTheDescription) {
    IntrusivePtr<ParticleSystemQuad> system = ParticleSystemQuad::create(SPARKS);
    ASSERT_TRUE(system);
    EXPECT_EQ(system->getTotalParticles(), 20);
    EXPECT_EQ(system->getDuration(), 0.5f);
    EXPECT_EQ(system->getEmissionRate(), 20.f);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystemQuad::Mode::GRAVITY);
    EXPECT_EQ(system->getGravity(), Vec2(0, -50));
    EXPECT_EQ(system->getBlendFunc(), BlendFunc::ADDITIVE);
    EXPECT_EQ(system->getTextureFileName(), "missing_spark.png");
    // A missing texture is logged but does not fail the load, so the settings remain usable.
    EXPECT_EQ(system->getTexture(), nullptr);
    ASSERT_EQ(m_logLines.size(), 1u) << "the missing texture is reported";
    EXPECT_NE(m_logLines[0].find("missing_spark.png"), std::string::npos);
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemQuadTest, MissingOrDamagedDescriptionGivesNothing) {
    EXPECT_FALSE(ParticleSystemQuad::create("no/such/particles.plist"));
    IntrusivePtr<ParticleSystemQuad> empty = ParticleSystemQuad::create();
    ASSERT_TRUE(empty);
    // The file is there but does not hold a particle description, so this failure comes from its
    // content, while the one above comes from a missing path. Each logs one line.
    EXPECT_FALSE(empty->initWithFile(std::string(BRAKMOOR_TEST_DATA) + "/label_font.fnt"));
    EXPECT_EQ(m_logLines.size(), 2u);
    EXPECT_FALSE(PropertyList::parseDictionary("<plist><array/></plist>", "inline"));
}

TEST_F(ParticleSystemQuadTest, AStoreTooLargeForMemoryHoldsNoParticles) {
    // 2147483647 particles were reserved up front: a damaged description ended the program.
    for (const char* count : {"2147483647", "-5", "1e999"}) {
        SCOPED_TRACE(count);
        m_logLines.clear();
        const std::string text = std::string("<plist><dict><key>maxParticles</key><real>") + count +
                                 "</real><key>particleLifespan</key><real>1</real></dict></plist>";
        std::optional<PropertyList::Dictionary> dictionary = PropertyList::parseDictionary(text, "inline");
        ASSERT_TRUE(dictionary);
        IntrusivePtr<ParticleSystemQuad> system = ParticleSystemQuad::create();
        // The second argument also shows up as the prefix of the logged message, which tells the
        // reader which effect is meant.
        ASSERT_TRUE(system->initWithDictionary(*dictionary, "effects/"));
        EXPECT_EQ(system->getTotalParticles(), 0);
        ASSERT_FALSE(m_logLines.empty());
        EXPECT_NE(m_logLines[0].find("effects/: maxParticles"), std::string::npos) << m_logLines[0];
    }
}

TEST_F(ParticleSystemQuadTest, EmitsMovesAgesAndFinishes) {
    IntrusivePtr<ParticleSystemQuad> system = ParticleSystemQuad::create(SPARKS);
    system->setAutoRemoveOnFinish(true);
    runFrames(system, 10, 0.025f);
    // 20 per second for a quarter second.
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 5.0, 1.0);
    for (const Particle& p : system->getParticles()) {
        EXPECT_GT(p.position.y, 0.f) << "sparks fly upwards";
        // The sideways limit works out at 10: 5 to begin with, plus 100 * 0.25 * 0.2 for the
        // quarter second run so far.
        EXPECT_LE(std::abs(p.position.x), 5.f + 100.f * 0.25f * 0.2f);
        EXPECT_LT(p.size, 16.f);
        EXPECT_LT(p.color.a, 1.f);
        EXPECT_GT(p.color.a, 0.f);
    }
    // Twenty more frames bring the total to 0.75 s, past the half second of emission. At 20 per
    // second that half second yields about 10 particles, and the range allows for rounding at
    // frame edges.
    runFrames(system, 20, 0.025f);
    EXPECT_FALSE(system->isActive()) << "the half-second duration is over";
    size_t emitted = system->getParticleCount();
    EXPECT_GE(emitted, 8u);
    EXPECT_LE(emitted, 11u);
    // Another 1.5 s lets the last particles die, and only then does the system leave the scene.
    // The local pointer keeps it alive for the checks.
    runFrames(system, 60, 0.025f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr) << "removed itself once finished";
}

TEST_F(ParticleSystemQuadTest, RunningParticlesLeavesTheRulesGeneratorAlone) {
    srand48(77);
    std::vector<long> undisturbed;
    for (int i = 0; i < 10; ++i) undisturbed.push_back(lrand48());

    // Seeding again restarts the same sequence, this time with particle frames between the draws.
    // A single draw by the particle code would shift every later number.
    srand48(77);
    std::vector<long> withParticles;
    IntrusivePtr<ParticleSystemQuad> system = ParticleSystemQuad::create(SPARKS);
    for (int i = 0; i < 10; ++i) {
        runFrames(system, 2, 0.025f);
        withParticles.push_back(lrand48());
    }
    // Guards against an empty success: without emitted particles the sequences would match
    // whatever the particle code used.
    EXPECT_GT(system->getParticleCount(), 0u);
    EXPECT_EQ(withParticles, undisturbed);
}

TEST_F(ParticleSystemQuadTest, SameSeedSameParticles) {
    // One generator each, with the same seed; a shared one would hand the second system the
    // numbers left over by the first.
    PictureRandom first(5), second(5);
    IntrusivePtr<ParticleSystemQuad> a = ParticleSystemQuad::create(SPARKS);
    IntrusivePtr<ParticleSystemQuad> b = ParticleSystemQuad::create(SPARKS);
    a->setRandom(&first);
    b->setRandom(&second);
    runFrames(a, 5, 0.05f);
    // Zero frames only add the system to the scene. It is added after the first has finished its
    // ticks, since those would otherwise have advanced it too, and is then updated by hand with
    // the same five steps.
    runFrames(b, 0, 0);
    for (int i = 0; i < 5; ++i) b->update(0.05f);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    for (size_t i = 0; i < a->getParticleCount(); ++i) {
        EXPECT_EQ(a->getParticles()[i].position, b->getParticles()[i].position);
    }
}
