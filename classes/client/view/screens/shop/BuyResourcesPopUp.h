// The buy-resources popup ("faltarecursospopup"): the items a start lacks, each with the amount
// missing, bought at once for premium currency at the items' "pPrice". One popup at a time: the
// caller waits on the shared result, which succeeds with true once the items were bought and the
// popup has gone, and with false when it was closed without buying.
#pragma once

#include "view/gui/BaseCCBSlot.h"

#include "logic/commands/GameCmdModifyPlayer.h"
#include "system/core/VexaLatentResult.h"

#include <cstdint>
#include <map>

class CCustomButton;
class CGenericScrollList;
class CPremiumButton;
class CRequisitesList;
class CShadowLabel;
class CVexaLatentObject;

class CBuyResourceSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "faltarecursosslot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/faltaRecursosSlot.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        TSlotInitInfo(int itemId, int amount) : TSlotInitInfoBase(kCCBClassName), itemId(itemId), amount(amount) {}
        int itemId = -1;
        int amount = 0;
    };

    ~CBuyResourceSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    int GetItemId() const { return m_itemId; }
    int GetAmount() const { return m_amount; }

private:
    int m_itemId = -1;
    int m_amount = 0;
    kengine::Node* m_icon = nullptr;
    CShadowLabel* m_name = nullptr;
    CShadowLabel* m_number = nullptr;
};

class CBuyResourcesPopUp : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "faltarecursospopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/faltaRecursosPopup.ccbi";
    static constexpr int kPremiumItem = 101;
    // The metric item type and label of the purchase.
    static constexpr int kMetricItemType = 0;
    static constexpr const char* kMetricLabel = "BUY";

    class TSlotInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TSlotInitInfo() = default;
        explicit TSlotInitInfo(const CRequisitesList* list) : list(list) {}
        const CRequisitesList* list = nullptr;
        // Used when there is no list (tests, callers holding only the missing items).
        std::map<int, int> missing;
    };

    // Succeeds once the popup has gone: true when the items were bought, false when closed.
    static TVexaLatentResult<bool> ms_lResult;
    // The shared failed result (-1) while a popup is pending or when none can open.
    static TVexaLatentResult<bool>* ShowPopup(const CRequisitesList* list);
    static TVexaLatentResult<bool>* ShowPopup(const TSlotInitInfo& info);

    // Whole premium units for the items at their "pPrice", counted in hundredths and rounded up;
    // -1 when an item has no price (it is not for sale) or the sum does not fit.
    static int PremiumCost(const std::map<int, int>& missing);

    ~CBuyResourcesPopUp() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void OnPopFinished() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Popup(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void FillItems(const std::map<int, int>& missing);
    void OnBuy(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnPlayerModified(CVexaLatentObject* result);
    void OnClose(kengine::Object* sender = nullptr, unsigned int event = 0);
    void _OnOpened() { m_open = true; }

    int GetPrice() const { return m_price; }
    bool IsBought() const { return m_bought; }
    bool IsBuying() const { return m_buying; }
    const CGameCmdModifyPlayer::TInitInfo& GetPayload() const { return m_payload; }
    CGenericScrollList* GetList() const { return m_list; }
    CPremiumButton* GetBuyButton() const { return m_buy; }
    CCustomButton* GetCloseButton() const { return m_close; }

private:
    void _Answer();
    void _Pop();

    CGameCmdModifyPlayer::TInitInfo m_payload;
    int m_price = 0;
    bool m_bought = false;
    bool m_buying = false;
    bool m_open = false;

    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_text1 = nullptr;
    CShadowLabel* m_text2 = nullptr;
    CGenericScrollList* m_list = nullptr;
    CPremiumButton* m_buy = nullptr;
    CCustomButton* m_close = nullptr;
};
