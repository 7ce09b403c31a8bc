// One popup layout with three uses: the shop list of the items of one category and subcategory,
// a text page of information, and the accelerator panel of a running city task (progress bar,
// time left, accelerator items and the price of finishing now, recomputed every game second).
// Its three openers share one result, so only one list popup is open at a time.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"
#include "view/gui/ItemSlot.h"

#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentObject.h"
#include "system/core/VexaTimeMgr.h"

#include "kengine/ControlButton.h"
#include "kengine/Label.h"
#include "kengine/Scale9Sprite.h"

#include <string>
#include <utility>
#include <vector>

class AdsMgr;
class CCustomButton;
class CCustomLabelTTF;
class CGameObjectDef;
class CShopPackDef;
class CVexaLatentObject;
class CPowerupSpark;
class CPremiumButton;
class CShadowLabel;
class CTaskData;
class CVList;

// A row of the list popup: an item or pack with a use button (an owned item in mode 0), a buy
// button in premium currency or coins, or, for a pack reserved for rewarded videos, a video
// button that grants the pack free once the video has been watched.
class CPopupItemSlot : public CBaseItemSlot
{
public:
    static constexpr const char* kCCBClassName = "popupItemSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/popupItemSlot.ccbi";

    enum EModeOfUse
    {
        eModeAccelerate = 0,
        eModeBuy = 1,
        eModeBuyAndUse = 2,
    };

    class TSlotInitInfo : public CBaseItemSlot::TSlotInitInfo
    {
    public:
        TSlotInitInfo() : CBaseItemSlot::TSlotInitInfo(kCCBClassName) {}
        int unused = 0;
        const CTaskData* task = nullptr;
        int price = 0;
        int count = 0;
        int modeOfUse = 0;
    };

    ~CPopupItemSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    void OnUseButtonCB(kengine::Object* sender = nullptr, unsigned int event = 0);
    bool OnBuyUse();
    void OnBuyUsePremiumButtonCB(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnBuyUseCoinButtonCB(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnAdButtonCB(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnAdRewarded(AdsMgr* ads);
    void OnBuyItemCB(CVexaLatentObject* latent);
    // Category 1 packs whose item has subcategory 1 (zone 2) or 5 (zone 4), while an ad is ready.
    bool CheckAdAllowed(const CShopPackDef* pack);

    const TSlotInitInfo& GetInfo() const { return m_info; }
    int GetAdZone() const { return m_adZone; }
    bool IsWaitingForReward() const { return m_waitingReward; }
    CCustomButton* GetUseButton() const { return m_useButton; }
    CCustomButton* GetPremiumButton() const { return m_premiumButton; }
    CCustomButton* GetCoinButton() const { return m_coinButton; }
    CCustomButton* GetVideoButton() const { return m_videoButton; }
    kengine::Node* GetPremiumNode() const { return m_premiumNode; }
    kengine::Node* GetCoinNode() const { return m_coinNode; }
    kengine::Node* GetVideoNode() const { return m_videoNode; }

private:
    int _ItemId() const;
    bool _IsAccelerator() const;

    TSlotInitInfo m_info;
    CCustomButton* m_useButton = nullptr;
    kengine::Node* m_premiumNode = nullptr;
    CCustomButton* m_premiumButton = nullptr;
    kengine::Node* m_premiumPrice = nullptr;
    kengine::Node* m_coinNode = nullptr;
    CCustomButton* m_coinButton = nullptr;
    kengine::Node* m_coinPrice = nullptr;
    kengine::Node* m_videoNode = nullptr;
    CCustomButton* m_videoButton = nullptr;
    int m_adZone = -1;
    bool m_waitingReward = false;
    static constexpr int kAdLink = 1;
};

class CListPopUp : public CBaseCCBLayer, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "shopPopUp";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/popupTienda.ccbi";
    // The task's progress text is cut to this many characters.
    static constexpr unsigned kProgressTextLength = 35;

    enum EMode
    {
        eModeAccelerators = 0,
        eModeInfo = 1,
        eModeShop = 2,
    };

    class TLPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int mode = eModeAccelerators;
        int modeOfUse = 0;
        std::string title;
        std::string text;
        const CTaskData* task = nullptr;
        int unused = 0;
        int category = -1;
        int subcategory = -1;
    };

    // Pending while a list popup is open: it succeeds once the popup has left the stack.
    static CVexaLatentResult ms_openLResult;

    static CVexaLatentResult* OpenAcceleratorsPopUp(const CTaskData* task);
    static CVexaLatentResult* OpenInfoPopUp(const std::string& title, const std::string& text);
    static CVexaLatentResult* OpenShopItemList(const std::string& title, int category, int subcategory,
                                               int modeOfUse);
    // False when there is no scene or no popup could be read.
    static bool OpenPopUp(const TLPInitInfo& info);

    // The price of finishing now for `timeLeft` seconds, given the accelerator packs' (seconds,
    // price) in the content's order: the reference pack is the last of the first ones whose
    // seconds do not exceed the time left (the first always counts); its price times the packs
    // needed, at least 1. A pack of no seconds counts once.
    static int CalcPremiumCost(const std::vector<std::pair<int, int>>& packs, float timeLeft);

    ~CListPopUp() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    void OnPopFinished() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    void Tick() override;

    void OnClose(kengine::Object* sender, unsigned int event);
    // Finish now: the task's rest paid with premium currency at the shown price; short of it, the
    // premium shop.
    void OnAccel(kengine::Object* sender, unsigned int event);
    void OnAcceleratedTask(const CTaskData* task);
    void EnableProgressMode(bool on);
    void UpdateProgressBar(float ratio, const std::string& text);
    void UpdatePremiumCost();
    void RefreshVisualData();

    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target,
                                                              const char* name) override;

    int GetMode() const { return m_mode; }
    int GetPremiumCost() const { return m_premiumCost; }
    const CTaskData* GetTask() const { return m_task; }
    CVList* GetList() const { return m_list; }
    CShadowLabel* GetInfoLabel() const { return m_infoLabel; }
    kengine::Scale9Sprite* GetProgressBar() const { return m_bar; }
    CPremiumButton* GetPremiumButton() const { return m_premium; }

private:
    // The openers' frame: the shared failed result while a list popup is pending; otherwise the
    // armed result, failed at once when the popup cannot open.
    static CVexaLatentResult* _OpenShared(const TLPInitInfo& info);
    void _InitShop(const TLPInitInfo& info);
    void _InitAccelerators(const TLPInitInfo& info);
    // All rows in one call (the list orders them by their sort keys).
    void _AddRows(std::vector<CPopupItemSlot::TSlotInitInfo>& rows);
    void _Register();
    void _Unregister();
    // The open result succeeds once this popup has gone, by a pop or any other road.
    void _Closed();

    CVList* m_list = nullptr;
    CShadowLabel* m_infoLabel = nullptr;
    const CTaskData* m_task = nullptr;
    int m_mode = eModeAccelerators;
    std::string m_progressText;
    kengine::ControlButton* m_close = nullptr;
    kengine::ControlButton* m_cancel = nullptr;
    CPremiumButton* m_premium = nullptr;
    kengine::Node* m_acceleratorsNode = nullptr;
    kengine::Node* m_accelerateNowNode = nullptr;
    kengine::LabelTTF* m_acceleratorsTitle = nullptr;
    kengine::LabelTTF* m_timeLabel = nullptr;
    kengine::Scale9Sprite* m_bar = nullptr;
    kengine::Scale9Sprite* m_barFx = nullptr;
    float m_fullBarWidth = 0;
    int m_premiumCost = 0;
    CPowerupSpark* m_spark = nullptr;
    int m_subcategory = -1;
    bool m_registered = false;
    bool m_bOpen = false;
};
