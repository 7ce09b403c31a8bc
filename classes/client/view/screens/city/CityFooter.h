// The strip under the city map ("footerShell"): a horizontal list ("iconsList") of three pages
// of menu buttons (CCityFooterSlot, "cityShellSlot"), a slide bar on the first two moving to the
// next page, and the task bar above them. The first page holds the shop, the stadium, the events,
// the missions and the bonus boxes; the second the album, the mail (its badge counts the unread
// mails and the new-mail notifications since it was last opened), the rankings, the association
// and the fusion (its badge counts the cards held more than twice); the third the achievements,
// the bulletin and the settings.
//
// Above the pages, the chat ticker: two lines of the global and association chats, one new line
// a game second (the older of the two chats' next unseen lines first), and the chat button.
#pragma once

#include "view/gui/BaseCCBSlot.h"
#include "view/screens/city/FooterShopAlbum.h"

#include "data/GamePlayerData.h"
#include "logic/BulletinMgr.h"
#include "server/SocialNotificationMgr.h"
#include "system/core/VexaEvent.h"
#include "system/core/VexaTimeMgr.h"

#include <functional>
#include <string>
#include <vector>

class AdsMgr;
class CCityTaskList;
class CCardData;
class CMailData;
class CChatMsgData;
class CCounterNotifier;
class CCustomButton;
class CHList;
class CShadowLabel;

class CCityFooter : public CBaseCCBLayer, public IVexaTickable
{
public:
    // The longest ticker line, "nick:text", in code points.
    static constexpr unsigned kTickerLength = 25;
    // The key-value store's key of the last shown line's time.
    static constexpr const char* kLastShownKey = "lastChatMessageTS";

    typedef std::function<bool(const CChatMsgData&)> TBlocked;
    // The ticker's choice of the next line: from each read index on, blocked lines and lines
    // older than lastShown are passed (the index moves); the global chat's first other line is
    // the candidate unless the association chat's first other line is older. Null when neither
    // has one; fromGlobal tells which chat it is in (its index is on it).
    static const CChatMsgData* PickNext(const std::vector<CChatMsgData>& global, int& globalIndex,
                                        const std::vector<CChatMsgData>* association, int& assocIndex,
                                        int lastShown, const TBlocked& blocked, bool& fromGlobal);
    // "nick:text" cut to kTickerLength code points.
    static std::string TickerText(const CChatMsgData& message);

    static constexpr const char* kCCBClassName = "footerShell";
    static constexpr const char* kCCBFile = "common/resources/layout/components/footerShell.ccbi";
    static constexpr int kPages = 3;

    class TCFInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    ~CCityFooter() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CHList* GetPageList() const { return m_pages; }

    void Tick() override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    // Opens the chat screen (only with the terms bridge, for a player not under age).
    void OnChat(kengine::Object* sender, unsigned int event);
    void OnChatJoined(void*);
    // The next unseen line (see PickNext), or null.
    const CChatMsgData* GetNextChatMessage(bool& fromGlobal);
    void ShowChatMessage(const CChatMsgData* message);

    CShadowLabel* GetChatLine(int line) const { return line == 0 ? m_chatMsg : m_chatMsg2; }
    CShadowLabel* GetChatTime(int line) const { return line == 0 ? m_chatMsgTime : m_chatMsg2Time; }
    kengine::Node* GetChatButton() const { return m_chatBtn; }
    CCityTaskList* GetTaskBar() const { return m_tasks; }

private:
    static bool _ChatAllowed();
    void _ShowMarks(int line, bool association);

    CHList* m_pages = nullptr;
    CCityTaskList* m_tasks = nullptr;
    bool m_initialised = false;
    CShadowLabel* m_chatMsg = nullptr;
    CShadowLabel* m_chatMsg2 = nullptr;
    CShadowLabel* m_chatMsgTime = nullptr;
    CShadowLabel* m_chatMsg2Time = nullptr;
    kengine::Node* m_chatIcons[2] = {nullptr, nullptr};
    kengine::Node* m_chatIconsAssoc[2] = {nullptr, nullptr};
    kengine::Node* m_chatBtn = nullptr;
    // Read indexes over all lines each chat manager has taken (its dropped ones included).
    int m_globalIndex = 0;
    int m_assocIndex = 0;
    bool m_shown = false;
    std::string m_shownText;
    std::string m_shownTime;
    bool m_shownAssoc = false;
    bool m_ticking = false;
};

class CGameObjectData;
class CQuestData;

class CCityFooterSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "cityShellSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/footerShellMenuItem.ccbi";
    static constexpr int kSets = 3;

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        explicit TSlotInitInfo(int page) : TSlotInitInfoBase(kCCBClassName), page(page) {}
        int page = 0;
    };

    ~CCityFooterSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    // A page is as wide as the window.
    void setContentSize(const kengine::Size& size) override;
    void OnAddedToScrollList(CScrollList* list) override;

    void ShowSet(int index);
    void HideSet(int index);
    void InitSet1();
    void InitSet2();
    void InitSet3();
    void InitFussion();
    void UpdateFussionNotifier();
    void InitMail();
    void UpdateMailNotifier();
    // Opens the mailbox; the new-mail count starts again from 0.
    void OnMail(kengine::Object* sender, unsigned int event);
    void OnNewMailNotification(CSocialNotificationMgr::TNotification* notification);
    void OnMailEvent(CMailData* mail);
    void OnMailboxReady(void*);
    void OnSlide(kengine::Object* sender, unsigned int event);
    void OnFussion(kengine::Object* sender, unsigned int event);
    // The stadium screen, where the challenges are.
    void OnStadium(kengine::Object* sender, unsigned int event);
    void InitAsoc();
    // The city's first association office, or a notice without one.
    void OnAssoc(kengine::Object* sender, unsigned int event);
    void InitRanking();
    void OnRanking(kengine::Object* sender, unsigned int event);
    void OnCardEvent(const CCardData* card);
    // The settings popup, on its main view.
    void OnSettings(kengine::Object* sender, unsigned int event);

    int GetPage() const { return m_page; }
    kengine::Node* GetSet(int index) const { return index >= 0 && index < kSets ? m_sets[index] : nullptr; }
    CCustomButton* GetFussionButton() const { return m_fusionBtn; }
    CCustomButton* GetStadiumButton() const { return m_stadiumBtn; }
    CCustomButton* GetAssocButton() const { return m_assocBtn; }
    CCounterNotifier* GetFussionNotifier() const { return m_fusionNotifier; }
    kengine::Node* GetFussionGlow() const { return m_fusionGlow; }
    CFooterShopAlbum& GetShopAlbum() { return m_shopAlbum; }
    CCustomButton* GetMailButton() const { return m_mailBtn; }
    CCounterNotifier* GetMailNotifier() const { return m_mailNotifier; }
    kengine::Node* GetMailGlow() const { return m_mailGlow; }
    int GetNewMailCount() const { return m_newMails; }

private:
    int m_page = 0;
    kengine::Node* m_sets[kSets] = {nullptr, nullptr, nullptr};
    CCustomButton* m_dragger = nullptr;
    CShadowLabel* m_fusionLbl = nullptr;
    CCustomButton* m_stadiumBtn = nullptr;
    CShadowLabel* m_stadiumLbl = nullptr;
    CCustomButton* m_assocBtn = nullptr;
    CShadowLabel* m_assocLbl = nullptr;
    CCustomButton* m_rankingBtn = nullptr;
    CShadowLabel* m_rankingLbl = nullptr;
    CCustomButton* m_configBtn = nullptr;
    CShadowLabel* m_configLbl = nullptr;
    CCustomButton* m_fusionBtn = nullptr;
    CCounterNotifier* m_fusionNotifier = nullptr;
    kengine::Node* m_fusionGlow = nullptr;
    CCustomButton* m_mailBtn = nullptr;
    CShadowLabel* m_mailLbl = nullptr;
    CCounterNotifier* m_mailNotifier = nullptr;
    kengine::Node* m_mailGlow = nullptr;
    int m_newMails = 0;

    // Missions (page 0) and achievements (page 2): FooterQuests.cpp.
public:
    void InitMissions();
    void InitLogros();
    void UpdateQuestNotifier();
    void OnQuestEvent(const CQuestData* quest);
    void OnMissions(kengine::Object* sender, unsigned int event);
    void OnLogros(kengine::Object* sender, unsigned int event);
    CCustomButton* GetMissionButton() const { return m_missionBtn; }
    CCustomButton* GetLogrosButton() const { return m_logrosBtn; }
    CCounterNotifier* GetQuestNotifier() const { return m_questNotifier; }
    kengine::Node* GetMissionGlow() const { return m_missionGlow; }
    kengine::Node* GetNewQuestsIcon() const { return m_newQuestsIcon; }

    // Timed events (page 0): FooterEvents.cpp.
    void InitEvents();
    void UpdateEventsNotifier();
    void OnEventsChanged(const CGameObjectData* data);
    void OnEvents(kengine::Object* sender, unsigned int event);
    CCustomButton* GetEventsButton() const { return m_eventsBtn; }
    CCounterNotifier* GetEventsNotifier() const { return m_eventsNotifier; }
    kengine::Node* GetEventsGlow() const { return m_eventsGlow; }
    kengine::Node* GetNewEventsIcon() const { return m_newEventsIcon; }

private:
    CCustomButton* m_eventsBtn = nullptr;
    CShadowLabel* m_eventsLbl = nullptr;
    kengine::Node* m_newEventsIcon = nullptr;
    CCounterNotifier* m_eventsNotifier = nullptr;
    kengine::Node* m_eventsGlow = nullptr;
    CCustomButton* m_missionBtn = nullptr;
    CShadowLabel* m_missionLbl = nullptr;
    kengine::Node* m_newQuestsIcon = nullptr;
    CCounterNotifier* m_questNotifier = nullptr;
    kengine::Node* m_missionGlow = nullptr;
    CCustomButton* m_logrosBtn = nullptr;
    CShadowLabel* m_logrosLbl = nullptr;
    // A member of the shop and album buttons, bound by their helper.
    static TMember ShopAlbum(const char* name);
    CFooterShopAlbum m_shopAlbum;

    // Bulletin (page 2) and bonus boxes (page 0): FooterBulletin.cpp.
public:
    void InitBulleting();
    // The bulletin popup; its badge counts the notes not read yet.
    void OnBulletin(kengine::Object* sender, unsigned int event);
    void UpdateBulletinNotifier();
    void OnNotePublishedCB(CBulletinMgr::TNoteInfo* note);
    void OnNotesReadedCB(CBulletinMgr* bulletin);
    void InitMisteryBox();
    void OnMisteryBox(kengine::Object* sender, unsigned int event);
    // The bonus badge (items 127 and 128) and its glow; the key offer's badge.
    void OnUpdateMysteryBox();
    void OnBoxItemsCB(CGamePlayerData::TItemEventData* event);
    // A video became ready: the key offer may show.
    void OnAdAvailableCB(AdsMgr* ads);
    // Each return to the city draws the key offer again.
    void OnBackToCity(void*);
    CCustomButton* GetBulletinButton() const { return m_bulletinBtn; }
    CCounterNotifier* GetBulletinNotifier() const { return m_bulletinNotifier; }
    kengine::Node* GetBulletinGlow() const { return m_bulletinGlow; }
    CCustomButton* GetBonusButton() const { return m_bonusBtn; }
    CCounterNotifier* GetBonusNotifier() const { return m_bonusNotifier; }
    kengine::Node* GetBonusGlow() const { return m_bonusGlow; }
    kengine::Node* GetKeyOfferNotifier() const { return m_keyOfferNotifier; }
    bool HasKeyOffer() const { return m_keyOffer; }

private:
    CCustomButton* m_bulletinBtn = nullptr;
    CShadowLabel* m_bulletinLbl = nullptr;
    CCounterNotifier* m_bulletinNotifier = nullptr;
    kengine::Node* m_bulletinGlow = nullptr;
    CCustomButton* m_bonusBtn = nullptr;
    CShadowLabel* m_bonusLbl = nullptr;
    CCounterNotifier* m_bonusNotifier = nullptr;
    kengine::Node* m_bonusGlow = nullptr;
    kengine::Node* m_keyOfferNotifier = nullptr;
    bool m_keyOffer = false;
};
