/*
 * Draws a card's level from its category and experience, and can count the experience up over
 * time. Every change of experience ends in Update, which looks the level up in the content table
 * and redraws frame, number, stars and bar together. An animated change first plays a timeline,
 * whose end callback starts the per-frame count. The earned caption is set separately and owns the
 * sparkle layer, which is held by a retain until the caption empties or the badge ends.
 */
#include "view/screens/cards/CardLevel.h"

#include "content/CardDefs.h"
#include "content/GameContentMgr.h"
#include "data/CardData.h"
#include "data/GamePlayerData.h"
#include "logic/Card.h"
#include "logic/GamePlayer.h"
#include "system/LocalizationMgr.h"
#include "view/gui/BarGraph.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"

#include "kengine/Label.h"
#include "kengine/ProgressTimer.h"
#include "kengine/Sprite.h"

#include <cstdio>
#include <string>

using layoutmembers::Bind;
using layoutmembers::Is;

namespace
{
// The position in this list is the category number that Update compares with, so the order must
// follow the categories.
const char* const kFrameNames[CCardLevel::kNumCategories] = {"standardCardNivel", "bronzeCardNivel", "silverCardNivel",
                                                             "goldCardNivel", "diamondCardNivel"};
const char* const kStarNames[CCardLevel::kNumStars] = {"nivel01", "nivel02", "nivel03", "nivel04"};

// Null when the content manager or its table is absent; Update then treats the card as having no
// level record.
const CCardLevelsDef* LevelsTable()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr ? content->GetCardLevelsDef() : nullptr;
}
} // namespace

CCardLevel::~CCardLevel()
{
    ReleaseSpark();
}

const CBaseCCBLayer::TMemberTable* CCardLevel::GetMemberTable() const
{
    // Built once on the first call and shared by all badges; the two loops bind each frame and
    // star name to its array slot.
    static const TMemberTable kMembers = []
    {
        TMemberTable members = {
            Member("progresoNivel", &CCardLevel::m_progresoNivel),
            Member("numNivel", &CCardLevel::m_numNivel),
            Member("xpLbl", &CCardLevel::m_xpLbl),
        };
        for (std::size_t i = 0; i < kNumCategories; ++i)
            members.push_back(Member(kFrameNames[i], &CCardLevel::m_frames, i));
        for (std::size_t i = 0; i < kNumStars; ++i)
            members.push_back(Member(kStarNames[i], &CCardLevel::m_stars, i));
        return members;
    }();
    return &kMembers;
}

// Swaps the layout's plain bar sprite for a radial progress timer made from it. Parent, position
// and z-order are read before the sprite is removed, so the timer takes the same place. The guard
// makes a second call do nothing, since by then the sprite member is null and the bar exists.
void CCardLevel::PreInitialize(const char* className)
{
    CBaseCCBLayer::PreInitialize(className);
    if (m_progresoNivel == nullptr || m_bar != nullptr)
        return;
    kengine::Node* parent = m_progresoNivel->getParent();
    m_bar = kengine::ProgressTimer::create(m_progresoNivel);
    m_bar->setType(kengine::kProgressTimerTypeRadial);
    m_bar->setAnchorPoint(kengine::Point(0.5f, 0.5f));
    m_bar->setPosition(m_progresoNivel->getPosition());
    m_bar->setPercentage(0.0f);
    (parent != nullptr ? parent : this)->addChild(m_bar, m_progresoNivel->getZOrder());
    m_progresoNivel->removeFromParentAndCleanup(true);
    m_progresoNivel = nullptr;
}

bool CCardLevel::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TCLInitInfo*>(&info);
    // A record of another type gives category 0, no experience and a hidden caption.
    const TCLInitInfo defaults;
    const TCLInitInfo& level = record != nullptr ? *record : defaults;
    m_category = level.category;
    m_xp = level.xp;
    m_levelNumber = 0;
    m_counting = false;
    m_elapsed = 0.0f;
    unscheduleUpdate();
    if (m_xpLbl != nullptr)
        m_xpLbl->setVisible(level.showEarnedXp);
    // Also drops a sparkle kept from earlier use when the earned amount is below 1. The level
    // itself is not drawn here; onEnter does that through Update.
    SetEarnedXp(level.earnedXp);
    return true;
}

void CCardLevel::End()
{
    unscheduleUpdate();
    m_counting = false;
    ReleaseSpark();
    CBaseCCBLayer::End();
}

void CCardLevel::onEnter()
{
    CBaseCCBLayer::onEnter();
    Update();
    // The timeline may end while the badge is off stage. OnAnimEnded then only sets the flag, and
    // the count is scheduled here.
    if (m_counting)
        scheduleUpdate();
}

// A null card, or one without definition or data, is drawn as category 0 with no experience.
void CCardLevel::UpdateWithCard(const CCard* card)
{
    const CCardDef* def = card != nullptr ? card->GetCardDef() : nullptr;
    const CCardData* data = card != nullptr ? card->GetCardData() : nullptr;
    m_category = def != nullptr ? def->GetCategory() : 0;
    m_xp = data != nullptr ? data->GetExperience() : 0;
    Update();
}

void CCardLevel::Update()
{
    // A category outside 0 to 4 matches no index and hides every frame.
    for (int i = 0; i < kNumCategories; ++i)
        if (m_frames[i] != nullptr)
            m_frames[i]->setVisible(i == m_category);
    const CCardLevelsDef* table = LevelsTable();
    const SCardLevelInfo* record = table != nullptr ? table->FindCardLevel(m_xp) : nullptr;
    m_levelNumber = record != nullptr ? record->level : 0;
    if (m_numNivel != nullptr)
    {
        char text[16];
        std::snprintf(text, sizeof(text), "%d", m_levelNumber);
        m_numNivel->setString(text);
    }
    // Star i needs a visual value above i + 1: a value of 1 shows no star, 3 shows the first two
    // and 5 shows all four.
    for (int i = 0; i < kNumStars; ++i)
        if (m_stars[i] != nullptr)
            m_stars[i]->setVisible(record != nullptr && record->visual > i + 1);
    if (m_bar == nullptr)
        return;
    // A full bar is the default and stays for the last level, which has no next record. Otherwise
    // the bar shows the share of the way: with levels at 100 and 300 and an experience of 150, it
    // is 100 * 50 / 200 = 25 percent.
    float percent = 100.0f;
    if (record != nullptr && record->next != nullptr)
    {
        const int range = record->next->XP - record->XP;
        // A table with two levels at the same experience has no way to go between them.
        percent = range > 0 ? 100.0f * static_cast<float>(m_xp - record->XP) / static_cast<float>(range) : 100.0f;
    }
    else if (record == nullptr)
        percent = 0.0f;
    m_bar->setPercentage(percent);
}

void CCardLevel::UpdateXp(int xp)
{
    m_xp = xp;
    Update();
}

// The start value is the experience on show now. Going from 100 to 150 in 2 seconds gives a rate
// of 25 per second, which update applies once the timeline has ended.
void CCardLevel::SetXp(int xp, float time)
{
    if (time <= 0.0f)
    {
        m_counting = false;
        unscheduleUpdate();
        UpdateXp(xp);
        return;
    }
    m_startXp = m_xp;
    m_targetXp = xp;
    m_time = time;
    m_rate = static_cast<float>(xp - m_startXp) / time;
    m_elapsed = 0.0f;
    // Without an animation manager no end callback would arrive, so the count starts directly.
    if (GetCCBAnimationMgr() != nullptr)
        RunAnimation("anim", this, static_cast<kengine::SEL_CallFunc>(&CCardLevel::OnAnimEnded));
    else
        OnAnimEnded();
}

void CCardLevel::OnAnimEnded()
{
    m_counting = true;
    if (isRunning())
        scheduleUpdate();
}

void CCardLevel::update(float dt)
{
    if (!m_counting)
    {
        unscheduleUpdate();
        return;
    }
    m_elapsed += dt;
    if (m_elapsed >= m_time)
    {
        // The time is capped so that a long last frame cannot count beyond the target.
        m_elapsed = m_time;
        m_counting = false;
        unscheduleUpdate();
    }
    const float gained = m_elapsed * m_rate;
    // While counting, fractions are cut off: from 100 at 25 per second, half a second gives 12.5
    // and shows 112. The last step uses the target itself, so rounding in the rate cannot leave
    // the experience short.
    UpdateXp(m_counting ? m_startXp + static_cast<int>(gained) : m_targetXp);
    SetEarnedXp(static_cast<int>(gained));
}

void CCardLevel::SetEarnedXp(int earned)
{
    if (earned < 1)
    {
        if (m_xpLbl != nullptr)
            m_xpLbl->setString("");
        ReleaseSpark();
        return;
    }
    if (m_xpLbl == nullptr)
        return;
    const std::string count = std::to_string(earned);
    CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    m_xpLbl->setString(texts != nullptr ? texts->Localize("##IDS_CARD_XP_EARNED##", count) : count);
    CGamePlayer* player = CGamePlayer::GetInstance();
    const CGamePlayerData* data = player != nullptr ? player->GetPlayerData() : nullptr;
    // The count calls this every frame, so an existing sparkle is kept instead of loading another.
    if (data == nullptr || m_spark != nullptr)
        return;
    // Either kind of bonus is enough, a fixed amount or a percentage of at least 1.
    const CGamePlayerData::TBonus bonus = data->CalcCardXPGainModifier();
    if (bonus.absolute < 1 && bonus.percent < 1)
        return;
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    if (director == nullptr)
        return;
    // A cached layer is tried first and the layout is loaded only when there is none.
    CBaseCCBLayer* layer = director->_PullCCBLayerByClass(CPowerupSpark::kCCBClassName);
    if (layer == nullptr)
        layer = director->_LoadCCBByClass(CPowerupSpark::kCCBClassName, m_xpLbl);
    m_spark = dynamic_cast<CPowerupSpark*>(layer);
    if (m_spark != nullptr)
    {
        // This reference is the badge's own; ReleaseSpark gives it back.
        m_spark->retain();
        m_spark->Init(CPowerupSpark::TPSInfo(m_xpLbl));
    }
}

void CCardLevel::ReleaseSpark()
{
    if (m_spark == nullptr)
        return;
    CPowerupSpark* spark = m_spark;
    // The member is cleared before the layer is released, so nothing called during the release can
    // reach it through the badge. The badge's own reference goes last and keeps the object alive
    // through ReleaseCCBLayer.
    m_spark = nullptr;
    spark->ReleaseCCBLayer();
    spark->release();
}

kengine::Node* CCardLevel::GetFrame(int category) const
{
    return category >= 0 && category < kNumCategories ? m_frames[category] : nullptr;
}

kengine::Node* CCardLevel::GetStar(int index) const
{
    return index >= 0 && index < kNumStars ? m_stars[index] : nullptr;
}
