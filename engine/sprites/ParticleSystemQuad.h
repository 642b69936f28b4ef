// A particle emitter read from a particle description (property list): emits, moves, ages
// and fades its particles each frame and keeps them as data for the renderer. Its
// randomness comes from the engine's picture generator, never from the rules' generator.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/sprites/PictureRandom.h"
#include "engine/sprites/PropertyList.h"

namespace engine {


// One live particle; positions are in the emitter's space, relative to its origin.
struct Particle {
    Vec2 position;
    Color4F color;
    Color4F deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode.
    Vec2 velocity;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode: polar position around the origin.
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

class ParticleSystemQuad : public Node {
public:
    enum class Mode { GRAVITY, RADIUS };
    // A duration that never ends.
    static constexpr float DURATION_INFINITY = -1;
    // A finish size that means "same as the start size".
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;

    // An emitter with no particles and nothing to emit.
    static IntrusivePtr<ParticleSystemQuad> create() { return make_intrusive<ParticleSystemQuad>(); }
    // Empty (logged) when the description is missing or damaged.
    static IntrusivePtr<ParticleSystemQuad> create(const std::string& plistFile);
    bool init() override;
    // Reads the description through the file lookup and starts emitting. A missing texture
    // is logged; the particles still live, undrawn.
    bool initWithFile(const std::string& plistFile);
    // `folder` is where a relative texture name is looked for first.
    bool initWithDictionary(const PropertyList::Dictionary& dictionary, const std::string& folder);

    void update(float dt) override;
    void stopSystem();
    // Clears the particles and starts emitting from the beginning.
    void resetSystem();
    bool isActive() const { return m_active; }
    // Removes the emitter from its parent once it is stopped and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { m_autoRemoveOnFinish = remove; }

    const std::vector<Particle>& getParticles() const { return m_particles; }
    size_t getParticleCount() const { return m_particles.size(); }
    int getTotalParticles() const { return m_maxParticles; }
    float getDuration() const { return m_duration; }
    float getEmissionRate() const { return m_emissionRate; }
    Mode getEmitterMode() const { return m_mode; }
    const Vec2& getGravity() const { return m_gravity; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setBlendFunc(const BlendFunc& blendFunc) { m_blendFunc = blendFunc; }
    Texture2D* getTexture() const { return m_texture.get(); }
    const std::string& getTextureFileName() const { return m_textureFileName; }
    // Where the randomness comes from; the engine's shared picture generator by default.
    void setRandom(PictureRandom* random) { m_random = random ? random : &PictureRandom::global(); }

    // Queues one quad per live particle (size, spin and colour, tinted by the node), in the
    // emitter's blend; nothing without a texture.
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    // The blend the particles draw with: a source factor of source alpha becomes one over
    // premultiplied textures, whose colour already carries the alpha.
    BlendFunc getDrawnBlendFunc() const;

    const char* typeName() const override { return "ParticleSystemQuad"; }

private:
    // A value and its symmetric random spread.
    struct Varied {
        float value = 0, variance = 0;
    };
    struct VariedColor {
        Color4F value, variance;
    };
    // `origin` names the description in log lines about its values; `folder` is where its
    // texture is looked for first.
    bool initFrom(const PropertyList::Dictionary& dictionary, const std::string& folder, const std::string& origin);
    void readSettings(const PropertyList::Dictionary& dictionary, const std::string& origin);
    void loadTexture(const std::string& folder);
    void emit(float dt);
    void addParticle();
    float vary(const Varied& v) { return v.value + v.variance * m_random->minusOneToOne(); }
    Color4F vary(const VariedColor& c);
    // Ages and moves one particle; false when it died.
    bool advance(Particle& particle, float dt) const;

    PictureRandom* m_random = &PictureRandom::global();
    Mode m_mode = Mode::GRAVITY;
    int m_maxParticles = 0;
    float m_duration = DURATION_INFINITY;
    float m_emissionRate = 0;
    Varied m_angle, m_speed, m_life, m_startSize, m_endSize, m_startSpin, m_endSpin;
    Varied m_radialAccel, m_tangentialAccel, m_startRadius, m_endRadius, m_rotatePerSecond;
    VariedColor m_startColor, m_endColor;
    Vec2 m_gravity;
    Vec2 m_positionVariance;
    BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    std::string m_textureFileName;
    IntrusivePtr<Texture2D> m_texture;

    std::vector<Particle> m_particles;
    bool m_active = false;
    bool m_autoRemoveOnFinish = false;
    float m_elapsed = 0;
    float m_emitCounter = 0;
};

}  // namespace engine
