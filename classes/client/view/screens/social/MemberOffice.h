// The association office ("memberOffice"): one layer in five view modes. 1 no association (join
// or create), 2 search by name, 3 recommended associations, 4 the player's association with its
// option rows, 5 the player's loan slots unlocked by the office's level. Joining or leaving while
// screens lie above switches an office between 1 and 4; the switch shows when it is on top again.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentObject.h"

#include <map>
#include <string>
#include <vector>

class CBuildingData;
class CCCBTextInput;
class CCustomBMFontLabel;
class CCustomButton;
class CGameObjectData;
class CGenericScrollList;
class CHeaderCompBack;
class CNormalButton;
class CSharedProfileData;
class CShadowLabel;

class CMemberOffice : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "memberOffice";
    static constexpr const char* kCCBFile = "common/resources/layout/building/asociacion/asociacion.ccbi";
    // The association office's building type.
    static constexpr int kOfficeBuildingType = 10;
    static constexpr int kSearchMaxLength = 50;

    enum EViewMode
    {
        eNoAssociation = 1,
        eSearchByName = 2,
        eRecommended = 3,
        eMainMenu = 4,
        eLoans = 5,
    };

    class TMOInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        explicit TMOInitInfo(int mode = eNoAssociation) : mode(mode) {}
        int mode = eNoAssociation;
    };

    // An office in the mode the player's association calls for (4 with one, 1 without), pushed
    // on the hub.
    static CMemberOffice* OpenForPlayer();
    static CMemberOffice* Open(int mode);

    ~CMemberOffice() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void OnBeingPopped() override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void SetViewMode(int mode);
    void RefreshMode();
    void OnPlayerAssocUpdated(const CGameObjectData* association);
    void UpdateBadge();

    void OnJoinBtnPressed(kengine::Object* sender, unsigned int event);
    void OnSearchBtnPressed(kengine::Object* sender, unsigned int event);
    void OnCreateBtnPressed(kengine::Object* sender, unsigned int event);
    void OnSearchByNameBtnPressed(kengine::Object* sender, unsigned int event);
    void OnUpdateBuildingFinish(const CBuildingData* building);

    void FillAssocsList(const std::vector<std::string>& ids);
    void FillTransfersList();

    int GetViewMode() const { return m_mode; }
    bool IsRefreshPending() const { return m_refresh; }
    CGenericScrollList* GetList() const { return m_list; }
    CCCBTextInput* GetTextInput() const { return m_input; }
    CShadowLabel* GetEmptyLabel() const { return m_empty; }

private:
    void InitNoAssociationMode();
    void InitSearchAssociation();
    void InitMainMode();
    void InitTransfersMode();
    void _InitList(int touchMode);
    void _Awaited(CVexaLatentObject* result, void (CMemberOffice::*handler)(CVexaLatentObject*));
    void OnFoundCB(CVexaLatentObject* result);
    void OnAssocDataLoadedCB(CVexaLatentObject* result);
    void OnMainPartLoadedCB(CVexaLatentObject* result);
    void OnMainLoadReadyCB();
    void OnLoadHirersProfilesCB(CVexaLatentObject* result);

    int m_mode = eNoAssociation;
    bool m_refresh = false;
    bool m_waitShown = false;
    // The main mode's loads still out, and whether one failed.
    int m_mainLoads = 0;
    bool m_mainFailed = false;
    std::map<std::string, const CSharedProfileData*> m_hirers;

    CShadowLabel* m_definition = nullptr;
    CShadowLabel* m_motto = nullptr;
    CShadowLabel* m_joinText = nullptr;
    CShadowLabel* m_createText = nullptr;
    CCustomBMFontLabel* m_name = nullptr;
    kengine::Node* m_assocNode = nullptr;
    kengine::Node* m_joinCreateNode = nullptr;
    kengine::Node* m_listNode = nullptr;
    kengine::Node* m_searchBar = nullptr;
    kengine::Node* m_badge = nullptr;
    CNormalButton* m_joinBtn = nullptr;
    CNormalButton* m_createBtn = nullptr;
    CNormalButton* m_toSearchBtn = nullptr;
    CCustomButton* m_searchBtn = nullptr;
    CGenericScrollList* m_list = nullptr;
    CCCBTextInput* m_input = nullptr;
    CHeaderCompBack* m_header = nullptr;
    CShadowLabel* m_empty = nullptr;

    // The loans page follows the buildings while it is shown.
    static constexpr int kBuildingLinks = 1;
};
