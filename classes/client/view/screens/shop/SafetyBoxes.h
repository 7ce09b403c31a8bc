// Safety boxes (shop category 10): a fixed list of items plus a number of distinct extras drawn
// from a pool when the box is opened. The shop row sells the box and shows what it holds; the
// locker row opens it. The popup lists the contents (information mode) or opens the box and
// reveals the fixed items, then the drawn extras, one row at a time (open mode).
#pragma once

#include "view/screens/shop/ShopSlots.h"

#include <map>
#include <string>

class CNormalButton;
class CSafetyBoxDef;
class CVList;

class CSafetyBoxSlot : public CShopPackSlot
{
public:
    static constexpr const char* kCCBClassName = "ofertasslot";
    static constexpr const char* kCCBFile = "common/resources/layout/shop/slots/shopOfertasSlot.ccbi";

    // The pack row's record (box, locker flag) under the box row's class.
    class TSBInitInfo : public CShopPackSlot::TSlotInitInfo
    {
    public:
        TSBInitInfo() : CShopPackSlot::TSlotInitInfo(kCCBClassName) {}
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    void InitFromPack() override;
    void CheckItemsVisibility();
    void OnBuy(kengine::Object* sender = nullptr, unsigned int event = 0) override;
    void OnBuyCB(CVexaLatentObject* latent);
    void OnUse(kengine::Object* sender = nullptr, unsigned int event = 0) override;
    void OnInfo(kengine::Object* sender = nullptr, unsigned int event = 0);

    const CSafetyBoxDef* GetBox() const { return m_box; }
    CCustomButton* GetInfoButton() const { return m_infoButton; }

private:
    const CSafetyBoxDef* m_box = nullptr;
    CCustomButton* m_infoButton = nullptr;
    kengine::Node* m_infoImage = nullptr;
};

class CSafetyBoxInfoPopupSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "ofertaspopupslot";
    static constexpr const char* kCCBFile = "common/resources/layout/shop/slots/shopOfertasPopupSlot.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        int itemId = 0;
        int amount = 0;
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    int GetItemId() const { return m_itemId; }

private:
    int m_itemId = 0;
    kengine::Node* m_description = nullptr;
    kengine::Node* m_number = nullptr;
    kengine::Node* m_icon = nullptr;
};

class CSafetyBoxInfoPopupTitleSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "ofertaspopupslottitulo";
    static constexpr const char* kCCBFile = "common/resources/layout/shop/slots/shopOfertasPopupSlotTitulo.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        std::string title;
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const std::string& GetTitle() const { return m_title; }

private:
    std::string m_title;
    kengine::Node* m_label = nullptr;
};

class CSafetyBoxInfoPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "ofertaspopup";
    static constexpr const char* kCCBFile = "common/resources/layout/shop/shopOfertasPopup.ccbi";

    class SSBIPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        const CSafetyBoxDef* box = nullptr;
        bool info = true;
    };

    // Taken and pushed on the current scene; null when it cannot open.
    static CSafetyBoxInfoPopup* Open(const CSafetyBoxDef* box, bool info);

    ~CSafetyBoxInfoPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Overlay(1); }
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void AddItemsForInfo();
    void AddItemsForOpen();
    void OnUseCB(CVexaLatentObject* latent);
    void AddItems();
    void AddCurrItem();
    void OnSlotAdded();
    void AddExtraItems();
    void AddCurrExtraItem();
    void OnExtraSlotAdded();
    void OnListDisplacement();
    void OnClose(kengine::Object* sender = nullptr, unsigned int event = 0);

    CNormalButton* GetButton() const { return m_button; }
    CVList* GetList() const { return m_list; }
    bool IsRevealDone() const { return m_revealDone; }
    const std::map<int, int>& GetDrawnExtras() const { return m_extras; }

private:
    // Plays the row's timeline, then the handler (at once when the row has no such timeline).
    void _Play(CBaseCCBSlot* row, const char* timeline, kengine::SEL_CallFunc then);
    void _Finish();
    // The hub's save indicator while the box opens.
    void _ShowSaving(bool shown);

    const CSafetyBoxDef* m_box = nullptr;
    bool m_info = true;
    bool m_initialised = false;
    bool m_locked = false;
    bool m_saving = false;
    bool m_revealDone = false;
    std::size_t m_next = 0;
    std::map<int, int> m_extras;
    std::map<int, int>::const_iterator m_extra;
    CBaseCCBSlot* m_lastExtra = nullptr;
    kengine::Node* m_name = nullptr;
    kengine::Node* m_description = nullptr;
    kengine::Node* m_icon = nullptr;
    CNormalButton* m_button = nullptr;
    CVList* m_list = nullptr;
};
