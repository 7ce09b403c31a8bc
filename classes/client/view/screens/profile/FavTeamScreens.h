// Favourite teams: the list of all teams by fans in pages of 12 with its search by name, the
// choice popup, the reminder popup and the creation of a new team.
#pragma once

#include "data/ProfileInfo.h"
#include "system/core/VexaLatentResult.h"
#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"
#include "view/screens/city/HeaderCompMain.h"

#include <memory>
#include <string>
#include <vector>

// Forward declarations are enough because this header only holds pointers and smart pointers to
// these types. Any source file that destroys or resets a unique_ptr to CFavoriteTeamData must
// include its full definition first.
class CCCBTextInput;
class CCustomButton;
class CFavoriteTeamData;
class CHeaderCompBack;
class CProfileEditShield;
class CShadowLabel;
class CVList;
class CVexaLatentObject;

namespace kengine
{
class ControlButton;
}

namespace favteams
{
// With 12 teams to a page, 24 teams fill exactly 2 pages and 25 need a third one holding a single
// team.
constexpr int kPageSize = 12;
// Pages for that many teams: at least one, an empty list included.
int PageCount(int teams);
// The search's query: team ids holding the id of the text as plain text, anywhere.
std::string SearchQuery(const std::string& text);
// The parsed teams of a reply (an array of records), each loaded under "TRANSIENT"; none for
// another reply.
std::vector<std::unique_ptr<CFavoriteTeamData>> ParseTeams(const std::string& reply);
} // namespace favteams

// List screen that keeps its team records in m_teams and its position in m_page and m_pageCount.
// Count and teams have separate handlers, OnGetFavTeamCount and OnGetTeamsCB, each taking a latent
// object, so code must cope with the screen being open while the list is still empty.
class CFavTeamListLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "FavTeamListLayer";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/personalizacion/equipoFavorito/FavTeamList.ccbi";

    // Init takes the base CSceneLayer::TInitInfo, so fromReminder can only be read there through a
    // cast back to this type.
    class TFLLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        bool fromReminder = false;
    };

    static CFavTeamListLayer* Open(bool fromReminder);

    // Constructor and destructor are defined out of line because m_teams owns a type that is
    // incomplete here; an inline body would fail to compile in files that lack its definition.
    CFavTeamListLayer();
    ~CFavTeamListLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    // Of the classes in this header, only this one overrides the control selector lookup, which
    // turns a handler name from the layout into a member function. A handler renamed in code must
    // keep matching the name used in the layout.
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    int GetPage() const { return m_page; }
    int GetPageCount() const { return m_pageCount; }
    // Counts the records currently held in m_teams. The total over all pages is not kept as a
    // member; only the page count is.
    int GetNumTeams() const { return static_cast<int>(m_teams.size()); }
    CVList* GetList() const { return m_list; }

    void OnSearch(kengine::Object*, unsigned int);
    void OnCreate(kengine::Object*, unsigned int);
    void OnBackToSearch(kengine::Object*, unsigned int);
    void OnFirst(kengine::Object*, unsigned int);
    void OnPrevious(kengine::Object*, unsigned int);
    void OnNext(kengine::Object*, unsigned int);
    void OnLast(kengine::Object*, unsigned int);

private:
    void GetFavTeamsCount();
    void OnGetFavTeamCount(CVexaLatentObject* result);
    void FillListWithCurrentPage();
    void OnGetTeamsCB(CVexaLatentObject* result);
    // Takes the vector by value, and since unique_ptr cannot be copied, the caller has to move its
    // teams in and gives up ownership of them.
    void FillListWithTeams(std::vector<std::unique_ptr<CFavoriteTeamData>> teams);
    void _LockBack(bool locked);
    void _Pager(bool enableAll);

    int m_page = 0;
    // PageCount returns at least 1 even for no teams, so 0 here is the starting value and not the
    // sign of an empty list.
    int m_pageCount = 0;
    bool m_fromReminder = false;
    // Owns the records. A raw pointer taken from here dangles once its entry is erased or the
    // vector is cleared, while moving the vector leaves the records at the same address.
    std::vector<std::unique_ptr<CFavoriteTeamData>> m_teams;

    CShadowLabel* m_searchCaption = nullptr;
    CCCBTextInput* m_searchInput = nullptr;
    CCustomButton* m_searchBtn = nullptr;
    kengine::Node* m_searchPanel = nullptr;
    kengine::Node* m_notFoundPanel = nullptr;
    CCustomButton* m_searchAgainBtn = nullptr;
    CCustomButton* m_createBtn = nullptr;
    CVList* m_list = nullptr;
    kengine::ControlButton* m_pageBtns[4] = {nullptr, nullptr, nullptr, nullptr};
    kengine::Node* m_pagePressed[4] = {nullptr, nullptr, nullptr, nullptr};
    CHeaderCompBack* m_back = nullptr;
};

class CFavTeamSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "FavTeamSlot";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/personalizacion/equipoFavorito/FavTeamSlot.ccbi";

    // The constructor already passes the layout class name to the base, so the creator of a slot
    // only has to fill in team, which is null by default.
    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        CFavoriteTeamData* team = nullptr;
    };

    ~CFavTeamSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void OnTouch() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

private:
    void OnPlayerModifiedCB(CVexaLatentObject* result);

    // Not owned: the record must outlive the slot.
    CFavoriteTeamData* m_team = nullptr;
    CShadowLabel* m_name = nullptr;
    CShadowLabel* m_fans = nullptr;
    kengine::Node* m_shield = nullptr;
};

class CFavTeamPopUp : public CBaseCCBLayer
{
public:
    // Spelled differently from the C++ class name (Popup, not PopUp), so it cannot be derived from
    // the type.
    static constexpr const char* kCCBClassName = "FavTeamPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/FavTeamPopup.ccbi";

    class TFTPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // touch is inherited, so it is set in the body instead of an initializer list. A caller
        // can still change it before passing the info on.
        TFTPInitInfo() { touch = true; }
        CFavoriteTeamData* team = nullptr;
    };

    // Static, so all instances share one result object, and two popups of this class cannot hold
    // separate answers in it.
    static TVexaLatentResult<bool> ms_inputLResult;
    static TVexaLatentResult<bool>* AddPopUp(const TFTPInitInfo& info);

    ~CFavTeamPopUp() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Popup(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void ChangeTeam(int cost);
    // Accept and apply share one path and differ only in the cost they pass: 0 here, 1 from
    // OnApply.
    void OnAccept(kengine::Object*, unsigned int) { ChangeTeam(0); }
    void OnApply(kengine::Object*, unsigned int) { ChangeTeam(1); }
    void OnCancel(kengine::Object*, unsigned int);

private:
    void OnPlayerModifiedCB(CVexaLatentObject* result);
    void _Resolve(bool value);

    CFavoriteTeamData* m_team = nullptr;
    bool m_changing = false;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    CShadowLabel* m_name = nullptr;
    CCustomButton* m_itemBtn = nullptr;
    CCustomButton* m_acceptBtn = nullptr;
    CCustomButton* m_cancelBtn = nullptr;
};

class CFavTeamReminderPopUp : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "equipoFavPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/equipoFavPopup.ccbi";

    // Separate from the static result of CFavTeamPopUp, so an answer to the reminder does not
    // overwrite one to the choice popup.
    static TVexaLatentResult<bool> ms_inputLResult;
    static TVexaLatentResult<bool>* AddPopUp();

    ~CFavTeamReminderPopUp() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Popup(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnAccept(kengine::Object*, unsigned int);
    // Takes a layer instead of the object and event pair, so unlike CFavTeamPopUp::OnCancel it
    // cannot serve as a control handler.
    void OnCancel(CBaseCCBLayer*);

private:
    void _Resolve(bool value);

    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    CShadowLabel* m_notNow = nullptr;
    CCustomButton* m_acceptBtn = nullptr;
};

class CCreateFavTeamLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "CreateFavTeamLayer";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/personalizacion/equipoFavorito/CreateFavTeam.ccbi";
    static constexpr int kMaxNameLength = 30;

    CCreateFavTeamLayer();
    ~CCreateFavTeamLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Screen(); }
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnCreate(kengine::Object*, unsigned int);
    void OnApply(kengine::Object*, unsigned int);
    void OnChangeShield(kengine::Object*, unsigned int);
    void OnShieldEdited(const std::vector<Profile::TProfileItem>& shield);
    void OnEditorClosed(CProfileEditShield* editor);
    // Returns a reference to the member, so it shows later edits and is valid only while the layer
    // exists.
    const Profile::TProfileInfo& GetTeamProfile() const { return m_profile; }
    CCCBTextInput* GetNameInput() const { return m_name; }

private:
    void RefreshShieldNode();
    void CreateFavTeamEntity();
    void OnGetTeamsCB(CVexaLatentObject* result);
    void CreateTeam();
    void OnFavTeamCreatedCB(CVexaLatentObject* result);
    void OnPlayerModifiedCB(CVexaLatentObject* result);
    void _Attention(const char* text);
    void _EnableCreate(bool enabled);
    std::string _NameText() const;

    // Held by value, which is why ProfileInfo.h is included in full and not forward declared.
    Profile::TProfileInfo m_profile;
    // Null until a team is assigned; the layer then owns it and destroys it with itself unless
    // ownership is moved out.
    std::unique_ptr<CFavoriteTeamData> m_created;
    int m_cost = 0;

    // A text input here, whereas m_name in the slot and the choice popup is a label.
    CCCBTextInput* m_name = nullptr;
    CShadowLabel* m_shieldCaption = nullptr;
    kengine::Node* m_iconShield = nullptr;
    CCustomButton* m_shieldBtn = nullptr;
    CCustomButton* m_itemBtn = nullptr;
    CCustomButton* m_createBtn = nullptr;
};
