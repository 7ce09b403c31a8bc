#include "logic/match/MinigameEvent.h"

#include "data/CardData.h"
#include "logic/GameRandomizer.h"
#include "logic/TeamPlayer.h"
#include "logic/match/Match.h"

#include <algorithm>

class CMinigameEvent::TStateIdle : public CMinigameEvent::TMinigameState
{
};

class CMinigameEvent::TStatePaused : public CMinigameEvent::TMinigameState
{
};

class CMinigameEvent::TStateRunning : public CMinigameEvent::TMinigameState
{
public:
    void OnEnter() override { GetOwner()->m_barPos = 0.0f; }
    void Update(float dt) override
    {
        CMinigameEvent& e = *GetOwner();
        e.m_barSpeed += dt * e.m_barAcceleration;
        e.m_barPos += dt * e.m_barSpeed;
        if (e.m_barPos >= 100.0f)
            GotoState(eGameFinished);
    }
    void OnKeyPressed(EInputKey key) override
    {
        GetOwner()->m_pressedKey = key;
        GotoState(eGameFinished);
    }
};

class CMinigameEvent::TStateFinished : public CMinigameEvent::TMinigameState
{
public:
    void OnEnter() override
    {
        CMinigameEvent& e = *GetOwner();
        const bool right = e.m_pressedKey == e.m_expectedKey;
        const int zone = e.CheckBarZone();
        int quality = 3;
        if (zone == eZonePerfect && right)
            quality = 1;
        else if (zone == eZoneGood && right)
            quality = 2;
        else if (zone == eZoneBad)
            quality = 4;
        e._Result().quality = quality;
    }
};

CMinigameEvent::~CMinigameEvent()
{
    CMinigameEvent::End();
}

bool CMinigameEvent::Init(const TInitInfoBase& info)
{
    if (!CMatchEvent::Init(info))
        return false;
    m_fsm.SetOwner(this);
    m_fsm.SetInTransition(false);
    m_fsm.RegisterState<TStateIdle>(eGameIdle);
    m_fsm.RegisterState<TStateRunning>(eGameRunning);
    m_fsm.RegisterState<TStatePaused>(eGamePaused);
    m_fsm.RegisterState<TStateFinished>(eGameFinished);
    m_fsm.GotoState(eGameIdle);
    m_pressedKey = -1;
    SelectTeamCards();
    SetupPlayDifficulty();
    EnableUpdate(true);
    return true;
}

void CMinigameEvent::End()
{
    m_fsm.End();
    m_zones.clear();
    m_cardA = m_cardB = nullptr;
    CMatchEvent::End();
}

void CMinigameEvent::Start()
{
    m_fsm.GotoState(eGameRunning);
}

void CMinigameEvent::OnKeyPressed(EInputKey key)
{
    if (auto* state = dynamic_cast<TMinigameState*>(m_fsm.GetCurrentState()))
        state->OnKeyPressed(key);
}

int CMinigameEvent::GetGameState() const
{
    const auto* state = m_fsm.GetCurrentState();
    return state != nullptr ? state->GetID() : -1;
}

void CMinigameEvent::Update(float dt)
{
    if (m_fsm.GetCurrentState() != nullptr)
        m_fsm.GetCurrentState()->Update(dt);
    const int state = GetGameState();
    if (state != eGameFinished)
        UpdatePerfectMovement(dt);
    if (state == eGameRunning)
        UpdateGlobalMovement(dt);
}

int CMinigameEvent::CheckBarZone() const
{
    for (int type : {eZonePerfect, eZoneGood, eZoneBad})
    {
        const auto it = m_zones.find(type);
        if (it != m_zones.end() && it->second.IsPresent() && m_barPos >= it->second.start &&
            m_barPos <= it->second.end)
            return type;
    }
    return -1;
}

void CMinigameEvent::SelectTeamCards()
{
    SResult& result = _Result();
    if (result.participantsA.empty() && GetAttackingTeam() != nullptr)
    {
        if (CTeamPlayer* player = SelectTeamPlayer(GetAttackingTeam(), &result.participantsA, -1, 0))
            result.participantsA.push_back(player);
    }
    if (result.participantsB.empty() && GetDefendingTeam() != nullptr)
    {
        if (CTeamPlayer* player = SelectTeamPlayer(GetDefendingTeam(), &result.participantsB, -1, 0))
            result.participantsB.push_back(player);
    }
    m_cardA = GetMainPlayerA() != nullptr ? GetMainPlayerA()->GetCardData() : nullptr;
    m_cardB = GetMainPlayerB() != nullptr ? GetMainPlayerB()->GetCardData() : nullptr;
}

void CMinigameEvent::SetupPlayDifficulty()
{
    // A side that fielded nobody plays as a card of quality 0.
    SetupPlayDifficulty(m_cardA != nullptr ? m_cardA->GetQuality() : 0, m_cardB != nullptr ? m_cardB->GetQuality() : 0);
}

void CMinigameEvent::SetupPlayDifficulty(int qa, int qb)
{
    CGameRandomizer& random = GetMatch()->GetRandomizer();
    qa = std::min(qa, 100);
    qb = std::min(qb, 100);
    const float d = ((qb - qa) * 0.5f + 50.0f) / 100.0f;
    const float s = ((qa + qb) * 0.5f) / 100.0f;
    const float k = (d + s) * 0.5f;
    m_narrow = d > 0.6f || random.RandomBool(static_cast<int>(s * 100.0f));

    m_zones.clear();
    for (int type : {eZonePerfect, eZoneGood, eZoneBad, eZoneLeadIn})
        m_zones[type].type = type;
    TZone& good = m_zones[eZoneGood];
    TZone& perfect = m_zones[eZonePerfect];
    TZone& bad = m_zones[eZoneBad];
    TZone& leadIn = m_zones[eZoneLeadIn];

    const float g0 = 70.0f - 20.0f * d;
    float w = std::min(92.0f - g0, 30.0f);
    if (m_narrow)
        w = std::max(2.0f, w * 0.3f);
    const float width = w - std::max(0.0f, w - 2.0f) * random.RandomFloat(0.7f, 1.0f) * k;
    const float g1 = std::min(92.0f, g0 + width);
    good.start = g0;
    good.end = g1;

    float p = m_narrow ? std::max(1.0f, w * 0.3f) : std::min(width * 0.5f, 10.0f);
    const float pWidth = p - std::max(0.0f, p - 1.0f) * random.RandomFloat(0.85f, 1.0f) * k;
    if (random.RandomBool(50))
    {
        perfect.start = g0;
        perfect.end = g0 + pWidth;
    }
    else
    {
        perfect.start = g1 - pWidth;
        perfect.end = g1;
    }
    perfect.speed = m_narrow ? 0.0f : k * 100.0f;

    if (m_narrow)
    {
        leadIn.start =
            std::max(8.0f, g0 - (std::min(g0 - 16.0f, 15.0f) * random.RandomFloat(0.85f, 1.0f) * k + 25.0f));
        leadIn.end = g0;
    }

    if (d > 0.8f || random.RandomBool(static_cast<int>(s * 60.0f)))
    {
        const float len = std::min(92.0f - g1, 20.0f) * random.RandomFloat(0.85f, 1.0f) * k + 10.0f;
        if (!m_narrow && random.RandomBool(50))
        {
            bad.start = g0 - 0.7f * len;
            bad.end = std::min(92.0f, g1 + 0.7f * len);
        }
        else
        {
            bad.start = g1;
            bad.end = std::min(92.0f, g1 + len);
        }
    }

    const float v = random.RandomFloat(0.8f, 1.2f) * 75.0f * k + 25.0f;
    const float r = random.RandomFloat(0.8f, 1.2f);
    if (!m_narrow)
    {
        m_barAcceleration = v + (v - v / 3.0f) * r * d * d;
        m_barSpeed = 0.3f * v;
        m_driftSpeed = 100.0f;
        UpdateGlobalMovement(1.0f);
        m_driftSpeed = -25.0f * k;
    }
    else
    {
        m_barAcceleration = 0.0f;
        m_driftSpeed = 0.0f;
        m_barSpeed = 0.5f * v;
    }
    m_expectedKey = random.RandomInteger(0, 3);
}

void CMinigameEvent::UpdatePerfectMovement(float dt)
{
    TZone& perfect = m_zones[eZonePerfect];
    const TZone& good = m_zones[eZoneGood];
    if (perfect.speed == 0.0f)
        return;
    const float width = perfect.end - perfect.start;
    const float lo = good.start;
    const float hi = std::max(lo, good.end - width);
    float start = perfect.start + perfect.speed * dt;
    if (start <= lo || start >= hi)
    {
        start = std::clamp(start, lo, hi);
        perfect.speed = -perfect.speed;
    }
    perfect.start = start;
    perfect.end = start + width;
}

void CMinigameEvent::UpdateGlobalMovement(float dt)
{
    if (m_driftSpeed == 0.0f)
        return;
    bool any = false;
    float lo = 0.0f;
    float hi = 0.0f;
    for (int type : {eZoneGood, eZoneBad, eZoneLeadIn})
    {
        const TZone& zone = m_zones[type];
        if (!zone.IsPresent())
            continue;
        lo = any ? std::min(lo, zone.start) : zone.start;
        hi = any ? std::max(hi, zone.end) : zone.end;
        any = true;
    }
    if (!any)
        return;
    const float top = std::max(8.0f, 92.0f - (hi - lo));
    float moved = lo + m_driftSpeed * dt;
    if (moved <= 8.0f || moved >= top)
    {
        moved = std::clamp(moved, 8.0f, top);
        m_driftSpeed = -m_driftSpeed;
    }
    const float shift = moved - lo;
    for (int type : {eZoneGood, eZonePerfect, eZoneBad, eZoneLeadIn})
    {
        TZone& zone = m_zones[type];
        if (type == eZoneGood || type == eZonePerfect || zone.IsPresent())
        {
            zone.start += shift;
            zone.end += shift;
        }
    }
}
