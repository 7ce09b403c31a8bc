/*
 * Counts seconds down into a label and swaps the time for a state text once none are left. Init
 * copies seconds, state and run flag from its record; update, scheduled between onEnter and
 * onExit, takes whole seconds off. Init, SetupTimer and each update that uses up a second go
 * through UpdateVisualState, which also decides whether the timer keeps running.
 */
#include "view/gui/TimerComponent.h"

#include "system/LocalizationMgr.h"
#include "system/Utils.h"

#include "kengine/Label.h"

#include <cmath>

CTimerComponent::~CTimerComponent()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CTimerComponent::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tiempo_lbl", &CTimerComponent::m_label),
    };
    return &kMembers;
}

bool CTimerComponent::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // A record of another type is accepted too: the defaults then give 0 seconds, not running,
    // inactive.
    const auto* record = dynamic_cast<const STCInitInfo*>(&info);
    const STCInitInfo defaults;
    const STCInitInfo& timer = record != nullptr ? *record : defaults;
    m_fraction = 0.0f;
    m_secondsLeft = timer.seconds;
    m_state = timer.state;
    m_running = timer.running;
    m_recordRunning = timer.running;
    UpdateVisualState();
    return IsInitialised();
}

void CTimerComponent::onEnter()
{
    CBaseCCBLayer::onEnter();
    scheduleUpdate();
}

void CTimerComponent::onExit()
{
    unscheduleUpdate();
    CBaseCCBLayer::onExit();
}

void CTimerComponent::SetupTimer(int seconds)
{
    m_secondsLeft = seconds;
    m_running = true;
    UpdateVisualState();
}

void CTimerComponent::update(float dt)
{
    if (!m_running)
        return;
    const float accumulated = dt + m_fraction;
    // Only whole seconds leave the count and the rest is carried over: a fraction of 0.6 and a dt
    // of 0.5 make 1.1, so one second goes and 0.1 stays.
    const int whole = static_cast<int>(std::floor(accumulated));
    if (whole <= 0)
    {
        m_fraction = accumulated;
        return;
    }
    m_secondsLeft -= whole;
    m_fraction = accumulated - static_cast<float>(whole);
    if (m_secondsLeft < 0)
    {
        m_secondsLeft = 0;
        m_running = false;
    }
    UpdateVisualState();
}

void CTimerComponent::UpdateVisualState()
{
    // This overrides the flag SetupTimer sets: a timer whose record was not running shows its new
    // time but does not count, and at 0 seconds the count stops.
    m_running = m_secondsLeft >= 1 && m_recordRunning;
    if (m_label == nullptr)
        return;
    CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
    if (m_secondsLeft < 1)
    {
        switch (m_state)
        {
        case eStateInactive:
            m_label->setString(localization->Localize("##IDS_TRAINING_LAB_INACTIVO##").c_str());
            m_label->setColor(Utils::GetWrongColor());
            break;
        case eStateCompleted:
            m_label->setString(localization->Localize("##IDS_GEN_LAB_COMPLETED##").c_str());
            m_label->setColor(Utils::GetOkColor());
            break;
        case eStateInactiveGray:
            m_label->setString(localization->Localize("##IDS_TRAINING_LAB_INACTIVO##").c_str());
            m_label->setColor(Utils::GetGrayLightColor());
            break;
        default:
            break;
        }
        return;
    }
    m_label->setString(Utils::TimeToString(m_secondsLeft).c_str());
    m_label->setColor(m_state == eStateWarning ? Utils::GetWrongColor() : Utils::GetOkColor());
}
