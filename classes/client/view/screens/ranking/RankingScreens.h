// The rankings screen ("rankingLayer"): three tabs, the league and prestige rankings of players
// (two CRankingLeagueLayer pages, "ranking") and the association ranking
// (CRankingAssociationsLayer, "rankingAsociaciones"), which also opens on its own from the
// association office. Each page loads its table from the ranking manager behind the wait popup
// when it enters, shows 25 rows a page and the player's own line.
#pragma once

#include "data/ProfileInfo.h"
#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"
#include "view/screens/city/HeaderCompMain.h"

#include <string>
#include <vector>

class CHeaderCompThreeTabs;
class CProfileNode;
class CRankingData;
class CShadowLabel;
class CTabsContainer;
class CVList;
class CVexaLatentObject;

namespace kengine
{
class ControlButton;
}

namespace rankingscreens
{
// With 25 rows a page, a table of 60 rows takes three pages, the last one holding 10 rows.
constexpr int kRowsPerPage = 25;
// Pages for that many rows: at least 1.
int PageCount(int rows);
// The page shown: within 1 and the page count.
int ClampPage(int page, int pageCount);
// "Last refreshed" for a table updated at `update` (server seconds) seen at `now`: whole days
// of the elapsed time above 1 read as days, else today or yesterday with the update's time of day.
std::string RefreshText(int update, int now);
} // namespace rankingscreens

// The four page buttons, their pressed looks and the page label that both ranking pages share.
class CRankingPager
{
public:
    // The two name arrays have no initialiser here, so they need one definition in a source file,
    // while kPageLabel carries its value with it. Their length of four has to stay equal to that
    // of m_buttons and m_pressed below, and to the pager arrays of both layers.
    static const char* const kButtons[4];
    static const char* const kPressedLooks[4];
    static constexpr const char* kPageLabel = "CCLabelPagina";

    // Can reach nothing but the pointers stored in this object. The layers keep their buttons,
    // pressed looks and label in fields of their own, so a pager has to be given those pointers
    // first; one built by default holds nulls.
    void Update(int page, int pageCount);

    // Plain pointers without a destructor behind them: a pager that goes out of scope deletes none
    // of the nodes.
    kengine::ControlButton* m_buttons[4] = {nullptr, nullptr, nullptr, nullptr};
    kengine::Node* m_pressed[4] = {nullptr, nullptr, nullptr, nullptr};
    CShadowLabel* m_label = nullptr;
};

// One row for a player. It keeps the two ids as its own strings next to the labels, so the row can
// still tell whom it shows without reading anything back from the text on screen.
class CRankingSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "rankingslot";
    static constexpr const char* kCCBFile = "common/resources/layout/ranking/rankingSlot.ccbi";

    // What one row shows. Position and points are strings, so whoever fills the record does the
    // number formatting and the slot receives finished text.
    class TRSInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TRSInfo() : TSlotInitInfoBase(kCCBClassName) {}
        std::string position;
        std::string nick;
        std::string club;
        std::string points;
        std::string userId;
        std::string profileId;
        std::vector<Profile::TProfileItem> shield;
        // True unless the caller says otherwise: a row without a prize has to set it to false
        // explicitly.
        bool prize = true;
    };

    ~CRankingSlot() override;
    // The record arrives as a reference to the base type, so the fields of TRSInfo can be reached
    // only after a cast down to it.
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void OnTouch() override;
    void InitButtons() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Both ids are returned by reference to the slot's own strings. Copy them if they must outlive
    // the slot or a new Init.
    const std::string& GetUserId() const { return m_userId; }
    const std::string& GetProfileId() const { return m_profileId; }
    // The label getters hand out the bare member, which is null until something binds it.
    CShadowLabel* GetPointsLabel() const { return m_points; }
    CShadowLabel* GetPositionLabel() const { return m_position; }

private:
    std::string m_userId;
    std::string m_profileId;
    CShadowLabel* m_position = nullptr;
    CShadowLabel* m_nick = nullptr;
    CShadowLabel* m_club = nullptr;
    CShadowLabel* m_points = nullptr;
    CProfileNode* m_shield = nullptr;
    kengine::Node* m_prize = nullptr;
    kengine::Node* m_noPrize = nullptr;
};

// One class serves both player rankings; what tells two pages apart is the CRankingData passed in
// the init record. The page number, page count and widgets belong to the instance, so turning a
// page in one ranking leaves the other where it was.
class CRankingLeagueLayer : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "ranking";
    static constexpr const char* kCCBFile = "common/resources/layout/ranking/ranking.ccbi";
    // The quest tracker's number of this screen.
    static const int kVisitScreen = 5;

    class TRLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // A borrowed pointer, null by default. Neither the record nor the layer holds it in an
        // owning type, so the ranking data has to stay alive for as long as the page uses it.
        CRankingData* ranking = nullptr;
    };

    ~CRankingLeagueLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    // The load hangs on entering and not on Init, so a page that is entered again goes through it
    // again.
    void onEnter() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    // Finds a button handler by the name given in the layout. A handler renamed in code still has
    // to answer to the name the layout uses.
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    void InitSlots();
    void RefreshSlots();
    void InitLabels();
    void UpdatePageBtns();
    void OnRankingLoadCB(CVexaLatentObject* result);

    // The four handlers take the arguments of a control event, and the defaults let code turn the
    // page directly, without a sender.
    void OnFirst(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnPrevious(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnNext(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnLast(kengine::Object* sender = nullptr, unsigned int event = 0);

    int GetPage() const { return m_page; }
    int GetPageCount() const { return m_pageCount; }
    // Stores the number as it is: no clamping and no redraw. With 3 pages, SetPage(9) leaves
    // m_page at 9, where ClampPage(9, 3) gives 3, and the rows and buttons stay as they were until
    // they are refreshed.
    void SetPage(int page) { m_page = page; }
    CRankingData* GetRanking() const { return m_ranking; }
    CVList* GetList() const { return m_list; }
    // An index outside 0 to 3 gives null instead of reading past the array. A valid index can give
    // null too, while that button is not bound.
    kengine::ControlButton* GetPageButton(int i) const { return i >= 0 && i < 4 ? m_pagerButtons[i] : nullptr; }
    CShadowLabel* GetPageLabel() const { return m_pagerLabel; }

private:
    CRankingData* m_ranking = nullptr;
    // Pages count from 1, not 0: page 3 stands for rows 51 to 75 of the table. Subtract one before
    // turning the number into a row offset.
    int m_page = 1;
    int m_pageCount = 1;
    bool m_waitShown = false;
    kengine::ControlButton* m_pagerButtons[4] = {nullptr, nullptr, nullptr, nullptr};
    kengine::Node* m_pagerPressed[4] = {nullptr, nullptr, nullptr, nullptr};
    CShadowLabel* m_pagerLabel = nullptr;
    CShadowLabel* m_description = nullptr;
    CShadowLabel* m_rankCaption = nullptr;
    CShadowLabel* m_userCaption = nullptr;
    CShadowLabel* m_pointsCaption = nullptr;
    CShadowLabel* m_refresh = nullptr;
    // The player's own line has its own labels and shield and is no slot of m_list, so it does not
    // depend on which page of rows is showing.
    CShadowLabel* m_playerPosition = nullptr;
    CShadowLabel* m_playerName = nullptr;
    CShadowLabel* m_playerClub = nullptr;
    CShadowLabel* m_playerPoints = nullptr;
    CProfileNode* m_playerShield = nullptr;
    CVList* m_list = nullptr;
};

// One row for an association. Unlike a player's row it carries a single id and has no prize marks.
class CRankingAssociationsSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "rankingAsociacionesSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/ranking/rankingAsociacionesSlot.ccbi";

    // As with the player rows, position and prestige come as finished text.
    class TRSInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TRSInfo() : TSlotInitInfoBase(kCCBClassName) {}
        std::string position;
        std::string prestige;
        std::string name;
        std::vector<Profile::TProfileItem> shield;
        std::string assocId;
    };

    ~CRankingAssociationsSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void OnTouch() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Refers to the slot's own string, so it is valid no longer than the slot.
    const std::string& GetAssocId() const { return m_assocId; }

private:
    std::string m_assocId;
    CShadowLabel* m_position = nullptr;
    CShadowLabel* m_prestige = nullptr;
    CShadowLabel* m_name = nullptr;
    CProfileNode* m_shield = nullptr;
};

// Works in two settings, chosen by TRALInitInfo: as a tab inside CRankingMainLayer, or as a screen
// of its own through Open. The second is why it is a header configurator as well, which
// CRankingLeagueLayer is not. It has no ranking pointer in its record or fields, so the table has
// to be obtained elsewhere.
class CRankingAssociationsLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "rankingAsociaciones";
    static constexpr const char* kCCBFile = "common/resources/layout/ranking/rankingAsociaciones.ccbi";

    class TRALInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // False means a page inside the tabs; the stand-alone screen has to ask for its mode.
        bool standAlone = false;
    };

    // Pushes the stand-alone screen; null when it cannot open.
    static CRankingAssociationsLayer* Open();

    ~CRankingAssociationsLayer() override;
    // Any other record than a TRALInitInfo is a programming error.
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    void InitSlots();
    void RefreshSlots();
    void InitLabels();
    void UpdatePageBtns();
    void OnRankingLoadCB(CVexaLatentObject* result);

    void OnFirst(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnPrevious(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnNext(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnLast(kengine::Object* sender = nullptr, unsigned int event = 0);

    bool IsStandAlone() const { return m_standAlone; }
    // There is no page setter here, unlike in the league page: from outside, the page changes
    // through the four handlers.
    int GetPage() const { return m_page; }
    int GetPageCount() const { return m_pageCount; }
    CVList* GetList() const { return m_list; }
    // The same range check as in the league page: -1 or 4 gives null.
    kengine::ControlButton* GetPageButton(int i) const { return i >= 0 && i < 4 ? m_pagerButtons[i] : nullptr; }
    CShadowLabel* GetPageLabel() const { return m_pagerLabel; }

private:
    bool m_standAlone = false;
    int m_page = 1;
    int m_pageCount = 1;
    bool m_waitShown = false;
    kengine::ControlButton* m_pagerButtons[4] = {nullptr, nullptr, nullptr, nullptr};
    kengine::Node* m_pagerPressed[4] = {nullptr, nullptr, nullptr, nullptr};
    CShadowLabel* m_pagerLabel = nullptr;
    CShadowLabel* m_description = nullptr;
    CShadowLabel* m_rankCaption = nullptr;
    CShadowLabel* m_assocCaption = nullptr;
    CShadowLabel* m_prestigeCaption = nullptr;
    CShadowLabel* m_refresh = nullptr;
    CShadowLabel* m_playerPosition = nullptr;
    CShadowLabel* m_playerAssoc = nullptr;
    CShadowLabel* m_playerPrestige = nullptr;
    CShadowLabel* m_noAssoc = nullptr;
    CProfileNode* m_playerShield = nullptr;
    CVList* m_list = nullptr;
};

// The frame around the three pages. It has no rows, pager or ranking data itself; it holds the
// header and the tab container, and the pages do their own loading and paging.
class CRankingMainLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "rankingLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/ranking/rankingLayer.ccbi";

    // Pushes the rankings on the city scene; null when it cannot open.
    static CRankingMainLayer* Open();

    ~CRankingMainLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CTabsContainer* GetTabs() const { return m_tabs; }
    CHeaderCompThreeTabs* GetHeader() const { return m_header; }
    // Returns the common base because the pages are of two different classes. A caller that needs
    // page numbers or the list has to cast to the class that belongs to that tab.
    CBaseCCBLayer* GetPage(int index) const;

private:
    CHeaderCompThreeTabs* m_header = nullptr;
    CTabsContainer* m_tabs = nullptr;
};
