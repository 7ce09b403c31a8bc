// One association's profile ("asocicacionInformacion"): name, ranking position, prestige, members,
// motto, badge and its leaders (president first). A player without association who owns an
// office may ask to join; a member may leave; the president edits motto and badge for one item
// 137. Going back with changes pending asks first.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "data/ProfileInfo.h"
#include "system/core/VexaLatentObject.h"

#include <string>
#include <vector>

// Forward declarations are enough for these types because the header only uses them through
// pointers and references. HeaderCompMain.h is included in full because GetHeaderDisplayConfig
// returns one of its nested types by value.
class CProfileEditShield;
class CAssociationData;
class CCCBTextInput;
class CCustomBMFontLabel;
class CCustomButton;
class CHeaderCompBack;
class CNormalButton;
class CShadowLabel;
class CVList;

class CAssocProfileLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    // A literal of its own: neither this name nor the file path below is derived from the other,
    // so changing one does not change the other.
    static constexpr const char* kCCBClassName = "asocicacionInformacion";
    static constexpr const char* kCCBFile = "common/resources/layout/building/asociacion/asociacionInformacion.ccbi";
    // The edit token and what one edit costs.
    static constexpr int kEditItem = 137;
    static constexpr int kEditCost = 1;

    // What an opener fills in before the layer is created. assocscreens::OpenProfile builds one on
    // its stack and hands it to OpenLayer.
    class TProfileInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // The id alone is passed, not the association's data, so a profile can be asked for before
        // its data has been loaded.
        std::string assocId;
    };

    ~CAssocProfileLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void PreInitialize(const char* className) override;
    void onEnter() override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnJoinPressed(kengine::Object* sender, unsigned int event);
    void OnExitPressed(kengine::Object* sender, unsigned int event);
    void OnEditPressed(kengine::Object* sender, unsigned int event);
    void OnShieldPressed(kengine::Object* sender, unsigned int event);
    void OnApplyPressed(kengine::Object* sender, unsigned int event);
    void OnBack(CHeaderCompBack* header);
    void OnFinishEditMotto(CBaseCCBLayer* input);
    // The shield editor's result: the pending badge.
    void OnBadgeEdited(const std::vector<Profile::TProfileItem>& shield);
    // Receives the editor itself, whereas OnBadgeEdited takes the bare item list.
    void OnShieldEdited(CProfileEditShield* editor);

    const std::string& GetAssocID() const { return m_assocId; }
    // Reports m_changes only; m_badgeChanged is a separate flag without an accessor here.
    bool HasPendingChanges() const { return m_changes; }
    // A reference to the layer's own vector, not a copy: it must not be kept beyond the layer's
    // life or across a change of the badge.
    const std::vector<Profile::TProfileItem>& GetPendingBadge() const { return m_badgeItems; }
    CVList* GetLeaders() const { return m_leaders; }
    CCCBTextInput* GetMottoInput() const { return m_mottoInput; }

private:
    void InitFromAssocData(const CAssociationData* association);
    void InitMembers();
    void InitPresidentView();
    void _Dashes();
    void _RefreshQuantity();
    bool _IsPresident() const;
    // From here to OnCancelChangesConfirm the private callbacks share one signature, taking the
    // latent object whose answer they handle. That is the shape in which a result or a closed
    // popup is reported back.
    void OnFindAssocReadyCB(CVexaLatentObject* result);
    void OnSearchProfilesReadyCB(CVexaLatentObject* result);
    void OnAssociationJoinAsked(CVexaLatentObject* result);
    void OnJoinInfoClosed(CVexaLatentObject* result);
    void OnExitAssocConfirm(CVexaLatentObject* result);
    void OnAssociationExited(CVexaLatentObject* result);
    void OnAssociationEdited(CVexaLatentObject* result);
    void OnCancelChangesConfirm(CVexaLatentObject* result);

    std::string m_assocId;
    // A plain pointer to const data: the layer reads the association through it and cannot edit it
    // there. It is null until an association has been set.
    const CAssociationData* m_association = nullptr;
    std::vector<Profile::TProfileItem> m_badgeItems;
    bool m_changes = false;
    bool m_badgeChanged = false;
    bool m_waitShown = false;

    // The view pointers from here down start as null and belong to the layout's node tree, not to
    // this class. Code that may run before the layout is bound has to test them first.
    CCustomBMFontLabel* m_name = nullptr;
    CShadowLabel* m_rankingCaption = nullptr;
    CShadowLabel* m_ranking = nullptr;
    CShadowLabel* m_prestigeCaption = nullptr;
    CShadowLabel* m_prestige = nullptr;
    CShadowLabel* m_membersCaption = nullptr;
    CShadowLabel* m_members = nullptr;
    CShadowLabel* m_mottoCaption = nullptr;
    CShadowLabel* m_motto = nullptr;
    CShadowLabel* m_leadersCaption = nullptr;
    CShadowLabel* m_userCaption = nullptr;
    CShadowLabel* m_rankCaption = nullptr;
    CNormalButton* m_joinBtn = nullptr;
    CCustomButton* m_leaveBtn = nullptr;
    CVList* m_leaders = nullptr;
    kengine::Node* m_badge = nullptr;
    CNormalButton* m_editBtn = nullptr;
    CCustomButton* m_shieldBtn = nullptr;
    CCustomButton* m_applyBtn = nullptr;
    CCCBTextInput* m_mottoInput = nullptr;
    CShadowLabel* m_applyCaption = nullptr;
    CShadowLabel* m_price = nullptr;
    CShadowLabel* m_quantity = nullptr;
    CHeaderCompBack* m_header = nullptr;
};
