// The opportunity popup ("videoAdsPopup"): one item offered, free for a rewarded video or for
// premium currency (a power-up before a match, tickets, a task speed-up, keys, or the healing of
// an injured card). Callers wait on the class's one shared result: 0 when nothing was taken, the
// pack's "objectId" (1 for a heal) once the purchase or the video's reward went through.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaLatentResult.h"

#include <string>

class AdsMgr;
class CCardData;
class CCustomBMFontLabel;
class CCustomButton;
class CShadowLabel;
class CShopPackDef;

class COpportunityPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "videoAdsPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/videoAdsPopup.ccbi";

    class TOPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        bool heal = false;
        const CShopPackDef* pack = nullptr;
        // 0 or less: the pack's own price and quantity apply.
        int price = 0;
        int quantity = 0;
        // Heal mode's texts and icon sprite.
        std::string title;
        std::string text;
        std::string icon;
        CCardData* card = nullptr;
        int adZone = 0;
        // The draw said no video is offered this time (the price alone remains).
        bool noVideo = false;
    };

    // The heal sprite of the offer, and its scale.
    static constexpr const char* kHealIcon = "GrpEsp_injuredevent@2x.png";
    static constexpr float kHealIconScale = 2.5f;
    // The normal key and the shop category of its pack.
    static constexpr int kKeyItem = 127;
    static constexpr int kKeyPackCategory = 1;
    // The speed-up packs' shop category; the seconds left a speed-up may be offered for.
    static constexpr int kAcceleratorCategory = 3;
    static constexpr int kMinAccSeconds = 60;
    static constexpr int kMaxAccSeconds = 36000;

    // Opens the popup on the current scene and returns the shared result; while it is pending,
    // the shared failed result (-1) and nothing opens.
    static TVexaLatentResult<int>* OpenPopup(const TOPInitInfo& info);
    // Whether the key offer may be made now: no normal key owned, a draw 0-100 not above
    // "probOppKey", then one occasion counted for the keys' ad zone and its video available.
    static bool CanLaunchKeyOpp();
    // The first key pack (category 1, item 127) that allows a video, offered in the keys' zone;
    // null when the tables have none.
    static TVexaLatentResult<int>* LaunchKeyOppPopUp();
    // The speed-up offer for a task of that many seconds left (60 to 36000, a draw not above
    // "probOppAccelerator", the first category-3 pack that fits); null when nothing is offered.
    static TVexaLatentResult<int>* LaunchAccOppPopUp(int secondsLeft);
    // The heal offer for an injured card: its price is the card's heal cost for the days of
    // injury left times the heal "offer" factor; the video only when a draw allows it.
    static TVexaLatentResult<int>* LaunchHealOppPopUp(CCardData* card);
    // The offer LaunchHealOppPopUp builds for the card (no random draw: a video is offered).
    static TOPInitInfo HealOffer(CCardData* card);
    // The heal video's chance: adProb(category) + "dayRestAdProb" x (1 - days left).
    static int HealVideoChance(int category, int daysLeft);
    // The zone's description text id ("" for a zone without one).
    static const char* GetDescId(int zone);
    static TVexaLatentResult<int>& SharedResult() { return ms_result; }

    ~COpportunityPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Popup(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    void OnPopFinished() override;

    // 1 in heal mode, else the pack's "objectId".
    int GetResult() const;
    void OnBuyUseAdButtonCB(kengine::Object* sender, unsigned int event);
    void OnBuyUsePremiumButtonCB(kengine::Object* sender, unsigned int event);
    void OnCancelButtonCB(kengine::Object* sender, unsigned int event);
    void OnAdRewarded(AdsMgr* ads);
    bool OnBuyUse(bool free);
    bool OnBuyUseItem(bool free);
    bool OnBuyUseHeal(bool free);
    void OnBuyItemCB(CVexaLatentObject* result);

    bool IsVideoAvailable() const { return m_video; }
    bool IsGranted() const { return m_granted; }
    bool IsWaitingReward() const { return m_waitingReward; }
    int GetPrice() const { return m_price; }
    int GetQuantity() const { return m_quantity; }
    CCustomButton* GetVideoButton() const { return m_videoBtn; }
    CCustomButton* GetPremiumButton() const { return m_premiumBtn; }
    CCustomButton* GetCloseButton() const { return m_closeBtn; }
    CShadowLabel* GetTextLabel() const { return m_text; }
    CShadowLabel* GetPriceLabel() const { return m_priceLbl; }

private:
    static constexpr int kRewardGroup = 1;
    static TVexaLatentResult<int> ms_result;

    bool m_heal = false;
    int m_adZone = 0;
    const CShopPackDef* m_pack = nullptr;
    int m_price = 0;
    int m_quantity = 0;
    CCardData* m_card = nullptr;
    bool m_granted = false;
    bool m_waitingReward = false;
    bool m_video = false;
    // A purchase's command is running: the buttons wait for its answer.
    bool m_buying = false;

    CCustomBMFontLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    CShadowLabel* m_prize1 = nullptr;
    CShadowLabel* m_prize2 = nullptr;
    CShadowLabel* m_videoLbl = nullptr;
    CShadowLabel* m_priceLbl = nullptr;
    CCustomButton* m_closeBtn = nullptr;
    CCustomButton* m_videoBtn = nullptr;
    CCustomButton* m_premiumBtn = nullptr;
    kengine::Node* m_icon = nullptr;
};
