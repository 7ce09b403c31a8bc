// The card set browser ("teamBrowseLayer"): in browse mode the team's lined-up and bench cards
// with a rename button; in loan mode the association members' cards offered for hire, each with
// its owner's club, shield and price. In loan mode it answers through one result shared by
// every opening: the picked card, or failure (-1) when closed without a pick.
#pragma once

#include "data/ProfileInfo.h"
#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include <map>

class CCard;
class CCardFlow;
class CCardFlowCard;
class CHeaderCompBack;
class CNormalButton;
class CProfileNode;
class CShadowLabel;

class CTeamCardsLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "teamBrowseLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/TeamBrowseLayer.ccbi";
    // The item whose icon marks a premium-currency price, and the coins' item.
    static constexpr int kPremiumItem = 101;
    static constexpr int kCoinsItem = 100;

    enum EMode
    {
        eModeBrowse = 0,
        eModeLoan = 1,
    };

    class SMCInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::map<int, CCard*> cards;
        // The loan owner's club look.
        std::map<CCard*, Profile::TProfileInfo> ownerProfiles;
        // The loan's slot; -1 for a premium-currency loan.
        std::map<CCard*, int> transferSlots;
        int mode = eModeBrowse;
        bool isEvent = false;
    };

    static TVexaLatentResult<CCard*> ms_selectLResult;

    // The shared failed result (-1) while a pick is pending or the browser cannot be opened.
    static TVexaLatentResult<CCard*>* OpenForSelection(const SMCInitInfo& info);
    // Pushes the browser; nothing answers.
    static void OpenForBrowse(const SMCInitInfo& info);

    ~CTeamCardsLayer() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;
    void OnPushFinished() override {}
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnBack(CHeaderCompBack* header);
    void OnCardPickup(CCardFlowCard* view);
    void OnCardSelected(CCardFlowCard* view);
    void _OnChangeName(kengine::Object* sender, unsigned int event);
    void _SetupForTeamBrowse();
    void _SetupForTransfer();
    void _UpdateTransferInfo(CCardFlowCard* view);

    CCardFlow* GetCardFlow() const { return m_cardFlow; }
    CHeaderCompBack* GetHeader() const { return m_header; }
    CNormalButton* GetRenameButton() const { return m_renameBtn; }
    kengine::Node* GetLoanNode() const { return m_assocNode; }
    CShadowLabel* GetCostLabel() const { return m_costLbl; }
    CShadowLabel* GetPriceLabel() const { return m_priceLbl; }
    CShadowLabel* GetClubLabel() const { return m_clubLbl; }
    CProfileNode* GetShieldNode() const { return m_shield; }
    kengine::Node* GetPriceIconNode() const { return m_priceIcon; }
    int GetMode() const { return m_mode; }

private:
    CCardFlow* m_cardFlow = nullptr;
    CHeaderCompBack* m_header = nullptr;
    CNormalButton* m_renameBtn = nullptr;
    kengine::Node* m_eventNode = nullptr;
    kengine::Node* m_assocNode = nullptr;
    CShadowLabel* m_costLbl = nullptr;
    CShadowLabel* m_priceLbl = nullptr;
    CShadowLabel* m_clubLbl = nullptr;
    CProfileNode* m_shield = nullptr;
    kengine::Node* m_priceIcon = nullptr;

    std::map<int, CCard*> m_cards;
    std::map<CCard*, Profile::TProfileInfo> m_ownerProfiles;
    std::map<CCard*, int> m_transferSlots;
    int m_mode = eModeBrowse;
    bool m_isEvent = false;
    bool m_initialised = false;

};
