// Particle systems, as state: emission, particle count and life, duration, start and stop.
// Particles have no position or colour; each lives exactly its life span.
#pragma once

#include "kengine/RGBAProtocol.h"

#include <string>
#include <vector>

namespace kengine
{
class Texture2D;

constexpr float kParticleDurationInfinity = -1.0f;

class ParticleSystem : public NodeRGBA
{
public:
    // Where emitted particles live: in the world, relative to the emitter, or grouped with it.
    // Kept as state: particles have no position here.
    enum class PositionType
    {
        Free = 0,
        Relative = 1,
        Grouped = 2
    };

    ~ParticleSystem() override;
    // Reads "maxParticles", "duration", "particleLifespan" and "textureFileName" of a particle
    // property list; the emission rate is particles per life span. Null when unreadable.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(unsigned int total);
    // Reads the property list into this system (an emitter from a layout file); false when it
    // cannot be read, leaving the system as it was.
    bool initWithFile(const std::string& plistFile);
    bool initWithTotalParticles(unsigned int total);

    void resetSystem();
    void stopSystem();
    bool isActive() const { return m_active; }
    bool isFull() const { return m_lives.size() >= m_totalParticles; }
    unsigned int getParticleCount() const { return static_cast<unsigned int>(m_lives.size()); }
    unsigned int getTotalParticles() const { return m_totalParticles; }
    void setTotalParticles(unsigned int total);
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }
    float getLife() const { return m_life; }
    void setLife(float life) { m_life = life; }
    float getEmissionRate() const { return m_emissionRate; }
    void setEmissionRate(float rate) { m_emissionRate = rate; }
    double getElapsed() const { return m_elapsed; }
    void setAutoRemoveOnFinish(bool remove) { m_autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    PositionType getPositionType() const { return m_positionType; }
    void setPositionType(PositionType type) { m_positionType = type; }
    const std::string& getTextureFile() const { return m_textureFile; }
    Texture2D* getTexture() const { return m_texture; }

    // Emitter settings, kept as state: nothing is drawn.
    const Color4F& getStartColor() const { return m_startColor; }
    void setStartColor(const Color4F& colour) { m_startColor = colour; }
    float getEndRadiusVar() const { return m_endRadiusVar; }
    void setEndRadiusVar(float variance) { m_endRadiusVar = variance; }
    float getStartSpin() const { return m_startSpin; }
    void setStartSpin(float degrees) { m_startSpin = degrees; }
    float getEndSpin() const { return m_endSpin; }
    void setEndSpin(float degrees) { m_endSpin = degrees; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    bool m_active = true;
    float m_duration = kParticleDurationInfinity;
    double m_elapsed = 0.0;
    double m_emitCounter = 0.0;
    float m_emissionRate = 0.0f;
    float m_life = 1.0f;
    unsigned int m_totalParticles = 0;
    std::vector<double> m_lives;
    bool m_autoRemoveOnFinish = false;
    PositionType m_positionType = PositionType::Free;
    std::string m_textureFile;
    Texture2D* m_texture = nullptr;
    Color4F m_startColor;
    float m_endRadiusVar = 0.0f;
    float m_startSpin = 0.0f;
    float m_endSpin = 0.0f;
};

// The usual name of the drawn kind.
using ParticleSystemQuad = ParticleSystem;
} // namespace kengine
