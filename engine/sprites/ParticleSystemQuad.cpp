/*
 * Simulates and draws a particle emitter described by a property list. Loading reads the settings,
 * fetches the texture and restarts the system. After that each update() first emits new particles
 * at a steady rate, then ages and moves the living ones and erases the dead. draw() turns the
 * survivors into one batch of quads. Particle positions are relative to the node, so moving the
 * node carries its living particles along.
 */
#include "engine/sprites/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/ClampedCast.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
// Particles one system may keep: its store is reserved up front, and 2147483647 of them
// would not fit in memory.
constexpr int kMostParticles = 10000;

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.f; }

// Keeps the slash, so "fx/fire.plist" gives "fx/" and a file name can be appended directly. A path
// without a slash gives an empty folder.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

Color4F clampColor(const Color4F& c) {
    return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f)};
}
}  // namespace

// Returns null when the description cannot be found or parsed. A missing texture is no failure:
// the system is created but draws nothing.
IntrusivePtr<ParticleSystemQuad> ParticleSystemQuad::create(const std::string& plistFile) {
    IntrusivePtr<ParticleSystemQuad> system = create();
    if (!system->initWithFile(plistFile)) return nullptr;
    return system;
}

bool ParticleSystemQuad::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Registers for the per-frame update(), which does all emitting and moving.
    scheduleUpdate();
    return true;
}

bool ParticleSystemQuad::initWithFile(const std::string& plistFile) {
    const FileUtils& files = FileUtils::getInstance();
    std::string fullPath = files.fullPathForFilename(plistFile);
    if (fullPath.empty()) {
        log("ParticleSystemQuad: cannot find particle description '%s'", plistFile.c_str());
        return false;
    }
    std::optional<PropertyList::Dictionary> dictionary =
        PropertyList::parseDictionary(files.getStringFromFile(fullPath), plistFile);
    return dictionary && initFrom(*dictionary, folderOf(fullPath), plistFile);
}

bool ParticleSystemQuad::initWithDictionary(const PropertyList::Dictionary& dictionary, const std::string& folder) {
    // There is no file name here, so the folder also serves as the origin named in log lines.
    return initFrom(dictionary, folder, folder);
}

// The order matters: loadTexture() needs the file name that readSettings() stores, and
// resetSystem() then starts with the new settings and no old particles.
bool ParticleSystemQuad::initFrom(const PropertyList::Dictionary& dictionary, const std::string& folder,
                                  const std::string& origin) {
    readSettings(dictionary, origin);
    loadTexture(folder);
    resetSystem();
    return true;
}

void ParticleSystemQuad::readSettings(const PropertyList::Dictionary& d, const std::string& origin) {
    auto number = [&d](const char* key, float fallback = 0) { return PropertyList::number(d, key, fallback); };
    // Reads a base value and its spread from paired keys, such as "speed" and "speedVariance"; a
    // missing key counts as 0.
    auto varied = [&](const std::string& key) { return Varied{number(key.c_str()), number((key + "Variance").c_str())}; };
    auto color = [&](const std::string& key) {
        return VariedColor{{number((key + "Red").c_str()), number((key + "Green").c_str()), number((key + "Blue").c_str()),
                            number((key + "Alpha").c_str())},
                           {number((key + "VarianceRed").c_str()), number((key + "VarianceGreen").c_str()),
                            number((key + "VarianceBlue").c_str()), number((key + "VarianceAlpha").c_str())}};
    };

    m_maxParticles = clampedCast<int>(number("maxParticles"));
    if (m_maxParticles < 0 || m_maxParticles > kMostParticles) {
        log("ParticleSystemQuad: %s: maxParticles %d is out of range 0..%d, read as 0", origin.c_str(), m_maxParticles,
            kMostParticles);
        // An out-of-range limit is not cut to the maximum: 10001 becomes 0, which also makes the
        // emission rate 0, so nothing is emitted.
        m_maxParticles = 0;
    }
    m_particles.reserve(static_cast<size_t>(m_maxParticles));
    m_duration = number("duration", DURATION_INFINITY);
    // Only exactly 1 selects radius mode; any other number, or no entry, means gravity.
    m_mode = number("emitterType") == 1 ? Mode::RADIUS : Mode::GRAVITY;
    m_angle = varied("angle");
    m_speed = varied("speed");
    m_life = varied("particleLifespan");
    m_startSize = varied("startParticleSize");
    m_endSize = varied("finishParticleSize");
    m_startSpin = varied("rotationStart");
    m_endSpin = varied("rotationEnd");
    m_radialAccel = varied("radialAcceleration");
    m_tangentialAccel = varied("tangentialAcceleration");
    // Particles in radius mode travel from maxRadius to minRadius over their life, so the larger
    // name is the start.
    m_startRadius = varied("maxRadius");
    m_endRadius = varied("minRadius");
    m_rotatePerSecond = varied("rotatePerSecond");
    m_startColor = color("startColor");
    m_endColor = color("finishColor");
    m_gravity = Vec2(number("gravityx"), number("gravityy"));
    m_positionVariance = Vec2(number("sourcePositionVariancex"), number("sourcePositionVariancey"));
    m_blendFunc = BlendFunc{clampedCast<uint32_t>(number("blendFuncSource", blend::ONE)),
                            clampedCast<uint32_t>(number("blendFuncDestination", blend::ONE_MINUS_SRC_ALPHA))};
    // This rate keeps the store about full: 100 particles living 2 seconds need 50 new ones a
    // second. A life of 0 or less gives rate 0 and avoids the division.
    m_emissionRate = m_life.value > 0 ? static_cast<float>(m_maxParticles) / m_life.value : 0.f;
    m_textureFileName = PropertyList::string(d, "textureFileName");
}

void ParticleSystemQuad::loadTexture(const std::string& folder) {
    // Cleared first, so that no early return below leaves the texture of earlier settings in use.
    m_texture = nullptr;
    if (m_textureFileName.empty()) return;
    // The texture usually sits next to the description; otherwise the lookup finds it.
    const FileUtils& files = FileUtils::getInstance();
    std::string path = folder + m_textureFileName;
    if (!files.isFileExist(path)) path = m_textureFileName;
    if (!files.isFileExist(path)) {
        log("ParticleSystemQuad: cannot find particle texture '%s'", m_textureFileName.c_str());
        return;
    }
    m_texture = Director::getInstance().getTextureCache()->addImage(path);
}

// Ends emission only. Living particles play on in update(), and automatic removal waits until the
// last one is gone.
void ParticleSystemQuad::stopSystem() {
    m_active = false;
    m_elapsed = m_duration;
    m_emitCounter = 0;
}

void ParticleSystemQuad::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

void ParticleSystemQuad::update(float dt) {
    // New particles are added before the pass below, so they already age and move by this step's
    // full dt.
    if (m_active) emit(dt);
    std::erase_if(m_particles, [this, dt](Particle& particle) { return !advance(particle, dt); });
    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish && m_parent) {
        IntrusivePtr<ParticleSystemQuad> keepAlive(this);  // the parent may hold the last reference
        removeFromParent();
    }
}

void ParticleSystemQuad::emit(float dt) {
    if (m_emissionRate > 0) {
        float interval = 1.f / m_emissionRate;
        m_emitCounter += dt;
        // With 50 particles a second the interval is 0.02: a step of 0.05 emits at 0.05 and 0.03
        // and leaves 0.01 for the next step. The counter drops even when addParticle() adds
        // nothing, so the loop ends.
        while (static_cast<int>(m_particles.size()) < m_maxParticles && m_emitCounter > interval) {
            addParticle();
            m_emitCounter -= interval;
        }
        // Emission that the particle limit held back is not saved up.
        m_emitCounter = std::min(m_emitCounter, interval);
    }
    m_elapsed += dt;
    // Checked after emitting, so the step that passes the duration still emits for its whole dt.
    if (m_duration != DURATION_INFINITY && m_elapsed > m_duration) stopSystem();
}

// Each channel varies on its own, and the clamp keeps a wide variance from leaving the range 0 to
// 1.
Color4F ParticleSystemQuad::vary(const VariedColor& c) {
    return clampColor({vary(Varied{c.value.r, c.variance.r}), vary(Varied{c.value.g, c.variance.g}),
                       vary(Varied{c.value.b, c.variance.b}), vary(Varied{c.value.a, c.variance.a})});
}

void ParticleSystemQuad::addParticle() {
    Particle p;
    p.timeToLive = std::max(0.f, vary(m_life));
    // A particle without life is skipped, which also protects the division by timeToLive below.
    if (p.timeToLive <= 0) return;
    p.position = Vec2(m_positionVariance.x * m_random->minusOneToOne(), m_positionVariance.y * m_random->minusOneToOne());

    p.color = vary(m_startColor);
    Color4F end = vary(m_endColor);
    // Changes are stored per second, so advance() only multiplies by dt: a size going from 10 to 4
    // over 2 seconds changes by -3 a second.
    float perSecond = 1.f / p.timeToLive;
    p.deltaColor = {(end.r - p.color.r) * perSecond, (end.g - p.color.g) * perSecond, (end.b - p.color.b) * perSecond,
                    (end.a - p.color.a) * perSecond};

    p.size = std::max(0.f, vary(m_startSize));
    // The marker value means the size stays constant. Reusing p.size, already varied, makes
    // deltaSize exactly 0.
    float endSize = m_endSize.value == START_SIZE_EQUAL_TO_END_SIZE ? p.size : std::max(0.f, vary(m_endSize));
    p.deltaSize = (endSize - p.size) * perSecond;
    p.rotation = vary(m_startSpin);
    p.deltaRotation = (vary(m_endSpin) - p.rotation) * perSecond;

    if (m_mode == Mode::GRAVITY) {
        float angle = radians(vary(m_angle));
        // Angle 0 points along positive x and 90 along positive y; the speed scales that unit
        // direction.
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * vary(m_speed);
        p.radialAccel = vary(m_radialAccel);
        p.tangentialAccel = vary(m_tangentialAccel);
    } else {
        p.radius = vary(m_startRadius);
        p.deltaRadius = (vary(m_endRadius) - p.radius) * perSecond;
        p.angle = radians(vary(m_angle));
        // Converted here, so the field holds radians per second, the unit of p.angle that
        // advance() adds it to.
        p.degreesPerSecond = radians(vary(m_rotatePerSecond));
        // Replaces the position drawn from the variance above, which therefore counts only in
        // gravity mode. The minus signs put angle 0 at (-radius, 0).
        p.position = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    m_particles.push_back(p);
}

// Moves one particle by dt and returns false once its life is used up, which makes update() erase
// it.
bool ParticleSystemQuad::advance(Particle& p, float dt) const {
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) return false;
    if (m_mode == Mode::GRAVITY) {
        // The direction from the emitter's origin to the particle. The tangential one is a quarter
        // turn from it: (1, 0) gives (0, 1).
        Vec2 radial = p.position.getNormalized();
        Vec2 tangential(-radial.y, radial.x);
        Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + m_gravity;
        // Velocity changes first, so the position below already moves with this step's
        // acceleration.
        p.velocity += acceleration * dt;
        p.position += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.position = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    // Clamped again because rounding in the summed steps can carry a channel slightly past its end
    // value.
    p.color = clampColor({p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                          p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt});
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    return true;
}

// A premultiplied texture already has alpha in its colours, so a source factor of SRC_ALPHA would
// apply it twice and darken soft edges. The stored setting stays as it was read.
BlendFunc ParticleSystemQuad::getDrawnBlendFunc() const {
    BlendFunc blend = m_blendFunc;
    if (m_texture && m_texture->hasPremultipliedAlpha() && blend.src == blend::SRC_ALPHA) blend.src = blend::ONE;
    return blend;
}

void ParticleSystemQuad::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!renderer || !m_texture || m_particles.empty()) return;
    const bool premultiplied = m_texture->hasPremultipliedAlpha();
    const Color4F tint(getDisplayedColor(), getDisplayedOpacity() / 255.f);
    // Every particle shows the whole texture, so one set of coordinates serves them all.
    const QuadUV uv = quadUV(Rect(Vec2::ZERO, m_texture->getContentSize()), m_texture->getContentSize(), false);
    std::vector<Quad> quads;
    quads.reserve(m_particles.size());
    for (const Particle& p : m_particles) {
        float a = std::clamp(p.color.a * tint.a, 0.f, 1.f);
        // The vertex colour must match the texture's form: with alpha 0.5 and full red, a
        // premultiplied texture gets red 128 and alpha 128, any other red 255 and alpha 128.
        float colourScale = premultiplied ? a : 1.f;
        auto channel = [](float c) { return uint8_t(std::lround(std::clamp(c, 0.f, 1.f) * 255)); };
        Color4B color(channel(p.color.r * tint.r * colourScale), channel(p.color.g * tint.g * colourScale),
                      channel(p.color.b * tint.b * colourScale), channel(a));
        // Spin is clockwise in degrees, like node rotation.
        float turn = -radians(p.rotation);
        float cs = std::cos(turn), sn = std::sin(turn);
        // The rectangle below is centred on the origin, so the turn spins a particle about its own
        // middle before its position and the node's transform place it.
        AffineTransform place = transform * AffineTransform{cs, sn, -sn, cs, p.position.x, p.position.y};
        float half = p.size / 2;
        quads.push_back(makeQuad(place, Rect(-half, -half, p.size, p.size), uv, color));
    }
    // The particles share one texture and blend function, so they go to the renderer in a single
    // call.
    renderer->addNodeQuads(*this, m_texture, getDrawnBlendFunc(), quads.data(), quads.size());
}

}  // namespace engine
