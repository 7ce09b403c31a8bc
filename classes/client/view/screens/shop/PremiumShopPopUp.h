// The premium-currency shop popup ("premiumshop"): a title, a text, the shop packs that sell
// premium currency (item 101) with their prices, and a close button. Buying premium currency
// goes through the platform's purchase bridge, which this build does not have: a row only says
// so in the log. One popup at a time.
#pragma once

#include "view/gui/BaseCCBSlot.h"

class CNormalButton;
class CCustomButton;
class CShopPackDef;
class CVList;

class CPremiumShopSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "premiumShopSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/premiumShopSlot.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        const CShopPackDef* pack = nullptr;
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    void OnBuy(kengine::Object* sender = nullptr, unsigned int event = 0);

    const CShopPackDef* GetPack() const { return m_pack; }
    CCustomButton* GetBuyButton() const { return m_buy; }

private:
    const CShopPackDef* m_pack = nullptr;
    kengine::Node* m_name = nullptr;
    kengine::Node* m_price = nullptr;
    CCustomButton* m_buy = nullptr;
};

class CPremiumShopPopUp : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "premiumshop";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/popupPremium.ccbi";
    // The item the listed packs sell.
    static constexpr int kPremiumItem = 101;

    // Opens the popup on the current scene; null while one is open or when it cannot open.
    static CPremiumShopPopUp* AddPremiumShopPopUp();
    static bool IsOpen() { return ms_open != nullptr; }

    ~CPremiumShopPopUp() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Popup(); }
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    void OnClose(kengine::Object* sender = nullptr, unsigned int event = 0);

    CVList* GetList() const { return m_list; }
    CNormalButton* GetCloseButton() const { return m_close; }

private:
    static CPremiumShopPopUp* ms_open;
    bool m_initialised = false;
    kengine::Node* m_title = nullptr;
    kengine::Node* m_text = nullptr;
    CVList* m_list = nullptr;
    CNormalButton* m_close = nullptr;
};
