// The club's shield editor ("editShield"): the shield being edited, one button per layer and a
// random shield; it tells its owner through its shield-edited event when it leaves with changes.
// The kit host ("kitlayer") shows it as its shield tab for the look row.
#pragma once

#include "data/ProfileInfo.h"
#include "system/core/VexaEvent.h"
#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include <string>
#include <vector>

class CCustomButton;
class CHeaderCompBack;
class CHeaderCompBackTabs;
class CProfileEditShield;
class CProfileEditShirt;
class CProfileItemDef;
class CRankingEventLayer;
class CShadowLabel;
class CTabsContainer;
class CTeamCustomizeSlot;

namespace shieldeditor
{
// The index of the last layer holding a complete design, -1 for none.
int CompleteLayer(const std::vector<Profile::TProfileItem>& shield);
// Which layer buttons are enabled: all without a complete design, else only its layer's.
std::vector<bool> EnabledButtons(const std::vector<Profile::TProfileItem>& shield);
} // namespace shieldeditor

class CProfileShieldItemButton : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "profileShieldItemButton";
    static constexpr const char* kCCBFile =
        "common/resources/layout/components/personalizacion/personalizacionIconLoader.ccbi";

    class TProfileInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int index = 0;
        CProfileEditShield* editor = nullptr;
        bool isAssociation = false;
    };

    ~CProfileShieldItemButton() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    void ResetNode(kengine::Node* node, int index);
    void SetEnabled(bool enabled);
    bool IsEnabled() const;
    void OnButtonPressed(kengine::Object*, unsigned int);

private:
    int m_index = 0;
    CProfileEditShield* m_editor = nullptr;
    bool m_isAssociation = false;
    kengine::Node* m_icon = nullptr;
    kengine::Node* m_iconLoader = nullptr;
    CCustomButton* m_button = nullptr;
};

class CProfileEditShield : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "editShield";
    static constexpr const char* kCCBFile = "common/resources/layout/building/personalizacion/personalizacionEscudo.ccbi";

    class TProfileInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::vector<Profile::TProfileItem> shield;
        // Pushed on its own (association screens, team creation).
        bool standalone = false;
        bool isAssociation = false;
    };

    ~CProfileEditShield() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Screen(); }
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void CreateShieldNode();
    void ChangeShieldDesign(const std::vector<Profile::TProfileItem>& shield);
    void OnRandomPressed(kengine::Object*, unsigned int);
    void OnBack(CHeaderCompBack*);
    const std::vector<Profile::TProfileItem>& GetShieldInfo() const { return m_shield; }
    bool IsChanged() const { return m_changed; }
    // True once for changes not yet reported (the flag is cleared).
    bool TakeChanges()
    {
        const bool changed = m_changed;
        m_changed = false;
        return changed;
    }
    bool IsAssociation() const { return m_isAssociation; }
    CProfileShieldItemButton* GetLayerButton(int index) const;

    // Fired with the editor when it leaves the stack with changes.
    TVexaEvent<CProfileEditShield> m_shieldEdited;

private:
    std::vector<Profile::TProfileItem> m_shield;
    bool m_changed = false;
    bool m_isAssociation = false;
    bool m_standalone = false;

    kengine::Node* m_iconShield = nullptr;
    CShadowLabel* m_teamName = nullptr;
    CShadowLabel* m_currentCaption = nullptr;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_layerCaptions[4] = {nullptr, nullptr, nullptr, nullptr};
    CCustomButton* m_random = nullptr;
    CProfileShieldItemButton* m_buttons[4] = {nullptr, nullptr, nullptr, nullptr};
    CHeaderCompBack* m_back = nullptr;
};

// The kit host: the shield tab and the clothes tab for the look row.
class CGenericTabsLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "kitlayer";
    static constexpr const char* kCCBFile = "common/resources/layout/editkitlayer.ccbi";

    enum EType
    {
        eTypeProfileKit = 0,
        eTypeAssocEventRankings = 1,
    };

    class STabsInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        explicit STabsInitInfo(int type = eTypeProfileKit) : type(type) { touch = true; }
        int type = eTypeProfileKit;
    };

    class SProfileKitInfo : public STabsInitInfo
    {
    public:
        SProfileKitInfo() : STabsInitInfo(eTypeProfileKit) {}
        // 0: the club's kit.
        int kind = 0;
        CTeamCustomizeSlot* customizeSlot = nullptr;
        bool startOnShirt = false;
    };

    // An association event's rankings: the associations' table and the player's association's.
    class SAssocEventRankInfo : public STabsInitInfo
    {
    public:
        explicit SAssocEventRankInfo(const std::string& eventID = "")
            : STabsInitInfo(eTypeAssocEventRankings), eventID(eventID)
        {
        }
        std::string eventID;
    };

    // Taken from the cache (or read), initialised and pushed on the hub; null when it cannot be.
    static CGenericTabsLayer* OpenAssocEventRankings(const std::string& eventID);

    ~CGenericTabsLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    // Both kinds are screens that slide in over the one below.
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Screen(); }
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CProfileEditShield* GetShieldEditor() const { return m_shieldEditor; }
    CTabsContainer* GetTabs() const { return m_tabs; }
    CHeaderCompBackTabs* GetHeader() const { return m_header; }
    int GetType() const { return m_type; }
    // The association event's pages: 0 the associations, 1 the player's association.
    CRankingEventLayer* GetRankingPage(int index) const;

private:
    void OnShieldEdited(CProfileEditShield* editor);
    void InitProfileKit(const SProfileKitInfo* info);
    void InitAssocEventRankings(const SAssocEventRankInfo& info);

    CTeamCustomizeSlot* m_slot = nullptr;
    CProfileEditShield* m_shieldEditor = nullptr;
    CProfileEditShirt* m_shirtEditor = nullptr;
    CTabsContainer* m_tabs = nullptr;
    CHeaderCompBackTabs* m_header = nullptr;
    int m_type = eTypeProfileKit;
    CRankingEventLayer* m_rankingPages[2] = {nullptr, nullptr};
};
