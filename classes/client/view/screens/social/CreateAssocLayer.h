// The form that founds an association ("asociacionCrear"): a name (three characters or more), a
// motto and a badge, for "createCost" coins. Every opening starts with empty fields and a new
// random badge; success pops the form, and the office below shows the new association.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "data/GamePlayerData.h"
#include "data/ProfileInfo.h"
#include "system/core/VexaLatentObject.h"

#include <vector>

class CProfileEditShield;
class CCCBTextInput;
class CCustomButton;
class CShadowLabel;

class CCreateAssocLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "asociacionCrear";
    static constexpr const char* kCCBFile = "common/resources/layout/building/asociacion/asociacionCrear.ccbi";
    // The coins item the price is paid in.
    static constexpr int kCoinsItem = 100;
    // The shortest name, in characters.
    static constexpr int kMinNameLength = 3;

    ~CCreateAssocLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void UpdateBadge();
    void OnShieldPressed(kengine::Object* sender, unsigned int event);
    void OnCreatePressed(kengine::Object* sender, unsigned int event);
    void OnFinishEditName(CBaseCCBLayer* input);
    void OnFinishEditMotto(CBaseCCBLayer* input);
    // The shield editor's result.
    void OnBadgeEdited(const std::vector<Profile::TProfileItem>& shield);
    void OnShieldEdited(CProfileEditShield* editor);
    void OnItemChanged();
    void OnItemsEvent(CGamePlayerData::TItemEventData* items);

    bool IsNameAccepted() const { return m_nameAccepted; }
    bool IsMottoAccepted() const { return m_mottoAccepted; }
    const std::vector<Profile::TProfileItem>& GetBadge() const { return m_badgeItems; }
    CCCBTextInput* GetNameInput() const { return m_nameInput; }
    CCCBTextInput* GetMottoInput() const { return m_mottoInput; }
    CShadowLabel* GetQuantityLabel() const { return m_quantity; }

private:
    void OnAssociationCreated(CVexaLatentObject* result);
    // Cleans a forbidden word out of the input; true when one was found (and told).
    static bool _Profane(CCCBTextInput* input, std::string& text);

    std::vector<Profile::TProfileItem> m_badgeItems;
    bool m_nameAccepted = false;
    bool m_mottoAccepted = false;
    bool m_waitShown = false;

    CShadowLabel* m_nameCaption = nullptr;
    CShadowLabel* m_nameLimit = nullptr;
    CShadowLabel* m_badgeCaption = nullptr;
    CShadowLabel* m_mottoCaption = nullptr;
    CShadowLabel* m_mottoLimit = nullptr;
    kengine::Node* m_badge = nullptr;
    CCustomButton* m_shieldBtn = nullptr;
    CCCBTextInput* m_nameInput = nullptr;
    CCCBTextInput* m_mottoInput = nullptr;
    kengine::Node* m_itemButton = nullptr;
    CCustomButton* m_createBtn = nullptr;
    CShadowLabel* m_createCaption = nullptr;
    CShadowLabel* m_price = nullptr;
    CShadowLabel* m_quantity = nullptr;
    kengine::Node* m_iconContainer = nullptr;
};
