// The city map's decorations: a cloud with its shadow drifting across the map and starting again
// from a random edge once it has left it (CCloud), a flock of birds crossing the map every 15 s
// (CFlockBirds) and the snow overlay a layout may place ("nieveParticulas"). They draw from a
// random source of their own: they keep moving under the match screens, and a seeded match
// must draw the same numbers whatever the city did meanwhile.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/Random.h"

#include <vector>

class CCustomParticleSystem;
class SWFNode;

namespace cityambience
{
// The decorations' own generator (seeded once, never from the game's).
CRandom& Random();
int RandomInteger(int a, int b);
float RandomFloat(float a, float b);
} // namespace cityambience

class CCloud : public kengine::Node
{
public:
    static CCloud* CreateAndInit(const kengine::Size& size);
    ~CCloud() override;

    bool Init(const kengine::Size& size);
    void End();
    void InitSettings();
    void InitSprites();
    void InitSpeedAndPosition();
    void update(float dt) override;

    const kengine::Point& GetSpeed() const { return m_speed; }
    const kengine::Point& GetLowerLimit() const { return m_lowerLimit; }
    const kengine::Point& GetUpperLimit() const { return m_upperLimit; }
    bool IsSmall() const { return m_small; }

private:
    bool m_initialised = false;
    bool m_small = false;
    kengine::Point m_speed;
    kengine::Point m_lowerLimit;
    kengine::Point m_upperLimit;
    kengine::Size m_area;
};

class CFlockBirds : public kengine::Node
{
public:
    static CFlockBirds* CreateAndInit();
    ~CFlockBirds() override;

    bool Init();
    void End();
    void update(float dt) override;

    SWFNode* GetAnimation() const { return m_birds; }
    const kengine::Point& GetVelocity() const { return m_velocity; }
    float GetDelay() const { return m_delay; }

    // Seconds between two flights.
    static constexpr float kFlightDelay = 15.0f;

private:
    bool m_initialised = false;
    SWFNode* m_birds = nullptr;
    kengine::Point m_velocity;
    float m_timer = 0.0f;
    float m_delay = 0.0f;
};

class CCitySnow : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "nieveParticulas";
    static constexpr const char* kCCBFile = "common/resources/layout/components/nieveParticulas.ccbi";

    ~CCitySnow() override { End(); }
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    const std::vector<CCustomParticleSystem*>& GetEmitters() const { return m_emitters; }

private:
    std::vector<CCustomParticleSystem*> m_emitters;
};
