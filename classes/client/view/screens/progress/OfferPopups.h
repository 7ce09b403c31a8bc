// The starter-pack offer ("starterPackPopup"): the starter safety box at a reduced price, shown
// once and once more as a reminder; accepting opens the shop on the safety boxes. The non-buyers'
// offer ("ofertaGemasPopup"): for players who never bought, shown once; accepting opens the
// premium shop. Each notes its showing in the main data's properties.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include <string>

class CCustomBMFontLabel;
class CCustomButton;
class CMainData;
class CNormalButton;
class CShadowLabel;
class CShopPackDef;

class CStarterPackOfferPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "starterPackPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/starterPackPopup.ccbi";
    // The shop's safety-box sub-tab.
    static constexpr int kShopSubTab = 1;

    class TNPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string text;
        // False for the reminder.
        bool first = true;
    };

    // The starter safety box: the first shop pack of category 10 whose "objectId" is the
    // "starterPackId" setting; null when the tables have none.
    static const CShopPackDef* StarterBox();
    // Pushed on the hub; null (nothing opens) without a starter box, which has no price to show.
    static CStarterPackOfferPopup* Open(bool first);
    // The reminder: the offer's countdown started (CGameCmdActivateStarterPackOffer), then Open
    // with the flag cleared; without a starter box neither.
    static CStarterPackOfferPopup* OpenReminder();

    ~CStarterPackOfferPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Popup(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnAccept(kengine::Object* sender, unsigned int event);
    void OnClose(kengine::Object* sender, unsigned int event);

    CNormalButton* GetAcceptButton() const { return m_accept; }
    CCustomButton* GetCloseButton() const { return m_close; }

private:
    CCustomBMFontLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    CShadowLabel* m_before = nullptr;
    CShadowLabel* m_beforePrice = nullptr;
    CShadowLabel* m_now = nullptr;
    CShadowLabel* m_nowPrice = nullptr;
    CCustomButton* m_close = nullptr;
    CNormalButton* m_accept = nullptr;
};

class CNonBuyersOfferPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "ofertaGemasPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/ofertaGemasPopup.ccbi";
    class TNPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // Notes the showing in "nonBuyersPopupShown".
        bool markShown = true;
    };

    // From "numSessionsForNonBuyerOfferPopup" games started (4 without the server's settings),
    // for a player who never bought and never saw it.
    static bool PopupShouldBeShown(const CMainData* main);
    static CNonBuyersOfferPopup* Open();

    ~CNonBuyersOfferPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Popup(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnAccept(kengine::Object* sender, unsigned int event);
    void OnClose(kengine::Object* sender, unsigned int event);

    CNormalButton* GetAcceptButton() const { return m_accept; }
    CCustomButton* GetCloseButton() const { return m_close; }

private:
    CCustomBMFontLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    CCustomButton* m_close = nullptr;
    CNormalButton* m_accept = nullptr;
};
