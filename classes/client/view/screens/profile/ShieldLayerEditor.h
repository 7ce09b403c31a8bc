// The editor of one shield layer ("editShieldItem"): its designs in a grid under four tabs
// (base, ornament, blazon, all), two colour pickers and a preview of the whole shield. It works on
// a copy of the shield and hands the copy back to the shield editor when it leaves with changes.
#pragma once

#include "data/ProfileInfo.h"
#include "view/screens/profile/ShirtEditor.h"

#include <string>
#include <vector>

class CHeaderCompBack;
class CProfileEditShield;
class CProfileEditShieldItem;

namespace shieldeditor
{
// The tab a layer's design starts on (0 base, 1 ornament, 2 blazon, 3 all) and its name's text id.
int StartTab(const CProfileItemDef* def, const char** name);
// The no-design cell is offered on layers 1 to 3, and on layer 0 while the shield holds a
// complete design (the only way back from one).
bool OffersNoDesign(int layer, const std::vector<Profile::TProfileItem>& shield);
} // namespace shieldeditor

class CProfileTabsComponent : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "profileEditTabs";
    static constexpr const char* kCCBFile = "common/resources/layout/CProfileTabsComponent.ccbi";

    enum EButtonType
    {
        eBase = 0,
        eOrnament = 1,
        eBlazon = 2,
        eAll = 3,
    };

    class TProfileInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CProfileEditShieldItem* editor = nullptr;
        int tab = eAll;
    };

    ~CProfileTabsComponent() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    void SelectTab(int tab);
    void LockAllTabs();
    void OnButtonTabPressed(int tab);
    bool IsTabEnabled(int tab) const;

private:
    void OnBasePressed(kengine::Object*, unsigned int) { OnButtonTabPressed(eBase); }
    void OnOrnamentPressed(kengine::Object*, unsigned int) { OnButtonTabPressed(eOrnament); }
    void OnBlazonPressed(kengine::Object*, unsigned int) { OnButtonTabPressed(eBlazon); }
    void OnAllPressed(kengine::Object*, unsigned int) { OnButtonTabPressed(eAll); }

    CProfileEditShieldItem* m_editor = nullptr;
    CCustomButton* m_buttons[4] = {nullptr, nullptr, nullptr, nullptr};
};

class CProfileEditShieldItem : public CProfileEditableElement
{
public:
    static constexpr const char* kCCBClassName = "editShieldItem";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/personalizacion/personalizacionEscudoParte.ccbi";
    static const kengine::Color3B ACTIVE_COLOR;
    static const kengine::Color3B UNACTIVE_COLOR;

    class TProfileInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int layer = 0;
        CProfileEditShield* editor = nullptr;
        bool isAssociation = false;
    };

    // Pushes the layer's editor over the shield editor.
    static CProfileEditShieldItem* Open(int layer, CProfileEditShield* editor, bool isAssociation);

    ~CProfileEditShieldItem() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onExit() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Screen(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void InitShieldLayer(const TProfileInfo& info);
    void InitTabs();
    void TabChanged(int tab);
    void OnDesignChanged(CProfileItemSlot* slot) override;
    void ChangeShieldDesign(CProfileItemSlot* slot);
    void RefreshDesign(const CProfileItemDef* def);
    void OnColorChanged(CProfileColorPicker* picker) override;

    int GetLayer() const { return m_layer; }
    int GetTab() const { return m_tab; }
    const std::vector<Profile::TProfileItem>& GetWorkingShield() const { return m_shield; }
    bool HasChanges() const { return m_itemChanged; }
    CProfileTabsComponent* GetTabs() const { return m_tabs; }
    // The item ids of the design grid, row by row.
    std::vector<int> GetGridIds() const;

private:
    void RebuildPreview();
    // The working copy to the shield editor once, when changed.
    void ReportChanges();

    int m_layer = 0;
    int m_tab = CProfileTabsComponent::eAll;
    bool m_itemChanged = false;
    bool m_isAssociation = false;
    std::vector<Profile::TProfileItem> m_shield;
    CProfileEditShield* m_editor = nullptr;
    CProfileTabsComponent* m_tabs = nullptr;
    CShadowLabel* m_layerTitle = nullptr;
    kengine::Node* m_preview = nullptr;
    kengine::Node* m_center = nullptr;
    CHeaderCompBack* m_back = nullptr;
};
