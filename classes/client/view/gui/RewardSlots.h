// List rows of rewards and texts. A reward row shows the item's reward icon and one line: an
// optional "x", the grouped amount and the item's name (CRewardSlot, "rewardSlot"; and
// CCollectRewardSlot, "cobrarGenerico", which can also play its collect animation). The text
// row (CTextSlot, "TextSlot") shows one line of a text; AddText makes one row per line.
#pragma once

#include "view/gui/BaseCCBSlot.h"

#include "system/core/VexaLatentObject.h"

#include <string>

class CGenericScrollList;
class CItemDef;
class CShadowLabel;

class CCollectRewardSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "cobrarGenerico";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/slots/cobrarGenerico.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo(int amount, int itemId) : TSlotInitInfoBase(kCCBClassName), amount(amount), itemId(itemId) {}
        int amount = 0;
        int itemId = 0;
    };

    ~CCollectRewardSlot() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    // A collect still running fails with -1: the row has been given back.
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    // Plays the "cobrar" timeline; the result succeeds when it ends. While one runs, the shared
    // failed result (-1), and the running one goes on.
    CVexaLatentResult* Collect();
    void OnAnimationFinished();

    CShadowLabel* GetText() const { return m_text; }
    kengine::Node* GetIconContainer() const { return m_iconContainer; }

private:
    CShadowLabel* m_text = nullptr;
    kengine::Node* m_iconContainer = nullptr;
    CVexaLatentResult m_collectResult;
};

class CRewardSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "rewardSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/rewardSlot.ccbi";
    // The line is cut to this length before a detail is added.
    static constexpr unsigned kDetailLineLength = 25;

    class TRSInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TRSInitInfo(int amount, int itemId) : TSlotInitInfoBase(kCCBClassName), amount(amount), itemId(itemId) {}
        int amount = 0;
        int itemId = 0;
        // Empty: the item's name.
        std::string text;
        // Empty: none.
        std::string detail;
    };

    ~CRewardSlot() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    CShadowLabel* GetText() const { return m_text; }
    kengine::Node* GetIconContainer() const { return m_iconContainer; }

private:
    CShadowLabel* m_text = nullptr;
    kengine::Node* m_iconContainer = nullptr;
};

class CTextSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "TextSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/scrolltextSlot.ccbi";

    class STSInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        explicit STSInitInfo(const std::string& text) : TSlotInitInfoBase(kCCBClassName), text(text) {}
        std::string text;
    };

    // One row per line of the text, in order (a line break at the very end adds none).
    static void AddText(const std::string& text, CGenericScrollList* list);

    ~CTextSlot() override;

    // Silent when tapped.
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    CShadowLabel* GetText() const { return m_text; }

private:
    CShadowLabel* m_text = nullptr;
};

// The reward line up to the name: "x" (not for category 11 nor subcategory 0), the amount with
// grouped thousands, a space. The item may be null.
std::string RewardAmountText(const CItemDef* item, int amount);
