// The opportunity popup: an offer of a shop pack (or a heal) paid by watching a rewarded video.
// Only its opener is here: the popup's screen comes with the shop screens, and the device's ad
// bridge never has a video to show on this build, so every opening is refused at once with the
// shared failed result and nothing opens. The launchers build their offer as the popup would show
// it, so the refusal is the only part missing.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaLatentResult.h"

#include <string>

class CCardData;
class CShopPackDef;

class COpportunityPopup
{
public:
    class TOPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        bool heal = false;
        const CShopPackDef* pack = nullptr;
        // 0: the pack's own price and quantity apply.
        int price = 0;
        int quantity = 0;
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

    // The popup's result (non-zero when the offer was taken), or the shared failed result (-1)
    // when nothing opens.
    static TVexaLatentResult<int>* OpenPopup(const TOPInitInfo& info);
    // The heal offer for an injured card: its price is the card's heal cost for the days of
    // injury left times the heal "offer" factor. Never null: the shared failed result when
    // nothing opens.
    static TVexaLatentResult<int>* LaunchHealOppPopUp(CCardData* card);
    // The offer of an accelerator for a task of that many seconds, before a normal start. Never
    // null: the shared failed result when nothing opens (the start then goes on at once).
    static TVexaLatentResult<int>* LaunchAccOppPopUp(int duration);
    // Whether the key offer may be made now: no normal key owned, a draw 0-100 not above
    // "probOppKey", then one occasion counted for the keys' ad zone and its video available.
    static bool CanLaunchKeyOpp();
    // The first key pack (category 1, item 127) that allows a video, offered in the keys' zone;
    // null when the tables have none.
    static TVexaLatentResult<int>* LaunchKeyOppPopUp();
    // The offer LaunchHealOppPopUp builds for the card (no random draw: a video is offered).
    static TOPInitInfo HealOffer(CCardData* card);
};
