/*
 * Shows the outcome of a duel and reveals its rewards one after another before the player may
 * collect them. Init checks that the competition is a duel, fills the score and shields, prepares
 * the reward slots and starts the reveal. The reveal drives itself: the end of a slot's timeline
 * calls the same method again until no ready slot is left, and that last call enables the finish
 * button. Finish sends the collect command, and its answer goes through duelcollect::Leave, which
 * removes the screen on success.
 */
#include "view/screens/duels/DuelFinishLayer.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/DuelMgrData.h"
#include "data/GamePlayerData.h"
#include "data/TeamData.h"
#include "logic/DuelMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdDuel.h"
#include "logic/match/Match.h"
#include "system/SoundMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/gui/RewardSlots.h"
#include "view/screens/duels/DuelCollect.h"
#include "view/screens/finish/ResultPanels.h"

#include "kengine/LayoutReader.h"


namespace
{
const char* const kDefaultTimeline = "Default Timeline";

// A missing team counts as 0, so the shields can be filled without checking either team first.
int TotalQuality(const CTeamData* team)
{
    return team != nullptr ? CTeamData::GetTeamQuality(team, false, false).GetTotal() : 0;
}
} // namespace

CDuelFinishLayer* CDuelFinishLayer::Open(const TLayerInitInfo& info)
{
    return OpenLayer<CDuelFinishLayer>(info);
}

CDuelFinishLayer::~CDuelFinishLayer()
{
    CDuelFinishLayer::End();
}

const CBaseCCBLayer::TMemberTable* CDuelFinishLayer::GetMemberTable() const
{
    // The index ties a layout name to its place in m_slots. _InitRewards fills from 0 and puts the
    // prize at 3, and OnRewardsAnim reveals in index order, so changing an index here also changes
    // what appears when.
    static const TMemberTable kMembers = {
        Member("CCBresultadoTop", &CDuelFinishLayer::m_shields, eSub),
        Member("resultadoTituloLbl", &CDuelFinishLayer::m_title),
        Member("resultadoLocalLbl", &CDuelFinishLayer::m_localGoals),
        Member("resultadoRivalLbl", &CDuelFinishLayer::m_rivalGoals),
        Member("recompensaLbl", &CDuelFinishLayer::m_rewardLbl),
        Member("premioLbl", &CDuelFinishLayer::m_prizeLbl),
        Member("CCBrecompensa01", &CDuelFinishLayer::m_slots, 0, eSub),
        Member("CCBrecompensa02", &CDuelFinishLayer::m_slots, 1, eSub),
        Member("CCBrecompensa03", &CDuelFinishLayer::m_slots, 2, eSub),
        Member("CCBpremio", &CDuelFinishLayer::m_slots, 3, eSub),
        Member("finishBtn", &CDuelFinishLayer::m_finish),
    };
    return &kMembers;
}

bool CDuelFinishLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TLayerInitInfo*>(&info);
    // Both a foreign info type and a competition of another kind end as null here. The steps below
    // use m_duel and its data without checking them again, so the test that follows has to stay
    // ahead of them.
    m_duel = record != nullptr ? dynamic_cast<CDuel*>(record->championship) : nullptr;
    if (m_duel == nullptr || m_duel->GetDuelData() == nullptr)
    {
        VexaLogger("ERROR", "CDuelFinishLayer: the competition is not a duel");
        CBaseCCBLayer::End();
        return false;
    }
    m_collecting = false;
    if (m_finish != nullptr)
    {
        m_finish->Init(CCustomButton::TCustomButtonInitInfo(
            this, "##IDS_BT_FINISH##", static_cast<kengine::SEL_ControlHandler>(&CDuelFinishLayer::OnFinishCB)));
        // Disabled before the reveal starts, because OnRewardsAnim enables it again, at once
        // within this Init if no slot is ready.
        m_finish->setEnabled(false);
    }
    _InitShields();
    _InitResult();
    _InitRewards();
    // Must come last: it reads the ready flags and the position that _InitRewards has just set.
    OnRewardsAnim();
    return IsInitialised();
}

void CDuelFinishLayer::End()
{
    // The destructor calls End as well, so it has to cope with a layer that was never initialised.
    if (!IsInitialised())
        return;
    for (int i = 0; i < kSlots; ++i)
    {
        // Only slots whose own Init succeeded are ended; the flag is cleared so a later pass does
        // not end them twice.
        if (m_slots[i] != nullptr && m_slotReady[i])
            m_slots[i]->End();
        m_slotReady[i] = false;
    }
    m_duel = nullptr;
    CBaseCCBLayer::End();
}

CHeaderCompMain::THeaderDisplayInfo CDuelFinishLayer::GetHeaderDisplayConfig()
{
    // The duel is null before Init and after End, and the header can still be built then, just
    // without a match label.
    CHeaderCompMain::THeaderDisplayInfo header = CHeaderCompMain::THeaderDisplayInfo::Context(
        Localized("##IDS_LAB_MATCH_RES##"), Localized(m_duel != nullptr ? m_duel->GetMatchLabel() : ""));
    // The rewards are collected by finish: home does not leave before it.
    header.disableHome = true;
    return header;
}

// Returns a text key, not the translated text, so the caller localises it. A value such as -1 or 3
// takes the default branch.
const char* CDuelFinishLayer::RarenessText(int rareness)
{
    switch (rareness)
    {
    case 0:
        return "##IDS_DUELS_REWARD_COMMON##";
    case 1:
        return "##IDS_DUELS_REWARD_RARE##";
    case 2:
        return "##IDS_DUELS_REWARD_VERY_RARE##";
    default:
        return "";
    }
}

void CDuelFinishLayer::_InitShields()
{
    if (m_shields == nullptr)
        return;
    const CMatch* match = m_duel->GetMatch();
    // Without a match a default result stands in, so the goals below can be read either way.
    const CMatchData::SMatchResult result = match != nullptr ? match->GetMatchResult() : CMatchData::SMatchResult();
    CFinishInfoShields::TFISInitInfo info;
    info.rivalTeamName = m_duel->GetVisitorProfile().teamName;
    info.rivalName = m_duel->GetRivalNick();
    // The rival's ids as the duel's record keeps them (his profile may not have come with it).
    const CDuelData* data = m_duel->GetDuelData();
    // The duel itself is asked for the rival's user id only when its record holds an empty one.
    info.rivalUserId = !data->GetRivalUserId().empty() ? data->GetRivalUserId() : m_duel->GetRivalUserId();
    info.rivalMainDataId = data->GetRivalDataId();
    info.rivalShield = m_duel->GetVisitorProfile().shieldItems;
    info.ownPower = TotalQuality(m_duel->GetLocalTeam());
    info.rivalPower = TotalQuality(m_duel->GetVisitorTeam());
    info.ownGoals = result.localGoals;
    info.rivalGoals = result.visitorGoals;
    InitComponent(m_shields, info);
}

void CDuelFinishLayer::_InitResult()
{
    const CMatch* match = m_duel->GetMatch();
    const CMatchData::SMatchResult result = match != nullptr ? match->GetMatchResult() : CMatchData::SMatchResult();
    SetLocalizedText(m_title, "##IDS_DUELS_RESULT##");
    SetText(m_localGoals, std::to_string(result.localGoals));
    SetText(m_rivalGoals, std::to_string(result.visitorGoals));
    SetLocalizedText(m_rewardLbl, "##IDS_COMP_DES_REWARD##");
    SetLocalizedText(m_prizeLbl, "##IDS_DUELS_REWARD##");
}

// Resets the slots and the reveal position, then fills the slots from the duel's data. They stay
// hidden here; OnRewardsAnim is what makes them visible.
void CDuelFinishLayer::_InitRewards()
{
    for (int i = 0; i < kSlots; ++i)
    {
        Show(m_slots[i], false);
        if (m_slots[i] != nullptr && m_slotReady[i])
            m_slots[i]->End();
        m_slotReady[i] = false;
    }
    m_nextReward = 0;
    const CDuelData* duel = m_duel->GetDuelData();
    int slot = 0;
    for (const auto& reward : duel->GetRewards())
    {
        // With three rewards, the first goes to slot 0, the second to slot 1, and the third stops
        // the loop.
        if (slot >= 2)
            break;
        // The slot number moves on even if _InitReward turns the item down, so the next reward
        // does not take the empty place.
        _InitReward(reward.first, reward.second, slot++, "");
    }
    // Without a prize slot 3 stays not ready, the reveal passes over it, and its label is hidden
    // with it.
    if (!duel->HasSelectedPrize())
    {
        Show(m_prizeLbl, false);
        return;
    }
    Show(m_prizeLbl, true);
    const CDuelDef::SPrizeInfo& prize = duel->GetSelectedPrize();
    const char* text = RarenessText(prize.rareness);
    _InitReward(prize.itemID, prize.quantity, 3, text[0] != '\0' ? Localized(text) : std::string());
}

// Prepares one slot and records whether that worked. On an early return the flag keeps the false
// set by _InitRewards, so an item without a definition is skipped in the reveal instead of holding
// up the finish button.
void CDuelFinishLayer::_InitReward(int itemId, int amount, int slot, const std::string& text)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (m_slots[slot] == nullptr || content == nullptr || content->FindDefinition<CItemDef>(itemId) == nullptr)
        return;
    CRewardSlot::TRSInitInfo info(amount, itemId);
    info.text = text;
    m_slotReady[slot] = m_slots[slot]->Init(info);
}

// Reveals the next ready slot and passes itself as the callback of the slot's timeline, so each
// run handles one reward.
void CDuelFinishLayer::OnRewardsAnim()
{
    // This also runs as an animation callback, so it checks that the layer is still in use.
    if (!IsInitialised())
        return;
    // Two rewards and a prize give the flags true, true, false, true: slots 0 and 1 are shown, 2
    // is passed over, 3 is shown, and the next call reaches 4 and enables finish.
    while (m_nextReward < kSlots && !m_slotReady[m_nextReward])
        ++m_nextReward;
    if (m_nextReward >= kSlots)
    {
        if (m_finish != nullptr)
            m_finish->setEnabled(true);
        return;
    }
    // The position advances before the animation starts, so the callback continues with the
    // following slot and does not repeat this one.
    CRewardSlot* slot = m_slots[m_nextReward++];
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(CSoundMgr::FX_REWARD, false);
    slot->setVisible(true);
    const kengine::LayoutAnimationManager* animations = slot->GetCCBAnimationMgr();
    // A slot without the timeline would never call back, which would leave finish disabled; the
    // direct call below keeps the chain going. It nests at most once per slot.
    if (animations != nullptr && animations->findTimeline(kDefaultTimeline) != nullptr)
        slot->RunAnimation(kDefaultTimeline, this, static_cast<kengine::SEL_CallFunc>(&CDuelFinishLayer::OnRewardsAnim));
    else
        OnRewardsAnim();
}

void CDuelFinishLayer::OnFinishCB(kengine::Object*, unsigned int)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    // m_collecting turns away further taps until the answer to the first one has come.
    if (!IsInitialised() || m_collecting || commands == nullptr)
        return;
    m_collecting = true;
    CWaitPopup::TPopupInitInfo wait;
    wait.text = Localized("##IDS_DUELS_SEARCHING_RIVALS##");
    CWaitPopup::ShowPopUp(wait);
    CGameCmdCollectDuelReward::TInitInfo info;
    info.saveMode = CGameCommand::eSaveNowForceServer;
    info.duelDataId = m_duel->GetDuelData()->GetDataID();
    info.teamDataId = duelcollect::SelectedTeamId();
    Await(commands->RunCommand<CGameCmdCollectDuelReward>(info), this, &CDuelFinishLayer::OnRewardCollectedCB);
}

void CDuelFinishLayer::OnRewardCollectedCB(CVexaLatentObject* result)
{
    // Cleared before the result is looked at, so after a failure, when the screen stays, finish
    // can be pressed again.
    m_collecting = false;
    int members = 0;
    // Leave closes the wait popup opened by OnFinishCB on both success and failure.
    if (duelcollect::Leave(this, result, "CDuelFinishLayer", &members))
        VexaLogger("INFO", "CDuelFinishLayer: rewards collected, %d members lost", members);
}
