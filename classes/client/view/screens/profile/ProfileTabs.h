// The player's own profile ("profileTabs"): the club's look, the information page and the
// trophies, one tabbed screen. The look page lists the customisation rows; the information page
// the statistics, the two sponsor-code rows, resources, production, nick and server.
#pragma once

#include "data/ProfileInfo.h"
#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"
#include "view/screens/city/HeaderCompMain.h"

#include <string>
#include <vector>

class CCCBTextInput;
class CCustomButton;
class CGamePlayerData;
class CHeaderCompThreeTabs;
class CPowerupSpark;
class CShadowLabel;
class CTabsContainer;
class CVList;
class CVexaLatentObject;
class CVexaLatentResult;

namespace kengine
{
class ControlButton;
class Sprite;
class Scale9Sprite;
} // namespace kengine

namespace profilescreens
{
// The item one change of the club's look or of the favourite team costs.
constexpr int kChangeItem = 137;
// The fill of the experience bar: 1 when full, 0 without a positive total, else current / total
// kept within 0 and 1.
float XPRatio(int current, int total, bool full);
// The bar's text: the full-experience text, "current/total", or "-".
std::string XPText(int current, int total, bool full);
// The sponsor's invitations left, never below 0.
int InvitationsLeft(int invitations);
// The editors' tutorials, started only while the first tutorial runs.
constexpr int kFirstTutorial = 56000;
constexpr int kShieldTutorial = 56130;
constexpr int kShirtTutorial = 56136;
// Starts `tutorial` while the first tutorial runs, unless `other` is done or running; true when
// it started.
bool StartEditorTutorial(int tutorial, int other);
} // namespace profilescreens

class CProfileTabs : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "profileTabs";
    static constexpr const char* kCCBFile = "common/resources/layout/profileLayer.ccbi";
    // The tutorial steps waiting for "goProfile" listen to this scene-layer event.
    static constexpr int kGoProfileEvent = 3;

    // Pushes the profile on the city scene, on the page given (0 look, 1 information).
    static CProfileTabs* Open(int page = 0);

    ~CProfileTabs() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void OnBeingPopped() override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CTabsContainer* GetTabs() const { return m_tabs; }
    CHeaderCompThreeTabs* GetHeader() const { return m_header; }
    void SelectPage(int index);

private:
    void InitTabs();

    CTabsContainer* m_tabs = nullptr;
    CHeaderCompThreeTabs* m_header = nullptr;
};

class CProfileInfoLayer : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "profileInfoLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/building/personalizacion/personalizacionInfo.ccbi";
    static constexpr int kInfoTutorial = 56192;

    class TPIInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        bool showInfo = false;
    };

    // The sponsored row is listed with a recorded sponsor or below "sponsorLvl".
    static bool HaveToShowSponsoredSlot();

    ~CProfileInfoLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void OnShow() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    bool IsInfoPage() const { return m_showInfo; }
    CVList* GetList() const { return m_list; }

private:
    void InitListWithImage();
    void InitListWithInfo();
    void OnShowStats(kengine::Object*, unsigned int) {}
    void OnShowPowerups(kengine::Object*, unsigned int) {}

    bool m_showInfo = false;
    CVList* m_list = nullptr;
    CCustomButton* m_powerupsBtn = nullptr;
    CCustomButton* m_statsBtn = nullptr;
};

// The general statistics row's experience bar.
class CProfileInfoSlotGeneralBar : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "profileInfoSlotGeneralBar";
    static constexpr const char* kCCBFile = "common/resources/layout/building/personalizacion/personalizacionInfoBarra.ccbi";

    class TProfileInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int current = 0;
        int total = 0;
        bool full = false;
    };

    ~CProfileInfoSlotGeneralBar() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    float GetFillWidth() const;

private:
    kengine::Sprite* m_start = nullptr;
    kengine::Sprite* m_end = nullptr;
    kengine::Scale9Sprite* m_fill = nullptr;
    CShadowLabel* m_text = nullptr;
    float m_fullWidth = -1.0f;
};

// A row of the information list: captions and values by member name.
class CProfileInfoSlot : public CBaseCCBSlot
{
public:
    ~CProfileInfoSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    // The label of a caption or value member; null when the layout has none.
    CShadowLabel* Label(const std::string& name) const;
    const std::vector<CPowerupSpark*>& GetSparks() const { return m_sparks; }

protected:
    // The members this row's layout names, labels first.
    virtual std::vector<const char*> LabelNames() const = 0;
    // Writes the row from the player's data.
    virtual void Fill(const CGamePlayerData& player) = 0;
    // A power-up sparkle over a value a running modifier raises; kept until the row ends.
    void Sparkle(kengine::Node* target);

private:
    void ReleaseSparks();

    std::vector<CPowerupSpark*> m_sparks;
};

class CProfileInfoSlotGeneral : public CProfileInfoSlot
{
public:
    static constexpr const char* kCCBClassName = "profileInfoSlotGeneral";
    static constexpr const char* kCCBFile = "common/resources/layout/building/personalizacion/personalizacionInfoGeneral.ccbi";
    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
    };
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

protected:
    std::vector<const char*> LabelNames() const override;
    void Fill(const CGamePlayerData& player) override;

private:
    CProfileInfoSlotGeneralBar* m_bar = nullptr;
};

class CProfileInfoSlotProduction : public CProfileInfoSlot
{
public:
    static constexpr const char* kCCBClassName = "profileInfoSlotProduction";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/personalizacion/personalizacionInfoProduccion.ccbi";
    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
    };
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

protected:
    std::vector<const char*> LabelNames() const override;
    void Fill(const CGamePlayerData& player) override;
};

class CProfileInfoSlotResources : public CProfileInfoSlot
{
public:
    static constexpr const char* kCCBClassName = "profileInfoSlotResources";
    static constexpr const char* kCCBFile = "common/resources/layout/building/personalizacion/personalizacionInfoRecursos.ccbi";
    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
    };
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

protected:
    std::vector<const char*> LabelNames() const override;
    void Fill(const CGamePlayerData& player) override;
};

class CProfileInfoSlotNickServer : public CProfileInfoSlot
{
public:
    static constexpr const char* kCCBClassName = "profileInfoSlotNickServer";
    static constexpr const char* kCCBFile = "common/resources/layout/building/personalizacion/personalizacionInfoCuenta.ccbi";
    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
    };
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

protected:
    std::vector<const char*> LabelNames() const override;
    void Fill(const CGamePlayerData& player) override;

private:
    void OnChangeAccount(kengine::Object*, unsigned int);
    CCustomButton* m_change = nullptr;
};

// The player's own code, the invitations left, its information and its share.
class CProfileInfoSlotSponsorCode : public CProfileInfoSlot
{
public:
    static constexpr const char* kCCBClassName = "profileInfoSlotCodigoSponsor";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/personalizacion/personalizacionInfoCodigoSponsor.ccbi";
    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
    };
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

protected:
    std::vector<const char*> LabelNames() const override;
    void Fill(const CGamePlayerData& player) override;

private:
    void OnInfo(kengine::Object*, unsigned int);
    void OnShare(kengine::Object*, unsigned int);
    CCustomButton* m_info = nullptr;
    CCustomButton* m_share = nullptr;
};

// The friend's code the player entered, or the button that enters one.
class CProfileInfoSlotSponsored : public CProfileInfoSlot
{
public:
    static constexpr const char* kCCBClassName = "profileInfoSlotCodigoAmigo";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/personalizacion/personalizacionInfoCodigoAmigo.ccbi";
    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
    };
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    void UpdateCode();
    bool IsDone() const { return m_done; }

protected:
    std::vector<const char*> LabelNames() const override;
    void Fill(const CGamePlayerData& player) override;

private:
    void OnInfo(kengine::Object*, unsigned int);
    void OnAdd(kengine::Object*, unsigned int);
    void OnSponsorCodeEntered(CVexaLatentObject* result);
    CCustomButton* m_info = nullptr;
    CCustomButton* m_add = nullptr;
    kengine::Node* m_buttonNode = nullptr;
    kengine::Node* m_sponsoredNode = nullptr;
    bool m_done = false;
};

// Entering a friend's code: one popup at a time through its shared result.
class CSponsorCodePopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "popupCodigoAmigo";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/popupCodigoAmigo.ccbi";
    static constexpr int kMaxCodeLength = 20;

    // The shared result, pending while the popup is open; the shared failed result (-1) while
    // one is already open.
    static CVexaLatentResult* OpenPopup();
    static CVexaLatentResult& GetSharedResult() { return m_sResult; }

    ~CSponsorCodePopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    // A popup ended without an answer fails the shared result (-1): the next one may open.
    void End() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Popup(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // The entered text is not empty and is not the player's own code (both upper-cased).
    bool IsValidEntry() const;
    CCCBTextInput* GetInput() const { return m_input; }

private:
    void OnAccept(kengine::Object*, unsigned int);
    void OnClosed(kengine::Object*, unsigned int);
    void OnSponsorFound(CVexaLatentObject* result);
    void ShowInvalidPopUp(const char* text);
    std::string EnteredText() const;

    static CVexaLatentResult m_sResult;

    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    CCCBTextInput* m_input = nullptr;
    CCustomButton* m_accept = nullptr;
    CCustomButton* m_close = nullptr;
};

// The look page's first row: team name, shield and shirt, applied for one change item.
class CTeamCustomizeSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "personalizacionImagenNombreImagen";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/personalizacion/personalizacionImagenNombreImagen.ccbi";
    class TInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
    };

    ~CTeamCustomizeSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void FillShield(const std::vector<Profile::TProfileItem>& items);
    void RefreshShield(const std::vector<Profile::TProfileItem>& items);
    void FillShirt(const Profile::TProfileItem& item);
    void RefreshShirt(const Profile::TProfileItem& item);
    void UpdateChangeState(bool changed);
    bool HasChanges() const { return m_changed; }
    const std::vector<Profile::TProfileItem>& GetPendingShield() const { return m_shield; }
    const Profile::TProfileItem& GetPendingShirt() const { return m_shirt; }

    void OnApply(kengine::Object*, unsigned int);

private:
    void OnChangeName(kengine::Object*, unsigned int);
    void OnEditShield(kengine::Object*, unsigned int);
    void OnEditShirt(kengine::Object*, unsigned int);
    void OnModifiyPlayerData(const CGamePlayerData* player);
    void OnProfileChangedCB(CVexaLatentObject* result);
    void OnHomeButton(kengine::Node*);
    void OnCancelChangesConfirm(CVexaLatentObject* result);

    std::vector<Profile::TProfileItem> m_shield;
    Profile::TProfileItem m_shirt;
    bool m_changed = false;
    kengine::Sprite* m_pattern = nullptr;

    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_teamName = nullptr;
    CShadowLabel* m_nameCaption = nullptr;
    CShadowLabel* m_shieldCaption = nullptr;
    CShadowLabel* m_shirtCaption = nullptr;
    CCustomButton* m_nameBtn = nullptr;
    CCustomButton* m_shieldBtn = nullptr;
    CCustomButton* m_shirtBtn = nullptr;
    CCustomButton* m_applyBtn = nullptr;
    CShadowLabel* m_price = nullptr;
    CShadowLabel* m_applyCaption = nullptr;
    CShadowLabel* m_quantity = nullptr;
    kengine::Node* m_iconShield = nullptr;
    kengine::Sprite* m_shirtBase = nullptr;
    kengine::Node* m_shirtPattern = nullptr;
};

// The look page's favourite-team row.
class CFavTeamCustomizeSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "personalizacionImagenEquipoFav";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/personalizacion/personalizacionImagenEquipoFav.ccbi";
    class TInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
    };

    ~CFavTeamCustomizeSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    void UpdateFavTeam();

private:
    void OnChangeFavTeam(kengine::Object*, unsigned int);
    void OnModifiyPlayerData(const CGamePlayerData* player);

    CShadowLabel* m_caption = nullptr;
    CShadowLabel* m_name = nullptr;
    kengine::Node* m_shield = nullptr;
    CCustomButton* m_change = nullptr;
};
