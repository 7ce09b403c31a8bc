/*
 * Fills the banner and times its life: Init sets the name and icon and starts the timeline,
 * onEnter plays the sound, and the end of the timeline calls OnanimationEnds, which passes control
 * back to the city scene.
 */
#include "view/screens/progress/AchievementNotify.h"

#include "view/gui/Labels.h"
#include "view/screens/city/CityScene.h"

#include "system/SoundMgr.h"

CAchievementNotify::~CAchievementNotify()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CAchievementNotify::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("CCLabelNombre", &CAchievementNotify::m_name),
        Member("CCNodeIcono", &CAchievementNotify::m_icon),
    };
    return &kMembers;
}

bool CAchievementNotify::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const SANInitInfo*>(&info);
    // An init record of another type counts as an achievement, with an empty name and no icon.
    m_achievement = record == nullptr || record->achievement;
    SetLocalizedText(m_name, record != nullptr ? record->text : std::string());
    if (record != nullptr && record->icon != nullptr && m_icon != nullptr)
        m_icon->addChild(record->icon);
    RunAnimation(kTimeline, this, kengine::callfunc_selector(&CAchievementNotify::OnanimationEnds));
    return IsInitialised();
}

void CAchievementNotify::End()
{
    // The destructor calls End too; this test skips the work when the banner is no longer
    // initialised.
    if (!IsInitialised())
        return;
    if (m_icon != nullptr)
        m_icon->removeAllChildrenWithCleanup(true);
    CBaseCCBLayer::End();
}

void CAchievementNotify::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(CSoundMgr::FX_DING, false);
}

void CAchievementNotify::OnanimationEnds()
{
    // If another kind of scene is current by then, the end of the timeline is ignored.
    if (auto* hub = dynamic_cast<CCityScene*>(CCityScene::GetCurrScene()))
        hub->OnAchievNotifyEnds();
}
