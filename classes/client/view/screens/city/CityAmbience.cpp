/*
 * Moves clouds and birds over the city map and sets up the snow emitters, all on a private random
 * generator. Clouds and birds are nodes that schedule their own update: each tick moves them by
 * speed times dt, and a fresh speed and start point are drawn once a cloud passes its limits or
 * the flight timer runs out. The snow has no motion code here; it collects the emitters its layout
 * binds and initialises them. Cloud and bird Init call End first, so a repeated Init starts from a
 * stopped node.
 */
#include "view/screens/city/CityAmbience.h"

#include "system/core/SWFLoader.h"
#include "view/gui/CustomNodes.h"

#include <kengine/Sprite.h>

#include <cstdint>

namespace cityambience
{
CRandom& Random()
{
    static CRandom random(0x5eed1e55u);
    return random;
}

int RandomInteger(int a, int b)
{
    // Both ends are included and may come in either order. The 64-bit span keeps hi - lo + 1 from
    // overflowing on wide ranges; with (0, 4) the span is 5, so a draw of 13 gives 0 + 13 % 5 = 3.
    const int64_t lo = a < b ? a : b;
    const int64_t hi = a < b ? b : a;
    return static_cast<int>(lo + Random().getRand() % (hi - lo + 1));
}

float RandomFloat(float a, float b)
{
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    // Equal bounds give back that value whatever is drawn, though the draw still advances the
    // generator.
    return lo + (hi - lo) * static_cast<float>(Random().getRand()) / static_cast<float>(CRandom::kMaxRand);
}
} // namespace cityambience

using cityambience::RandomFloat;
using cityambience::RandomInteger;

// ---------------------------------------------------------------- cloud

CCloud* CCloud::CreateAndInit(const kengine::Size& size)
{
    auto* cloud = new CCloud();
    if (!cloud->Init(size))
    {
        delete cloud;
        return nullptr;
    }
    cloud->autorelease();
    return cloud;
}

CCloud::~CCloud()
{
    End();
}

bool CCloud::Init(const kengine::Size& size)
{
    End();
    m_area = size;
    scheduleUpdate();
    InitSettings();
    m_initialised = true;
    return true;
}

void CCloud::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    unscheduleUpdate();
}

void CCloud::InitSettings()
{
    // Sprites come first: they set the limits from the cloud's size, and the start position is
    // read from those limits.
    InitSprites();
    InitSpeedAndPosition();
}

void CCloud::InitSprites()
{
    m_small = RandomInteger(0, 1) == 1;
    kengine::Sprite* cloud = kengine::Sprite::create(m_small ? "city/cloudsmall.png" : "city/cloudbig.png");
    kengine::Sprite* shadow = kengine::Sprite::create(m_small ? "city/cloudsmallshadow.png" : "city/cloudbigshadow.png");
    removeAllChildrenWithCleanup(true);
    kengine::Size cloudSize;
    if (cloud != nullptr)
    {
        cloud->setAnchorPoint(kengine::Point(0.0f, 0.0f));
        cloudSize = cloud->getContentSize();
        addChild(cloud);
    }
    if (shadow != nullptr)
    {
        shadow->setAnchorPoint(kengine::Point(0.0f, 0.0f));
        shadow->setPosition(kengine::Point(-20.0f, -150.0f));
        addChild(shadow);
    }
    // A 200 by 100 cloud starts at (-200, -100), just outside the map. The upper limit makes up
    // for the shadow's offset: on a 1000 by 800 map it is (1020, 950), where the shadow's corner
    // sits at (1000, 800), also just outside.
    m_lowerLimit = kengine::Point(-cloudSize.width, -cloudSize.height);
    m_upperLimit = kengine::Point(m_area.width + 20.0f, m_area.height + 150.0f);
}

void CCloud::InitSpeedAndPosition()
{
    kengine::Point position = m_lowerLimit;
    m_speed.x = RandomFloat(1.0f, 5.0f);
    m_speed.y = RandomFloat(1.0f, 5.0f);
    // 2 and 4 both mean the left edge. Along the chosen edge the cloud starts in the half it moves
    // away from, so it crosses the map instead of clipping a corner.
    const int side = RandomInteger(0, 4);
    const float w = m_area.width;
    const float h = m_area.height;
    if (side == 0 || side == 1)
    {
        // The bottom or the top edge.
        if (RandomInteger(0, 1) == 1)
            position.x = RandomFloat(0.0f, w * 0.5f);
        else
        {
            m_speed.x = -m_speed.x;
            position.x = RandomFloat(w * 0.5f, w);
        }
        if (side == 1)
        {
            position.y = m_upperLimit.y;
            m_speed.y = -m_speed.y;
        }
    }
    else
    {
        // The left edge (twice as likely) or the right one.
        if (RandomInteger(0, 1) == 1)
            position.y = RandomFloat(0.0f, h * 0.5f);
        else
        {
            m_speed.y = -m_speed.y;
            position.y = RandomFloat(h * 0.5f, h);
        }
        if (side == 3)
        {
            position.x = m_upperLimit.x;
            m_speed.x = -m_speed.x;
        }
    }
    setPosition(position);
}

void CCloud::update(float dt)
{
    const kengine::Point position = getPosition() + m_speed * dt;
    setPosition(position);
    // The comparison is strict, so a cloud placed exactly on a limit is not sent back at once.
    // Leaving also draws the size and sprites again, not only the path.
    if (position.x < m_lowerLimit.x || position.y < m_lowerLimit.y || position.x > m_upperLimit.x ||
        position.y > m_upperLimit.y)
        InitSettings();
}

// ---------------------------------------------------------------- birds

CFlockBirds* CFlockBirds::CreateAndInit()
{
    auto* birds = new CFlockBirds();
    if (!birds->Init())
    {
        delete birds;
        return nullptr;
    }
    birds->autorelease();
    return birds;
}

CFlockBirds::~CFlockBirds()
{
    End();
}

bool CFlockBirds::Init()
{
    End();
    m_initialised = true;
    m_birds = SWFNode::CreateNode("birds.json", this, 0);
    // With timer and delay at zero, the first update with a positive dt starts a flight straight
    // away.
    m_timer = 0.0f;
    m_delay = 0.0f;
    scheduleUpdate();
    return true;
}

void CFlockBirds::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    unscheduleUpdate();
    if (m_birds != nullptr)
        SWFNode::DestroyNode(m_birds);
    m_birds = nullptr;
}

void CFlockBirds::update(float dt)
{
    m_timer += dt;
    if (m_timer <= m_delay)
    {
        if (m_birds != nullptr)
            m_birds->setPosition(m_birds->getPosition() + m_velocity * dt);
        return;
    }
    m_timer = 0.0f;
    m_delay = RandomFloat(kFlightDelay, kFlightDelay);
    // A heading of 18 degrees up to the right.
    m_velocity.x = RandomFloat(60.0f, 70.0f) * 0.95106f;
    // Each axis draws its own speed, so x is about 57 to 67 and y about 19 to 22 per second, and
    // the angle varies by a few degrees.
    m_velocity.y = RandomFloat(60.0f, 70.0f) * 0.30902f;
    kengine::Point entry;
    if (RandomInteger(1, 2) == 1)
        entry = kengine::Point(0.0f, RandomFloat(0.0f, 300.0f));
    else
        entry = kengine::Point(RandomFloat(0.0f, 200.0f), 0.0f);
    if (m_birds != nullptr)
    {
        m_birds->setPosition(entry);
        m_birds->playLabel("fly", true, false);
    }
}

// ---------------------------------------------------------------- snow

const CBaseCCBLayer::TMemberTable* CCitySnow::GetMemberTable() const
{
    // Built once and shared by all snow layers, which is why the binder gets the layer as self. A
    // node of another type is refused.
    static const TMemberTable kMembers = [] {
        TMemberTable members;
        for (const char* name : {"particulas1", "particulas2", "particulas3", "particulas4", "particulas5"})
            members.push_back(Bound<CCitySnow>(
                name,
                [](CCitySnow* self, kengine::Node* node)
                {
                    auto* emitter = dynamic_cast<CCustomParticleSystem*>(node);
                    if (emitter == nullptr)
                        return false;
                    self->m_emitters.push_back(emitter);
                    return true;
                },
                TMember::eOptional));
        return members;
    }();
    return &kMembers;
}

bool CCitySnow::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    for (CCustomParticleSystem* emitter : m_emitters)
    {
        emitter->Init();
        emitter->setPositionType(kengine::ParticleSystem::PositionType::Grouped);
    }
    return IsInitialised();
}

void CCitySnow::End()
{
    CBaseCCBLayer::End();
}
