/*
 * Fills the rows of the match finish list from their init records and animates the mood bar and
 * the experience spark. Each Init first runs the base slot's Init, then casts the record to its
 * own type and falls back to default values when the cast fails. The mood bar works in stages:
 * Init sets the start and target anger, onEnter schedules OnAnimBar, which sets the speed, and
 * update moves the marker until the target is reached. Rows can be taken again from a cache, so
 * Init has to reset what an earlier use left behind.
 */
#include "view/screens/finish/FinishSlots.h"

#include "data/GamePlayerData.h"
#include "logic/GamePlayer.h"
#include "system/GameUtils.h"
#include "system/LocalizationMgr.h"
#include "system/SoundMgr.h"
#include "system/Utils.h"
#include "view/gui/BarGraph.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"

#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"

#include <cmath>

using layoutmembers::Bind;
using layoutmembers::Is;

namespace
{
// Gives null when there is no player yet, so callers need a fallback of their own.
CGamePlayerData* PlayerData()
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    return player != nullptr ? player->GetPlayerData() : nullptr;
}

// The mood text of a level in its colour.
void ShowMood(CShadowLabel* label, int level)
{
    if (label == nullptr)
        return;
    label->setString(CSceneLayer::Localized(GameUtils::GetMembersAngerLabel(level)));
    label->setColor(GameUtils::GetMembersAngerColor(level));
}
} // namespace

// --- Title ---

CFinishEventSlotTitle::~CFinishEventSlotTitle()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CFinishEventSlotTitle::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title", &CFinishEventSlotTitle::m_title),
    };
    return &kMembers;
}

bool CFinishEventSlotTitle::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const FESTInitInfo*>(&info);
    SetText(m_title, record != nullptr ? Localized(record->textId) : std::string());
    return true;
}

void CFinishEventSlotTitle::End()
{
    CBaseCCBSlot::End();
}

// --- Attendance or mood line ---

CFinishEventSlotAttendance::~CFinishEventSlotAttendance()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CFinishEventSlotAttendance::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("label", &CFinishEventSlotAttendance::m_label),
        Member("nodeEstadoSocios", &CFinishEventSlotAttendance::m_moodNode),
        Member("estadoTituloLbl", &CFinishEventSlotAttendance::m_moodTitle),
        Member("estadoLbl", &CFinishEventSlotAttendance::m_moodLabel),
    };
    return &kMembers;
}

bool CFinishEventSlotAttendance::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const FESAInitInfo*>(&info);
    // Works on a copy so that a missing record falls back to the defaults: the attendance line
    // with 0 spectators.
    const FESAInitInfo values = record != nullptr ? *record : FESAInitInfo();
    // The two displays exclude each other: either the mood node or the attendance label is
    // visible, and only the visible one gets its text.
    Show(m_moodNode, values.members);
    Show(m_label, !values.members);
    if (values.members)
    {
        SetText(m_moodTitle, Localized(std::string("##IDS_SUPPORTERS_STATE_LABEL##")));
        ShowMood(m_moodLabel, values.moodLevel);
    }
    else
        SetText(m_label, Localized("##IDS_ATTENDANCES##", Utils::FormatNumber(values.attendance, false)));
    return true;
}

void CFinishEventSlotAttendance::End()
{
    CBaseCCBSlot::End();
}

// --- Members' mood bar ---

CFinishMembersSlot::~CFinishMembersSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CFinishMembersSlot::GetMemberTable() const
{
    // The lambda runs once, on the first call. Array members are bound by index, so "bar01" lands
    // in m_bars[0] and "marca03" in m_marks[2].
    static const TMemberTable kMembers = []
    {
        static const char* const kBars[4] = {"bar01", "bar02", "bar03", "bar04"};
        static const char* const kMarks[3] = {"marca01", "marca02", "marca03"};
        TMemberTable members = {
            Member("marcador", &CFinishMembersSlot::m_marker),
            Member("bar01A", &CFinishMembersSlot::m_bar01A),
            Member("bar04A", &CFinishMembersSlot::m_bar04A),
            Member("estadoTituloLbl", &CFinishMembersSlot::m_moodTitle),
            Member("estadoLbl", &CFinishMembersSlot::m_moodLabel),
        };
        for (std::size_t i = 0; i < 4; ++i)
            members.push_back(Member(kBars[i], &CFinishMembersSlot::m_bars, i));
        for (std::size_t i = 0; i < 3; ++i)
            members.push_back(Member(kMarks[i], &CFinishMembersSlot::m_marks, i));
        return members;
    }();
    return &kMembers;
}

bool CFinishMembersSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    const int change = record != nullptr ? record->angerChange : 0;
    const CGamePlayerData* player = PlayerData();
    m_soundId = -1;
    m_minimum = 0;
    // A negative maximum is raised to 0 so that the clamps below never get an upper bound under
    // the lower one. Without a player the range, the current value and the target are all 0.
    m_maximum = player != nullptr ? std::max(0, player->GetMaxMembersAnger()) : 0;
    const int now = player != nullptr ? Utils::Clamp(player->GetMembersAnger(), m_minimum, m_maximum) : 0;
    m_current = static_cast<float>(now);
    // The change is added to the clamped anger and clamped again. With a maximum of 100, anger 40
    // and change +30 give target 70, while anger 90 and change +30 stop at 100.
    m_target = Utils::Clamp(now + change, m_minimum, m_maximum);
    m_speed = 0.0f;
    SetText(m_moodTitle, Localized(std::string("##IDS_SUPPORTERS_STATE_LABEL##")));

    m_left = m_bars[0] != nullptr ? m_bars[0]->getPositionX() : 0.0f;
    // The span runs from the first bar's position to the right edge of the fourth. The fourth bar
    // is never resized below, so a second Init on the same row measures the same width.
    m_width = m_bars[3] != nullptr ? m_bars[3]->getPositionX() + m_bars[3]->getContentSize().width - m_left : 0.0f;
    // From the left the bar reads level 3, 2, 1, 0 in quarters; each zone reaches from the
    // left edge to its mark, drawn over the wider ones.
    auto zone = [this](kengine::Node* bar, float share, int level)
    {
        if (bar == nullptr)
            return;
        bar->setAnchorPoint(kengine::Point(0.0f, 0.5f));
        if (share > 0.0f)
            bar->setContentSize(kengine::Size(m_width * share, bar->getContentSize().height));
        if (auto* rgba = dynamic_cast<kengine::RGBAProtocol*>(bar))
            rgba->setColor(GameUtils::GetMembersAngerColor(level));
    };
    zone(m_bar01A, 0.0f, 3);
    zone(m_bars[0], 0.25f, 3);
    zone(m_bars[1], 0.5f, 2);
    zone(m_bars[2], 0.75f, 1);
    zone(m_bars[3], 0.0f, 0);
    zone(m_bar04A, 0.0f, 0);
    // The marks stand at 25, 50 and 75 percent of the width, where the first three zones end: with
    // m_left 10 and m_width 200 they are at 60, 110 and 160.
    for (int i = 0; i < 3; ++i)
        if (m_marks[i] != nullptr)
            m_marks[i]->setPositionX(m_left + m_width * 0.25f * static_cast<float>(i + 1));
    UpdateBar();
    UpdateStatus();
    return true;
}

// Also reached from the destructor. The timers are stopped first, so neither OnAnimBar nor update
// can run on a row that has ended.
void CFinishMembersSlot::End()
{
    unscheduleUpdate();
    unscheduleAllSelectors();
    _StopSound();
    CBaseCCBSlot::End();
}

// Needs Init to have run, since the marker position and the delayed animation use the values it
// set.
void CFinishMembersSlot::onEnter()
{
    CBaseCCBSlot::onEnter();
    UpdateBar();
    UpdateStatus();
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CFinishMembersSlot::OnAnimBar), kAnimDelay);
}

void CFinishMembersSlot::onExit()
{
    CBaseCCBSlot::onExit();
    unscheduleUpdate();
    _StopSound();
}

// Sets a constant speed that covers the remaining distance in kAnimTime: from 40 to 70 it is 30 /
// 1.5 = 20 anger points per second, and negative when the anger falls. The speed is taken from
// m_current, so a row entered again halfway continues from there.
void CFinishMembersSlot::OnAnimBar(float)
{
    const float rest = static_cast<float>(m_target) - m_current;
    m_speed = rest / kAnimTime;
    CSoundMgr* sound = CSoundMgr::GetInstance();
    // No sound starts when there is nothing to move, and a sound already held is not started
    // twice.
    if (sound != nullptr && m_soundId == -1 && rest != 0.0f)
    {
        // Less anger: the mood improves.
        const unsigned int id =
            sound->PlayEffectSound(rest < 0.0f ? CSoundMgr::FX_LEAGUE_POINTS_POS : CSoundMgr::FX_LEAGUE_POINTS_NEG, true);
        m_soundId = static_cast<int>(id);
    }
    scheduleUpdate();
}

void CFinishMembersSlot::update(float dt)
{
    if (m_speed == 0.0f)
        return;
    const float rest = static_cast<float>(m_target) - m_current;
    const float limit = std::fabs(rest);
    // The step is limited to the remaining distance in both directions, so a long frame cannot
    // overshoot. At 69.5 with target 70 and speed 20, a frame of 0.1 s would move 2.0 but moves
    // 0.5.
    const float step = std::min(limit, std::max(-limit, dt * m_speed));
    if (step != 0.0f)
    {
        m_current += step;
        UpdateBar();
        UpdateStatus();
    }
    // The distance was measured before the step, so the sound ends on a later frame than the one
    // that reaches the target. StopAllEffects then silences other effects as well, not just this
    // row's.
    if (rest == 0.0f && m_soundId != -1)
    {
        _StopSound();
        if (CSoundMgr* sound = CSoundMgr::GetInstance())
            sound->StopAllEffects();
    }
}

void CFinishMembersSlot::UpdateBar()
{
    // A table without anger levels has no range: the marker rests at the good end instead of
    // dividing by zero.
    const float range = static_cast<float>(m_maximum - m_minimum);
    // The share of anger is mirrored, because low anger belongs at the right end: 40 of 100 gives
    // x = 0.4 and puts the marker at 60 percent of the width.
    const float x = range > 0.0f ? std::min(1.0f, std::max(0.0f, (m_current - static_cast<float>(m_minimum)) / range)) : 0.0f;
    if (m_marker != nullptr)
        m_marker->setPositionX(m_left + (1.0f - x) * m_width);
}

void CFinishMembersSlot::UpdateStatus()
{
    const CGamePlayerData* player = PlayerData();
    // The fraction is cut off, so 69.9 still counts as 69. The level comes from the player data,
    // not from the quarter under the marker.
    const int level = player != nullptr ? player->CalcMembersAngerLevel(static_cast<int>(m_current)) : 0;
    ShowMood(m_moodLabel, level);
}

// Can be called repeatedly: -1 means no sound is held, and the id is reset even when the sound
// manager is gone.
void CFinishMembersSlot::_StopSound()
{
    if (m_soundId == -1)
        return;
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->StopEffect(static_cast<unsigned int>(m_soundId));
    m_soundId = -1;
}

// --- Goal or incident row ---

CFinishEventSlot::~CFinishEventSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CFinishEventSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = []
    {
        static const char* const kIcons[2][3] = {{"leftRedC", "leftYellowC", "leftInjure"},
                                                 {"rightRedC", "rightYellowC", "rightInjure"}};
        TMemberTable members = {
            Member("izquierdo", &CFinishEventSlot::m_left),
            Member("derecho", &CFinishEventSlot::m_right),
            Member("leftLbl", &CFinishEventSlot::m_leftLbl),
            Member("rightLbl", &CFinishEventSlot::m_rightLbl),
        };
        // The lambda captures side and i by value because it is called for a slot after these
        // loops have ended. Side 0 is left, matching m_icons.
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < 3; ++i)
                members.push_back(Bound<CFinishEventSlot>(
                    kIcons[side][i], [side, i](CFinishEventSlot* slot, kengine::Node* node)
                    { return Bind(slot->m_icons[side][i], node); }));
        return members;
    }();
    return &kMembers;
}

// Kinds 1 to 3 map to indexes 0 to 2, so an injury on the right is m_icons[1][2]. A goal or an
// unknown number gives null instead of reading outside the array.
kengine::Sprite* CFinishEventSlot::GetIcon(bool left, int kind) const
{
    return kind >= eKindRedCard && kind <= eKindInjury ? m_icons[left ? 0 : 1][kind - 1] : nullptr;
}

bool CFinishEventSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const FESInitInfo*>(&info);
    const FESInitInfo values = record != nullptr ? *record : FESInitInfo();
    _InitSide(true, values.left);
    _InitSide(false, values.right);
    return true;
}

// Fills one half of the row, or hides it when the name is empty, so a row can show an event on one
// side only.
void CFinishEventSlot::_InitSide(bool left, const SInfo& info)
{
    // A row taken again from the cache shows only the icon of its own kind.
    for (kengine::Sprite* icon : m_icons[left ? 0 : 1])
        Show(icon, false);
    kengine::Node* half = left ? m_left : m_right;
    Show(half, !info.name.empty());
    if (info.name.empty())
        return;
    // The sides mirror each other, with the time towards the middle: "Name (45)" on the left,
    // "(45) Name" on the right.
    SetText(left ? m_leftLbl : m_rightLbl,
            left ? info.name + " (" + info.time + ")" : "(" + info.time + ") " + info.name);
    Show(GetIcon(left, info.kind), true);
}

void CFinishEventSlot::End()
{
    CBaseCCBSlot::End();
}

// --- Experience line ---

CFinishCardXpSlot::~CFinishCardXpSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CFinishCardXpSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("nameLbl", &CFinishCardXpSlot::m_nameLbl),
        Member("levelLbl", &CFinishCardXpSlot::m_levelLbl),
        Member("xpLbl", &CFinishCardXpSlot::m_xpLbl),
    };
    return &kMembers;
}

bool CFinishCardXpSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const FCXSInitInfo*>(&info);
    const FCXSInitInfo values = record != nullptr ? *record : FCXSInitInfo();
    SetText(m_nameLbl, values.cardName);
    SetText(m_levelLbl, Localized("##IDS_CARD_LEVEL##", std::to_string(values.level)));
    // Must follow the SetText of the name, since it uses that label's width: a name at 10 that is
    // 80 wide puts the level at 10 + 80 + 7 = 97.
    if (m_levelLbl != nullptr && m_nameLbl != nullptr)
        m_levelLbl->setPositionX(m_nameLbl->getPositionX() + m_nameLbl->getContentSize().width + kLevelGap);
    std::string xp = Localized("##IDS_CARD_XP_EARNED##", std::to_string(values.xpEarned));
    if (values.levelUp)
        xp += " " + Localized(std::string("##IDS_CARD_LEVEL_UP##"));
    SetText(m_xpLbl, xp);

    // A reused row may still hold the spark of its last card, which must go even if no bonus
    // applies now.
    _ReleaseSpark();
    const CGamePlayerData* player = PlayerData();
    const CGamePlayerData::TBonus bonus = player != nullptr ? player->CalcCardXPGainModifier() : CGamePlayerData::TBonus();
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    // The spark marks an active experience bonus, absolute or in percent. It is attached to the
    // experience label, so it needs that label as well.
    if ((bonus.absolute > 0 || bonus.percent > 0) && director != nullptr && m_xpLbl != nullptr)
    {
        // A cached spark is preferred, and a new one is loaded only when the cache has none.
        CBaseCCBLayer* layer = director->_PullCCBLayerByClass(CPowerupSpark::kCCBClassName);
        if (layer == nullptr)
            layer = director->_LoadCCBByClass(CPowerupSpark::kCCBClassName, m_xpLbl);
        m_spark = dynamic_cast<CPowerupSpark*>(layer);
        if (m_spark != nullptr)
        {
            // This reference is given back by the release() in _ReleaseSpark; the two must stay
            // paired.
            m_spark->retain();
            m_spark->Init(CPowerupSpark::TPSInfo(m_xpLbl));
        }
    }
    return true;
}

void CFinishCardXpSlot::_ReleaseSpark()
{
    if (m_spark == nullptr)
        return;
    CPowerupSpark* spark = m_spark;
    // The member is cleared first, so a nested call finds nothing left to release. The row's own
    // reference keeps the spark alive through ReleaseCCBLayer and is dropped last.
    m_spark = nullptr;
    spark->ReleaseCCBLayer();
    spark->release();
}

void CFinishCardXpSlot::End()
{
    // The spark was set up on m_xpLbl, so it is let go before the base class ends the row.
    _ReleaseSpark();
    CBaseCCBSlot::End();
}
