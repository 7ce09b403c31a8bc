// CMatchFinish ("matchFinish"): the screen after every match, played or simulated. The final
// score with both clubs; the best and worst player (challenges) or the experience each card of
// the line-up earned, counting up one card after another (league and duel matches); and a list
// of the attendance, the members' mood, the goals, the incidents and the experience per card.
// Continue offers to heal an injured card, settles the loans of borrowed cards and goes on to the
// result screen of the match's competition.
//
//   CMatchFinish::TMFInitInfo info;
//   info.championship = championship;          // its match is the match manager's current one
//   CMatchFinish* screen = CBaseCCBLayer::CreateAndInit<CMatchFinish>(nullptr, info);
//   CCityScene::GetCurrScene()->PushLayer(screen, false);
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"
#include "view/screens/finish/FinishSlots.h"

#include <map>
#include <string>
#include <vector>

namespace kengine
{
class LabelTTF;
} // namespace kengine
class CCard;
class CCardData;
class CChampionship;
class CFieldPlayerSlot;
class CGenericScrollList;
class CHeaderRed;
class CMatch;
class CShadowLabel;
class CVexaLatentObject;

class CMatchFinish : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "matchFinish";
    static constexpr const char* kCCBFile = "common/resources/layout/game/previous/partidoPost.ccbi";
    // The experience strip counts up one slot every kXpStep seconds, the first kXpSingles slots
    // one by one, the rest together in the last call.
    static constexpr float kXpStep = 0.5f;
    static constexpr int kXpSingles = 4;

    class TMFInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CChampionship* championship = nullptr;
    };

    // The goals and incidents of each side (0 the player's, 1 the rival's) in match order.
    struct SIncidentLists
    {
        std::vector<CFinishEventSlot::SInfo> goals[2];
        std::vector<CFinishEventSlot::SInfo> incidents[2];
    };

    ~CMatchFinish() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    // Offers to heal the first injured card of the player's side (outside tutorials), then goes on
    // once the offer answers, whatever it answers.
    void OnContinueClicked(kengine::Object* sender, unsigned int event);
    // Also the heal offer's delegate: the screen goes on whatever it answered.
    void OnContinue(CVexaLatentObject* result);
    void OnDuelFinishedCB(CVexaLatentObject* result);
    // Waits for the duel's finish (the report for the rival, the rewards), which the duel runs
    // as its match ends; runs it here only when the duel did not.
    void _ReportDuel();
    // The wait popup until the finish answers.
    void _AwaitDuel(CVexaLatentObject* finish);
    void OnCardsLevelUp(float dt);
    void InitXpSummary();
    void InitBestWorstPl();

    // The first card of the player's side injured in the match, or null.
    CCardData* FirstInjuredCard() const;
    // The match's goals and incidents as the list shows them.
    static SIncidentLists CollectIncidents(const CMatch& match);

    CChampionship* GetChampionship() const { return m_championship; }
    // The match manager's current match, or null.
    CMatch* GetMatch() const;
    const std::vector<CFieldPlayerSlot*>& GetXpSlots() const { return m_xpSlots; }
    const std::map<int, CCard*>& GetLevelUpCards() const { return m_levelUp; }
    int GetAnimIndex() const { return m_animIndex; }
    bool IsXpAnimating() const { return m_xpAnimating; }
    kengine::ControlButton* GetPlayButton() const { return m_playBtn; }
    CGenericScrollList* GetList() const { return m_list; }
    CGenericScrollList* GetXpStrip() const { return m_xpStrip; }
    kengine::Node* GetBestWorstNode() const { return m_bestWorst; }
    CFieldPlayerSlot* GetBestSlot() const { return m_best; }
    CFieldPlayerSlot* GetWorstSlot() const { return m_worst; }
    kengine::LabelTTF* GetGoalsLabel(bool player) const { return player ? m_goals1 : m_goals2; }
    CShadowLabel* GetTeamName(bool player) const { return player ? m_teamName : m_rivalName; }
    kengine::Node* GetShieldHolder(bool player) const { return player ? m_shield1 : m_shield2; }

private:
    void _AddRows();
    void _AddIncidentRows(const char* title, const std::vector<CFinishEventSlot::SInfo>& mine,
                          const std::vector<CFinishEventSlot::SInfo>& rival);
    void _AddXpRows();
    void _InitBestWorstSlot(CFieldPlayerSlot* slot, kengine::Node* shieldHolder, CCard* card);
    void _OpenLevelUpPopup();
    void _GoToResultScreen();
    void _SettleLoans();
    void _StopXpAnimation();
    void _ClearXpSlots();

    CChampionship* m_championship = nullptr;
    std::vector<CFieldPlayerSlot*> m_xpSlots;
    std::map<int, CCard*> m_levelUp;
    int m_animIndex = 0;
    bool m_xpAnimating = false;
    bool m_waitingDuel = false;
    // The first onEnter after Init has run.
    bool m_entered = false;
    // Continue has been answered: the screen is on its way out.
    bool m_leaving = false;
    // The heal offer continue waits for, while it is open.
    CVexaLatentObject* m_healOffer = nullptr;

    CShadowLabel* m_teamName = nullptr;
    CShadowLabel* m_rivalName = nullptr;
    kengine::Node* m_shield1 = nullptr;
    kengine::Node* m_shield2 = nullptr;
    kengine::LabelTTF* m_goals1 = nullptr;
    kengine::LabelTTF* m_goals2 = nullptr;
    kengine::Node* m_bestWorst = nullptr;
    CShadowLabel* m_bestLbl = nullptr;
    CShadowLabel* m_worstLbl = nullptr;
    CFieldPlayerSlot* m_best = nullptr;
    CFieldPlayerSlot* m_worst = nullptr;
    kengine::Node* m_bestShield = nullptr;
    kengine::Node* m_worstShield = nullptr;
    CGenericScrollList* m_xpStrip = nullptr;
    CShadowLabel* m_xpTitle = nullptr;
    kengine::ControlButton* m_playBtn = nullptr;
    CGenericScrollList* m_list = nullptr;
    CHeaderRed* m_header = nullptr;
};
