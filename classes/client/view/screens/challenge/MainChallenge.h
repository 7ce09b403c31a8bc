// The challenge screen ("challengeMain") in its three view modes: the list of episodes (the next
// locked episode first, then the unlocked ones from the highest order down), one episode (a title
// row and a challenge row per challenge) and one timed event's challenges. Coming back to an
// episode whose normal challenges are all won and whose prize was not given runs the episode
// prize command and opens the episode completed popup.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentObject.h"

#include <string>

class CChallengeEpData;
class CEventData;
class CGameObjectData;
class CHeaderCompBack;
class CShadowLabel;
class CCustomBMFontLabel;
class CTimerComponent;
class CVList;
class CGenericScrollList;

namespace kengine
{
class LabelTTF;
class Sprite;
} // namespace kengine

class CMainChallenge : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "challengeMain";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/desafios.ccbi";
    static constexpr int kListTagEpisodes = 202;
    static constexpr int kListTagChallenges = 203;

    enum EViewMode
    {
        eViewEpisodeList = 0,
        eViewEpisode = 1,
        eViewEvent = 2,
    };

    // Both null: the episode list.
    class TMCInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CChallengeEpData* episode = nullptr;
        // A challenge event's record: its challenges.
        CEventData* event = nullptr;
    };

    // Takes the screen from its cache (or reads it), initialises it and pushes it on the city
    // scene; null when there is no scene or layer.
    static CMainChallenge* Open(const TMCInitInfo& info);

    ~CMainChallenge() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void update(float dt) override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    void OnPushFinished() override;
    void OnBeingPopped() override;

    void InitEpisodeList();
    void FillList();
    void InitEpisode(CChallengeEpData* episode);
    void InitEpisode(CEventData* event);
    void UpdateStars();
    void OnEpModified(const CGameObjectData* episode);
    void OnEventModified(const CGameObjectData* event);
    void CheckEpisodePrize();
    void OnPrizeGivenCB(CVexaLatentObject* latent);

    int GetViewMode() const { return m_viewMode; }
    bool IsPrizePending() const { return m_prizePending; }
    bool IsListDirty() const { return m_listDirty; }
    CChallengeEpData* GetEpisode() const { return m_episode; }
    CEventData* GetEvent() const { return m_event; }
    CTimerComponent* GetTimer() const { return m_timer; }
    CShadowLabel* GetEventStarsLabel() const { return m_eventStarsLbl; }
    CGenericScrollList* GetList() const { return m_list; }
    kengine::Node* GetEpisodesBlock() const { return m_nodeDesafios; }
    kengine::Node* GetEpisodeBlock() const { return m_nodeOficiales; }
    kengine::Node* GetFlagHolder() const { return m_flagHolder; }
    kengine::Node* GetStarsBlock() const { return m_starsNode; }
    kengine::Node* GetEventBlock() const { return m_eventNode; }
    kengine::LabelTTF* GetStarsLabel() const { return m_starsLbl; }
    kengine::LabelTTF* GetEpisodeDescLabel() const { return m_episodeDescLbl; }
    kengine::LabelTTF* GetListDescLabel() const { return m_listDescLbl; }
    CCustomBMFontLabel* GetNameLabel() const { return m_nameLbl; }
    CHeaderCompBack* GetHeader() const { return m_header; }

private:
    static constexpr int kEventLink = 1;

    void _RemoveFlag();
    void _SetFlag(const std::string& frame);
    void _InitList(int touchMode, int tag);

    CGenericScrollList* m_list = nullptr;
    kengine::Node* m_nodeDesafios = nullptr;
    kengine::Node* m_nodeOficiales = nullptr;
    kengine::LabelTTF* m_episodeDescLbl = nullptr;
    CCustomBMFontLabel* m_nameLbl = nullptr;
    kengine::Node* m_flagHolder = nullptr;
    kengine::LabelTTF* m_starsLbl = nullptr;
    kengine::LabelTTF* m_listDescLbl = nullptr;
    CHeaderCompBack* m_header = nullptr;
    kengine::Node* m_starsNode = nullptr;
    kengine::Node* m_eventNode = nullptr;
    CTimerComponent* m_timer = nullptr;
    CShadowLabel* m_eventStarsLbl = nullptr;

    kengine::Sprite* m_flag = nullptr;
    int m_viewMode = eViewEpisodeList;
    bool m_prizePending = false;
    bool m_listDirty = false;
    bool m_initialised = false;
    bool m_updating = false;
    CChallengeEpData* m_episode = nullptr;
    CEventData* m_event = nullptr;
    // The prize command answered after the screen went: its delegate is dropped.
    CVexaLatentObject* m_prizeAwaited = nullptr;
};
