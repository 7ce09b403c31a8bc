/*
 * Models particles purely as a list of remaining lifetimes, with no positions or drawing here.
 * Settings come from a property list or a plain particle count. Entering the scene schedules
 * update(), which each frame ages the particles, drops the expired ones, emits new ones and, if
 * asked to, removes the finished system from its parent.
 */
#include "kengine/ParticleSystem.h"

#include "kengine/FileUtils.h"
#include "kengine/PropertyList.h"
#include "kengine/Texture.h"

#include <algorithm>

namespace kengine
{
ParticleSystem::~ParticleSystem()
{
    if (m_texture != nullptr)
        m_texture->release();
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    ParticleSystem* system = new ParticleSystem();
    if (!system->initWithFile(plistFile))
    {
        system->release();
        return nullptr;
    }
    return createAutoreleased(system);
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    Dictionary* dictionary = Dictionary::createWithContentsOfFile(plistFile);
    if (!dictionary->wasRead())
        return false;
    const PlistValue& root = dictionary->root();
    const PlistValue* max = root.get("maxParticles");
    // A negative count is raised to 0 first, since the cast would turn it into a huge unsigned
    // number. A missing entry also gives 0, and then nothing is emitted.
    initWithTotalParticles(max != nullptr ? static_cast<unsigned int>(std::max(0, max->asInt())) : 0);
    m_duration = kParticleDurationInfinity;
    m_life = 1.0f;
    if (const PlistValue* duration = root.get("duration"))
        m_duration = duration->asFloat();
    if (const PlistValue* life = root.get("particleLifespan"))
        m_life = life->asFloat();
    // Spreads the full count over one lifetime: 100 particles living 2 seconds give 50 per second.
    // A lifetime of 0 or less gives rate 0, which update() treats as no emission.
    m_emissionRate = m_life > 0 ? static_cast<float>(m_totalParticles) / m_life : 0.0f;
    m_elapsed = 0.0;
    m_emitCounter = 0.0;
    m_textureFile = root.getString("textureFileName");
    Texture2D* texture = nullptr;
    if (!m_textureFile.empty())
    {
        std::string full = FileUtils::getInstance()->fullPathForFilename(plistFile);
        std::size_t slash = full.find_last_of('/');
        std::string dir = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
        texture = TextureCache::getInstance()->addImage(dir + m_textureFile);
    }
    setRetained(m_texture, texture);
    return true;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned int total)
{
    ParticleSystem* system = new ParticleSystem();
    system->initWithTotalParticles(total);
    return createAutoreleased(system);
}

bool ParticleSystem::initWithTotalParticles(unsigned int total)
{
    m_anchorPoint = Point(0.5f, 0.5f);
    m_totalParticles = total;
    m_lives.clear();
    m_active = true;
    return true;
}

// Shrinking drops the most recently emitted particles, as new ones are appended at the end. The
// emission rate stays as it was.
void ParticleSystem::setTotalParticles(unsigned int total)
{
    m_totalParticles = total;
    if (m_lives.size() > total)
        m_lives.resize(total);
}

void ParticleSystem::resetSystem()
{
    m_active = true;
    m_elapsed = 0.0;
    m_emitCounter = 0.0;
    m_lives.clear();
}

// Stops emission only; particles still alive go on ageing in update().
void ParticleSystem::stopSystem()
{
    m_active = false;
    m_elapsed = m_duration;
    m_emitCounter = 0.0;
}

void ParticleSystem::onEnter()
{
    NodeRGBA::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    NodeRGBA::onExit();
}

void ParticleSystem::update(float dt)
{
    for (double& life : m_lives)
        life -= dt;
    // The small tolerance absorbs rounding left by repeated subtraction, which could otherwise
    // keep a particle for one extra frame.
    m_lives.erase(std::remove_if(m_lives.begin(), m_lives.end(), [](double life) { return life <= 1e-9; }),
                  m_lives.end());
    if (m_active && m_emissionRate > 0)
    {
        double rate = 1.0 / m_emissionRate;
        // Time is not banked while the system is full, so freed places do not cause a sudden
        // burst.
        if (m_lives.size() < m_totalParticles)
            m_emitCounter += dt;
        // At 50 per second the interval is 0.02, so a frame of 0.05 emits two particles and
        // carries 0.01 over to the next.
        while (m_lives.size() < m_totalParticles && m_emitCounter + 1e-9 >= rate)
        {
            m_lives.push_back(m_life);
            m_emitCounter -= rate;
        }
        m_elapsed += dt;
        if (m_duration != kParticleDurationInfinity && m_elapsed + 1e-9 >= m_duration)
            stopSystem();
    }
    if (!m_active && m_lives.empty() && m_autoRemoveOnFinish)
    {
        // Must stay the last step, because removal may release the final reference to this system.
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}
} // namespace kengine
