/*
 * Runs one screen in three views: Init picks the view from its record, and m_viewMode then steers
 * the header, the star counts and the reaction to data changes. An episode change marks the
 * episode list dirty, and update rebuilds it on a later frame. In the episode view the same change
 * can mark the prize as pending; CheckEpisodePrize then runs the prize command, and its callback
 * opens the popup. End gives back the flag, the update schedule and the record pointers, and the
 * destructor calls it too.
 */
#include "view/screens/challenge/MainChallenge.h"

#include "content/ChampionshipDefs.h"
#include "content/GameContentMgr.h"
#include "content/TeamDefs.h"
#include "data/CardData.h"
#include "data/ChallengeData.h"
#include "data/EventData.h"
#include "data/GamePlayerData.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/commands/GameCmdChallenges.h"
#include "system/SoundMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/TimerComponent.h"
#include "view/screens/challenge/ChallengeScreenSupport.h"
#include "view/screens/challenge/ChallengeSlots.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/progress/EpisodeCompletedPopup.h"

#include "kengine/Label.h"
#include "kengine/Sprite.h"

#include <string>

// Without a player or player data the name is empty, so the title rows can still be built.
std::string challengescreens::PlayerTeamName()
{
    const CGamePlayer* player = CGamePlayer::GetInstance();
    const CGamePlayerData* data = player != nullptr ? player->GetPlayerData() : nullptr;
    return data != nullptr ? data->GetProfile().teamName : std::string();
}

CMainChallenge* CMainChallenge::Open(const TMCInitInfo& info)
{
    return challengescreens::Push<CMainChallenge>(info);
}

CMainChallenge::~CMainChallenge()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CMainChallenge::GetMemberTable() const
{
    // The keys are the node names used in the layout, so a node renamed there needs the same
    // change here. The methods below check the bound fields for null before using them.
    static const TMemberTable kMembers = {
        Member("containerList", &CMainChallenge::m_list),
        Member("CCNodeDesafios", &CMainChallenge::m_nodeDesafios),
        Member("CCNodeDesafiosOficiales", &CMainChallenge::m_nodeOficiales),
        Member("CCLabelDefinicionDesafioOficial", &CMainChallenge::m_episodeDescLbl),
        Member("CCLabelBMFontPais", &CMainChallenge::m_nameLbl),
        Member("CCNodeBandera", &CMainChallenge::m_flagHolder),
        Member("CCLabelNumeroEstrellas", &CMainChallenge::m_starsLbl),
        Member("CCLabelDefinicionDesafios", &CMainChallenge::m_listDescLbl),
        Member("headerBack", &CMainChallenge::m_header, eSub),
        Member("NodeEstrellas", &CMainChallenge::m_starsNode),
        Member("eventoCompeticionNode", &CMainChallenge::m_eventNode),
        Member("timerCCB", &CMainChallenge::m_timer, eSub),
        Member("estrellasNumLbl", &CMainChallenge::m_eventStarsLbl),
    };
    return &kMembers;
}

bool CMainChallenge::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // A caller that passes the plain base record gets null here and ends up in the episode list,
    // just like a record with both pointers empty.
    const auto* record = dynamic_cast<const TMCInitInfo*>(&info);
    // The screen can come back from a cache, so whatever an earlier use left behind is reset
    // before a view is chosen.
    m_listDirty = false;
    m_event = nullptr;
    m_episode = nullptr;
    m_prizePending = false;
    if (m_header != nullptr)
    {
        CHeaderCompBack::THCBInitInfo back;
        back.popOnBack = true;
        InitComponent(m_header, back);
    }
    // Start with the ordinary star node shown. InitEpisode for an event swaps the two nodes, so
    // this must run before the view is chosen.
    if (m_starsNode != nullptr)
        m_starsNode->setVisible(true);
    if (m_eventNode != nullptr)
        m_eventNode->setVisible(false);
    // Set before the views are built, because InitEpisodeList schedules update and End undoes that
    // only while this flag is set.
    m_initialised = true;
    // The episode wins when the record carries both pointers.
    if (record != nullptr && record->episode != nullptr)
        InitEpisode(record->episode);
    else if (record != nullptr && record->event != nullptr)
        InitEpisode(record->event);
    else
        InitEpisodeList();
    // Runs after the view is chosen, since the counts depend on m_viewMode and on the m_episode or
    // m_event stored by that view.
    UpdateStars();
    if (CChallengeMgrData* progress = GameCmd::ChallengeProgress())
        Listen(progress->GetEvents().episodeModified, this, &CMainChallenge::OnEpModified);
    return IsInitialised();
}

void CMainChallenge::End()
{
    // End can run twice, once directly and again from the destructor; the flag turns the second
    // call into a no-op.
    if (!m_initialised)
        return;
    m_initialised = false;
    // The base End drops the prize's handler when it has not answered.
    m_prizeAwaited = nullptr;
    if (m_updating)
    {
        unscheduleUpdate();
        m_updating = false;
    }
    _RemoveFlag();
    m_episode = nullptr;
    m_event = nullptr;
    CBaseCCBLayer::End();
}

void CMainChallenge::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayBackground(CSoundMgr::MUS_01, true, false);
}

void CMainChallenge::update(float)
{
    if (!m_listDirty)
        return;
    // However many episodes change between two frames, the list is rebuilt once. OnEpModified just
    // sets the flag, so the rows are not cleared while the change event is still being delivered.
    FillList();
    m_listDirty = false;
}

CSceneLayer::TDisplayConfig CMainChallenge::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CMainChallenge::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header;
    // The list and the single episode share one title; the event view adds a context text and the
    // event node.
    if (m_viewMode == eViewEvent)
    {
        header.title = challengescreens::Localized("##IDS_EV_LIMITED_EVENT##");
        header.contextText = challengescreens::Localized("##IDS_EV_TAB##");
        header.mode = CHeaderCompMain::eModeContext;
        header.showEventNode = true;
    }
    else
        header.title = challengescreens::Localized("##IDS_GEN_LAB_CHALLENGES##");
    return header;
}

void CMainChallenge::_InitList(int touchMode, int tag)
{
    if (m_list == nullptr)
        return;
    // The same list node serves every view, and its tag tells which rows it holds: 202 for
    // episodes, 203 for challenges. InitEpisodeList passes touch mode 3, both versions of
    // InitEpisode pass 1.
    CGenericScrollList::TGLInitInfo list;
    list.slotTouchMode = touchMode;
    InitComponent(m_list, list);
    m_list->setTag(tag);
}

void CMainChallenge::_RemoveFlag()
{
    if (m_flag == nullptr)
        return;
    // The sprite is held by its parent and not retained here, so removing it may free it. The
    // pointer is cleared at once, which also makes a second call harmless.
    m_flag->removeFromParentAndCleanup(true);
    m_flag = nullptr;
}

void CMainChallenge::_SetFlag(const std::string& frame)
{
    // The old flag goes first, so an empty frame name or a sprite that cannot be made leaves the
    // holder empty instead of showing the previous flag.
    _RemoveFlag();
    if (!frame.empty() && m_flagHolder != nullptr)
        if ((m_flag = kengine::Sprite::createWithSpriteFrameName(frame)) != nullptr)
            m_flagHolder->addChild(m_flag);
}

void CMainChallenge::InitEpisodeList()
{
    m_viewMode = eViewEpisodeList;
    m_prizePending = false;
    // m_updating keeps the schedule to one per use of the screen and tells End to undo it. The
    // other two views do not need update, because m_listDirty is set in the list view alone.
    if (!m_updating)
    {
        scheduleUpdate();
        m_updating = true;
    }
    if (m_nodeDesafios != nullptr)
        m_nodeDesafios->setVisible(true);
    if (m_nodeOficiales != nullptr)
        m_nodeOficiales->setVisible(false);
    if (m_listDescLbl != nullptr)
        m_listDescLbl->setString(challengescreens::Localized("##IDS_CHALL_DESC##"));
    _InitList(3, kListTagEpisodes);
    FillList();
}

void CMainChallenge::FillList()
{
    if (m_list == nullptr)
        return;
    // Cleared before the data checks, so missing progress or content leaves an empty list rather
    // than an outdated one.
    m_list->Clear();
    const CChallengeMgrData* progress = GameCmd::ChallengeProgress();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (progress == nullptr || content == nullptr)
        return;
    // The list shows its rows top to bottom in the order added: the next locked episode, then
    // the unlocked ones from the highest order down.
    const CChallengeEpData* current = progress->GetCurrentEpisode();
    const CChallengeEpisodeDef* currentDef = current != nullptr ? current->GetEpisodeDef() : nullptr;
    std::vector<CChallengeEpSlot::SCESInitInfo> rows;
    // With episode 3 current and episode 4 still locked, episode 4 becomes the first row. The row
    // is left out when there is no current episode, no definition with the next order, or the next
    // one is already unlocked.
    if (currentDef != nullptr)
        if (const CChallengeEpisodeDef* next = content->GetChallengeEpByOrder(currentDef->GetOrder() + 1))
        {
            if (!progress->IsEpUnlocked(next->GetID()))
            {
                // The locked row gets its definition alone; the rows built further down carry the
                // progress record as well.
                CChallengeEpSlot::SCESInitInfo row;
                row.episodeDef = next;
                rows.push_back(row);
            }
        }
    // The map sorts by order, so walking it backwards gives 3, 2, 1 for episodes 1 to 3. Entries
    // without data or definition are skipped, and of two episodes with the same order the later
    // one replaces the earlier.
    std::map<int, CChallengeEpData*> byOrder;
    for (const auto& entry : progress->GetEpisodes())
        if (const CChallengeEpisodeDef* def = entry.second != nullptr ? entry.second->GetEpisodeDef() : nullptr)
            byOrder[def->GetOrder()] = entry.second;
    for (auto it = byOrder.rbegin(); it != byOrder.rend(); ++it)
    {
        CChallengeEpSlot::SCESInitInfo row;
        row.episode = it->second;
        row.episodeDef = it->second->GetEpisodeDef();
        rows.push_back(row);
    }
    for (const CChallengeEpSlot::SCESInitInfo& row : rows)
        m_list->AddElement(row, false);
}

void CMainChallenge::InitEpisode(CChallengeEpData* episode)
{
    // The episode must not be null, which Init checks before the call. A missing definition still
    // gives a usable view, with empty texts, no flag and no rows.
    m_viewMode = eViewEpisode;
    if (m_nodeOficiales != nullptr)
        m_nodeOficiales->setVisible(true);
    if (m_nodeDesafios != nullptr)
        m_nodeDesafios->setVisible(false);
    m_episode = episode;
    const CChallengeEpisodeDef* def = episode->GetEpisodeDef();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (m_nameLbl != nullptr)
        m_nameLbl->setString(def != nullptr ? challengescreens::Localized(def->GetName()) : std::string());
    if (m_episodeDescLbl != nullptr)
        m_episodeDescLbl->setString(def != nullptr ? challengescreens::Localized(def->GetDesc()) : std::string());
    _SetFlag(def != nullptr ? def->GetGraphic() : std::string());
    _InitList(1, kListTagChallenges);
    if (def != nullptr && content != nullptr && m_list != nullptr)
    {
        const std::vector<const CChallengeDef*> challenges = content->GetChallengesByEpisodeId(def->GetID());
        const std::string normal = std::to_string(episode->GetNormalChallengesCount());
        const std::string teamA = challengescreens::PlayerTeamName();
        // Each challenge's title, then its row, in the episode's order (shown top to bottom).
        std::vector<CChallengeSlotTitle::SCSTInitInfo> titles;
        std::vector<CChallengeSlot::SCSInitInfo> rows;
        // Turns true after the challenge marked as last has had its row built, so that one still
        // counts as normal and those behind it are extra. With the mark on the fifth of seven, the
        // sixth and seventh are extra.
        bool lastSeen = false;
        int number = 1;
        for (const CChallengeDef* challenge : challenges)
        {
            const CTeamDef* rival = content->FindDefinition<CTeamDef>(challenge->GetRivalId());
            CChallengeSlotTitle::SCSTInitInfo title;
            // The second number is the count of normal challenges, so with five of them the third
            // title reads 3/5.
            title.numberText = std::to_string(number++) + "/" + normal;
            title.teamA = teamA;
            title.teamB = rival != nullptr ? challengescreens::Localized(rival->GetName()) : std::string();
            title.isExtra = lastSeen;
            titles.push_back(title);
            CChallengeSlot::SCSInitInfo row;
            row.challengeDefId = challenge->GetID();
            row.episode = episode;
            row.challenge = episode->GetChallengeByDefId(challenge->GetID());
            row.rivalTeamDef = rival;
            rows.push_back(row);
            lastSeen = lastSeen || challenge->IsLast();
        }
        for (size_t i = 0; i < rows.size(); ++i)
        {
            m_list->AddElement(titles[i], false);
            m_list->AddElement(rows[i], false);
        }
    }
    // A won count that merely reaches a normal count of 0 is no completion: the prize waits for it.
    m_prizePending = episode->IsCompleted() && episode->GetPrizeCardID() == -1;
    VexaLogger("INFO", "CMainChallenge: episode %d, stars %d/%d, won %d/%d", def != nullptr ? def->GetOrder() : 0,
               episode->GetStarsScore(), 3 * episode->GetTotalChallengesCount(),
               episode->GetCompletedNormalChallengesCount(), episode->GetNormalChallengesCount());
}

void CMainChallenge::InitEpisode(CEventData* event)
{
    // The event must not be null either. Without a definition the texts and the list stay empty,
    // while the timer and the change link are still set up.
    m_viewMode = eViewEvent;
    if (m_nodeOficiales != nullptr)
        m_nodeOficiales->setVisible(true);
    if (m_nodeDesafios != nullptr)
        m_nodeDesafios->setVisible(false);
    m_event = event;
    const CEventDef* def = event->GetEventDef();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (m_nameLbl != nullptr)
        m_nameLbl->setString(def != nullptr ? challengescreens::Localized(def->GetTitle()) : std::string());
    if (m_episodeDescLbl != nullptr)
        m_episodeDescLbl->setString(def != nullptr ? challengescreens::Localized(def->GetDesc()) : std::string());
    _SetFlag(def != nullptr ? def->GetFlagIcon() : std::string());
    _InitList(1, kListTagChallenges);
    if (def != nullptr && content != nullptr && m_list != nullptr)
    {
        const std::vector<CEventDef::TLimitedChallenge>& entries = def->GetRivalTeams();
        const std::string count = std::to_string(entries.size());
        const std::string teamA = challengescreens::PlayerTeamName();
        // Each entry's title, then its row, in the event's order (shown top to bottom).
        for (size_t i = 0; i < entries.size(); ++i)
        {
            const CTeamDef* rival = content->FindDefinition<CTeamDef>(entries[i].teamId);
            CChallengeSlotTitle::SCSTInitInfo title;
            // The title counts from 1 and eventIndex below from 0, so the first of four rivals
            // reads 1/4 and carries index 0.
            title.numberText = std::to_string(i + 1) + "/" + count;
            title.teamA = teamA;
            title.teamB = rival != nullptr ? challengescreens::Localized(rival->GetName()) : std::string();
            title.isExtra = false;
            m_list->AddElement(title, false);
            CChallengeSlot::SCSInitInfo row;
            row.rivalTeamDef = rival;
            row.event = event;
            row.eventIndex = static_cast<int>(i);
            m_list->AddElement(row, false);
        }
    }
    // The prize belongs to episodes. Init also leaves m_episode null in this view, so
    // CheckEpisodePrize returns at once.
    m_prizePending = false;
    // An event that is no longer active starts its timer at 0, whatever time its record would
    // give.
    if (m_timer != nullptr)
        InitComponent(m_timer, CTimerComponent::STCInitInfo(event->IsActive() ? event->GetTimeToExpire() : 0, true,
                                                            CTimerComponent::eStateCompleted));
    if (m_starsNode != nullptr)
        m_starsNode->setVisible(false);
    if (m_eventNode != nullptr)
        m_eventNode->setVisible(true);
    Relisten(event->changedEvent, this, &CMainChallenge::OnEventModified, kEventLink);
    VexaLogger("INFO", "CMainChallenge: event %s, %d challenges, stars %d/%d", event->GetEventID().c_str(),
               def != nullptr ? static_cast<int>(def->GetRivalTeams().size()) : 0, event->GetTotalAmount(),
               def != nullptr ? 3 * static_cast<int>(def->GetRivalTeams().size()) : 0);
}

void CMainChallenge::OnEventModified(const CGameObjectData*)
{
    UpdateStars();
}

void CMainChallenge::UpdateStars()
{
    // Missing data leaves 0/0. For a single episode or an event the maximum is three stars per
    // challenge, so four challenges give 12; the list view takes both numbers from the overall
    // progress.
    int won = 0;
    int maximum = 0;
    if (m_viewMode == eViewEpisodeList)
    {
        if (const CChallengeMgrData* progress = GameCmd::ChallengeProgress())
        {
            won = progress->GetCurrentStars();
            maximum = progress->GetTotalStars();
        }
    }
    else if (m_viewMode == eViewEpisode && m_episode != nullptr)
    {
        won = m_episode->GetStarsScore();
        maximum = 3 * m_episode->GetTotalChallengesCount();
    }
    else if (m_viewMode == eViewEvent && m_event != nullptr)
    {
        // Three stars per challenge of the event.
        const CEventDef* def = m_event->GetEventDef();
        won = m_event->GetTotalAmount();
        maximum = def != nullptr ? 3 * static_cast<int>(def->GetRivalTeams().size()) : 0;
    }
    const std::string stars = std::to_string(won) + "/" + std::to_string(maximum);
    if (m_starsLbl != nullptr)
        m_starsLbl->setString(stars);
    if (m_viewMode == eViewEvent && m_eventStarsLbl != nullptr)
        m_eventStarsLbl->setString(stars);
}

void CMainChallenge::OnEpModified(const CGameObjectData* data)
{
    // The stars are refreshed whichever episode changed, because the list view shows the overall
    // total.
    UpdateStars();
    if (m_viewMode == eViewEpisodeList)
    {
        m_listDirty = true;
        return;
    }
    // The changed record is compared by address with the episode on show, so a change elsewhere
    // cannot mark this prize. The flag just notes the prize; the command waits for the next
    // CheckEpisodePrize.
    const auto* episode = dynamic_cast<const CChallengeEpData*>(data);
    if (m_viewMode == eViewEpisode && episode != nullptr && episode == m_episode && episode->IsCompleted() &&
        episode->GetPrizeCardID() == -1)
        m_prizePending = true;
}

void CMainChallenge::OnPushFinished()
{
    CBaseCCBLayer::OnPushFinished();
    CheckEpisodePrize();
}

void CMainChallenge::OnBeingPopped()
{
    CBaseCCBLayer::OnBeingPopped();
    CheckEpisodePrize();
}

void CMainChallenge::CheckEpisodePrize()
{
    // m_prizeAwaited blocks a second command while the first is unanswered, even if OnEpModified
    // has set the pending flag again in the meantime.
    if (!m_prizePending || m_episode == nullptr || m_prizeAwaited != nullptr)
        return;
    CGameCmdGiveEpisodePrize::TInitInfo prize;
    prize.saveMode = 0;
    prize.lockInput = false;
    prize.episodeDataId = m_episode->GetDataID();
    // A throwaway command answers whether the prize can be given now. RunCommand gets the same
    // record and not this object, so the probe is deleted here.
    CGameCmdGiveEpisodePrize* probe = CGameCommand::CreateAndInit<CGameCmdGiveEpisodePrize>(prize);
    const bool can = probe->CanExecute();
    delete probe;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (!can || commands == nullptr)
        return;
    // Cleared only when the command is about to be sent. A refusal or a missing manager has
    // returned above with the flag still set, so a later call tries again.
    m_prizePending = false;
    CGameCommand::TResult* result = commands->RunCommand<CGameCmdGiveEpisodePrize>(prize);
    // Stored before Await attaches the handler, so the handler's reset cannot be overwritten by
    // this line. A result that is already finished is not kept as outstanding.
    if (result->IsPending())
        m_prizeAwaited = result;
    Await(result, this, &CMainChallenge::OnPrizeGivenCB);
}

void CMainChallenge::OnPrizeGivenCB(CVexaLatentObject* latent)
{
    // Reset ahead of the early returns, so a failed or empty answer does not block a later prize
    // command.
    m_prizeAwaited = nullptr;
    auto* result = dynamic_cast<CGameCommand::TResult*>(latent);
    if (result == nullptr || result->GetStatus() != eLatentSucceeded)
        return;
    const auto* given = dynamic_cast<const CGameCmdGiveEpisodePrize::TCmdResult*>(result->GetResult());
    if (given == nullptr || given->card == nullptr)
        return;
    CEpisodeCompletedPopup::Open(CEpisodeCompletedPopup::TPopupInitInfo(m_episode, given->card));
    if (CGamePlayer* player = CGamePlayer::GetInstance())
        player->AddPendingNewCardNotif(given->card->GetDefID());
}
