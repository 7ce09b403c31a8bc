// Another club's public profile ("perfilPublico"): team name, league and points, level, cards,
// shield and shirt, favourite team, association and the active duel shield; duel, mail, block
// and unblock. Opened by a club badge or a nick label's link; a league bot is shown from the
// league's own record.
#pragma once

#include "data/ProfileInfo.h"
#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include <memory>
#include <string>
#include <vector>

class CCustomButton;
class CFavoriteTeamData;
class CMPBlackBoardData;
class CNormalButton;
class CProfileNode;
class CProfileTrophy;
class CSharedProfileData;
class CShadowLabel;
class CVexaLatentObject;

namespace kengine
{
class Sprite;
}

class CPublicProfileLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "perfilPublico";
    static constexpr const char* kCCBFile = "common/resources/layout/building/perfilPublico.ccbi";
    // A league bot's owned cards are drawn between these (both included), and never more than the
    // album holds.
    static constexpr int kBotMinCards = 100;
    static constexpr int kBotMaxCards = 120;

    class SPPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        SPPInitInfo() { touch = true; }
        // Used only when both ids are empty.
        std::string nick;
        std::string userId;
        std::string profileId;
    };

    // What the screen shows of a club, from its public profile or a league bot's record.
    struct SShownClub
    {
        std::string nick;
        std::string userId;
        std::string profileId;
        std::string teamName;
        int leaguePoints = 0;
        int leagueDefId = 0;
        int level = 0;
        int cards = 0;
        std::vector<Profile::TProfileItem> shield;
        Profile::TProfileItem shirt;
        std::vector<int> trophyIds;
    };

    // Pushes the profile on the city scene.
    static CPublicProfileLayer* Open(const std::string& nick, const std::string& userId, const std::string& profileId);

    CPublicProfileLayer();
    ~CPublicProfileLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void OnBeingPopped() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Screen(); }
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    bool IsLeagueBot() const { return m_isLeagueBot; }
    bool IsBlocked() const { return m_isBlocked; }
    bool IsShielded() const { return m_shielded; }
    const SShownClub& GetShown() const { return m_shown; }

    void OnDuel(kengine::Object*, unsigned int);
    void OnSend(kengine::Object*, unsigned int);
    void OnBlock(kengine::Object*, unsigned int);
    void OnChat(kengine::Object*, unsigned int) {}

private:
    void _Reset();
    bool FillFromLeagueBot(const std::string& userId);
    void OnGetSProfileCB(CVexaLatentObject* result);
    void OnGetFavTeamCB(CVexaLatentObject* result);
    void GetBlackBoard();
    void OnGetBlackBoardCB(CVexaLatentObject* result);
    void OnFindAssocReadyCB(CVexaLatentObject* result);
    void OnReloadedBlackBoardCB(CVexaLatentObject* result);
    void OnCreateDuelCB(CVexaLatentObject* result);
    void InitFromShown(int activeShield, int dayReports, const std::string& assocId, const std::string& assocName,
                       const std::vector<Profile::TProfileItem>& assocBadge, bool withBlackBoard);
    bool _ShieldActive(int activeShield, int dayReports) const;
    void InitShield();
    void _Loading(bool on);
    void _Clear(kengine::Node* holder);
    void _UpdateBlockText();

    SShownClub m_shown;
    const CSharedProfileData* m_profile = nullptr;
    const CMPBlackBoardData* m_blackboard = nullptr;
    // The blackboard loaded again on coming back to the screen, shown in place of the first.
    std::unique_ptr<CMPBlackBoardData> m_reloadedBlackboard;
    std::unique_ptr<CFavoriteTeamData> m_favouriteTeam;
    bool m_isLeagueBot = false;
    bool m_isBlocked = false;
    bool m_shielded = false;
    bool m_loading = false;
    bool m_creating = false;
    int m_duelType = -1;
    std::string m_title;

    CShadowLabel* m_teamName = nullptr;
    CShadowLabel* m_league = nullptr;
    CShadowLabel* m_leaguePoints = nullptr;
    CShadowLabel* m_trophiesCaption = nullptr;
    CShadowLabel* m_levelCaption = nullptr;
    CShadowLabel* m_level = nullptr;
    kengine::Node* m_shieldNode = nullptr;
    kengine::Sprite* m_shirtBase = nullptr;
    kengine::Node* m_shirtPattern = nullptr;
    CCustomButton* m_duelBtn = nullptr;
    CCustomButton* m_blockBtn = nullptr;
    CCustomButton* m_sendBtn = nullptr;
    CCustomButton* m_chatBtn = nullptr;
    kengine::Node* m_shieldMark = nullptr;
    CShadowLabel* m_shieldText = nullptr;
    CShadowLabel* m_assocCaption = nullptr;
    CShadowLabel* m_assocName = nullptr;
    CProfileNode* m_assocBadge = nullptr;
    CShadowLabel* m_cardsCaption = nullptr;
    CShadowLabel* m_cards = nullptr;
    CShadowLabel* m_favCaption = nullptr;
    CShadowLabel* m_favName = nullptr;
    kengine::Node* m_favShield = nullptr;
    CProfileTrophy* m_trophies[3] = {nullptr, nullptr, nullptr};
};
