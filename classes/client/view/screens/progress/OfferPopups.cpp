/*
 * Opens two sale popups, fills them from the game settings and shop tables, and records their
 * showings as main-data properties. The static openers build an init record and hand it to
 * OpenLayer; Init then reads that record back, sets labels and buttons, and writes the properties
 * through a command. Accepting takes the popup down first and then opens a shop screen, while
 * closing only takes it down. For the starter offer, StarterBox is the gate: without a matching
 * pack its openers return null.
 */
#include "view/screens/progress/OfferPopups.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/MainData.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdMaindataProp.h"
#include "logic/commands/GameCmdOffers.h"
#include "system/GlobalConfig.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/screens/shop/PremiumShopPopUp.h"
#include "view/screens/shop/ShopLockerLayer.h"

#include <algorithm>
#include <climits>
#include <string>

namespace
{
// Remembers a showing; a missing command manager leaves the popup to show again next time.
void SetProp(const std::string& key, bool boolValue, bool isInt = false, int intValue = 0)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr)
        return;
    CGameCmdChangeMaindataProp::TInitInfo info;
    // Both values travel in the record and the kind says which one is meant, so an integer
    // property passes a dummy false for boolValue, as the expiration call in the starter popup's
    // Init does.
    info.kind = isInt ? CGameCmdChangeMaindataProp::eKindInt : CGameCmdChangeMaindataProp::eKindBool;
    info.key = key;
    info.boolValue = boolValue;
    info.intValue = intValue;
    commands->RunCommand<CGameCmdChangeMaindataProp>(info);
}

// Returns a copy, so a method can keep it while it works. Without a config the default-constructed
// settings apply, which spares callers a null check.
CGlobalConfig::SGameSettings Settings()
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    return config != nullptr ? config->GetGameSettings() : CGlobalConfig::SGameSettings();
}

// Does nothing when there is no opening scene, so button handlers can call it unconditionally.
void PopSelf(CBaseCCBLayer* layer)
{
    if (CGameScene* hub = CBaseCCBLayer::OpeningScene())
        hub->PopLayer(layer);
}
} // namespace

// --- Starter pack -----------------------------------------------------------------------------

const CShopPackDef* CStarterPackOfferPopup::StarterBox()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (content == nullptr)
        return nullptr;
    const int id = Settings().m_starterPackId;
    // The first match wins if several packs of the category share the id.
    for (const CShopPackDef* pack : content->GetShopPacksByCategory(10))
        if (pack->GetObjectId() == id)
            return pack;
    return nullptr;
}

// Looks for the box before a layer is built, so a missing table row ends in a warning and a null
// return, which callers must expect.
CStarterPackOfferPopup* CStarterPackOfferPopup::Open(bool first)
{
    if (StarterBox() == nullptr)
    {
        VexaLogger("WARN", "CStarterPackOfferPopup: no safety box carries the starter pack id; nothing to offer");
        return nullptr;
    }
    TNPInitInfo info;
    info.first = first;
    return OpenLayer<CStarterPackOfferPopup>(info);
}

// Runs the activation command before opening, and leaves the missing-box warning and null return
// to Open. The popup still opens when there is no command manager.
CStarterPackOfferPopup* CStarterPackOfferPopup::OpenReminder()
{
    // Without a box there is no price to remind of: the countdown waits with the popup.
    if (StarterBox() != nullptr)
        if (CGameCmdMgr* commands = CGameCmdMgr::GetInstance())
            commands->RunCommand<CGameCmdActivateStarterPackOffer>(CGameCommand::TInitInfoBase());
    return Open(false);
}

CStarterPackOfferPopup::~CStarterPackOfferPopup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CStarterPackOfferPopup::GetMemberTable() const
{
    // The entries pair names with pointers to members, not with one popup's objects, so a single
    // static table serves every instance.
    static const TMemberTable kMembers = {
        Member("tituloLbl", &CStarterPackOfferPopup::m_title),
        Member("textLbl", &CStarterPackOfferPopup::m_text),
        Member("antes", &CStarterPackOfferPopup::m_before),
        Member("antesnumero", &CStarterPackOfferPopup::m_beforePrice),
        Member("ahoraLbl", &CStarterPackOfferPopup::m_now),
        Member("ahoraNumLbl", &CStarterPackOfferPopup::m_nowPrice),
        Member("closeBtn", &CStarterPackOfferPopup::m_close),
        Member("btn", &CStarterPackOfferPopup::m_accept, eSub),
    };
    return &kMembers;
}

bool CStarterPackOfferPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Host scripts close it by its path ("<its class name>/closeBtn").
    setName(kCCBClassName);
    const auto* record = dynamic_cast<const TNPInitInfo*>(&info);
    // An init record of another type counts as a first showing, so a failed cast does not start
    // the reminder's expiry.
    const bool first = record == nullptr || record->first;
    const CGlobalConfig::SGameSettings settings = Settings();
    SetLocalizedText(m_title, "##IDS_POPUP_STARTER_TITTLE##");
    if (m_close != nullptr)
        InitComponent(m_close, CCustomButton::TCustomButtonInitInfo(
                                   this, "", static_cast<kengine::SEL_ControlHandler>(&CStarterPackOfferPopup::OnClose)));
    if (first)
    {
        SetLocalizedText(m_text, "##IDS_POPUP_STARTER_BODY##");
        // Written during Init, so the showing counts even if the player closes the popup at once.
        SetProp("starterPackPopupShown", true);
    }
    else
    {
        // The text takes the duration in hours: 172800 seconds is passed as 48.
        SetLocalizedText(m_text, "##IDS_POPUP_STARTER_BODY_REMINDER##",
                         {std::to_string(settings.m_starterPackOfferExpireSeconds / 3600)});
        SetProp("starterPackPopupShownTwice", true);
        // The sum is made in long long and capped because the property holds an int: 2147400000 +
        // 172800 is above INT_MAX, so 2147483647 would be stored instead of a wrapped negative
        // time.
        const long long expiry = static_cast<long long>(CDataServices::Now()) + settings.m_starterPackOfferExpireSeconds;
        SetProp("starterPackExpiration", false, true, static_cast<int>(std::min<long long>(expiry, INT_MAX)));
    }
    const CShopPackDef* box = StarterBox();
    SetLocalizedText(m_before, "##IDS_POPUP_STARTER_BEFORE##");
    // The old price comes from the pack, cut to a whole number, while the new price is a setting.
    // A null box gives an empty label instead of a crash.
    SetText(m_beforePrice, box != nullptr ? std::to_string(static_cast<int>(box->GetPrice())) : std::string());
    SetLocalizedText(m_now, "##IDS_POPUP_STARTER_NOW##");
    SetText(m_nowPrice, std::to_string(settings.m_starterPackOffer));
    if (m_accept != nullptr)
        InitComponent(m_accept,
                      CNormalButton::SBTInitInfo(CCustomButton::TCustomButtonInitInfo(
                          this, "##IDS_BT_ACCEPT##",
                          static_cast<kengine::SEL_ControlHandler>(&CStarterPackOfferPopup::OnAccept))));
    return IsInitialised();
}

void CStarterPackOfferPopup::OnAccept(kengine::Object*, unsigned int)
{
    // Pop first, then open the shop, so the shop does not go on top of a popup that is leaving.
    // The shop call uses only a static constant; keep it free of this object's fields, since the
    // pop may release the layer.
    PopSelf(this);
    CShopLockerLayer::Open(kShopSubTab);
}

void CStarterPackOfferPopup::OnClose(kengine::Object*, unsigned int)
{
    PopSelf(this);
}

// --- Non-buyers -------------------------------------------------------------------------------

bool CNonBuyersOfferPopup::PopupShouldBeShown(const CMainData* main)
{
    // Null main data means no popup. The session limit is inclusive: with a setting of 4, three
    // started sessions give false and four give true, provided neither property is set.
    return main != nullptr && main->GetGameStats().numSessionsStarted >= Settings().m_numSessionsForNonBuyerOfferPopup &&
           !main->GetPropBool("somePurchaseDone") && !main->GetPropBool("nonBuyersPopupShown");
}

CNonBuyersOfferPopup* CNonBuyersOfferPopup::Open()
{
    // The default record has markShown set, so opening through here notes the showing.
    // PopupShouldBeShown is not asked again; that is left to the caller.
    TNPInitInfo info;
    return OpenLayer<CNonBuyersOfferPopup>(info);
}

CNonBuyersOfferPopup::~CNonBuyersOfferPopup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CNonBuyersOfferPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tituloLbl", &CNonBuyersOfferPopup::m_title),
        Member("textLbl", &CNonBuyersOfferPopup::m_text),
        Member("closeBtn", &CNonBuyersOfferPopup::m_close),
        Member("btn", &CNonBuyersOfferPopup::m_accept, eSub),
    };
    return &kMembers;
}

bool CNonBuyersOfferPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Host scripts close it by its path ("<its class name>/closeBtn").
    setName(kCCBClassName);
    const auto* record = dynamic_cast<const TNPInitInfo*>(&info);
    SetLocalizedText(m_title, "##IDS_POPUP_NONBUYERS_TITLE##");
    SetLocalizedText(m_text, "##IDS_POPUP_NONBUYERS_BODY##");
    if (m_close != nullptr)
        InitComponent(m_close, CCustomButton::TCustomButtonInitInfo(
                                   this, "", static_cast<kengine::SEL_ControlHandler>(&CNonBuyersOfferPopup::OnClose)));
    if (m_accept != nullptr)
        InitComponent(m_accept,
                      CNormalButton::SBTInitInfo(CCustomButton::TCustomButtonInitInfo(
                          this, "##IDS_BT_ACCEPT##",
                          static_cast<kengine::SEL_ControlHandler>(&CNonBuyersOfferPopup::OnAccept))));
    // Reached only after the base Init has succeeded, so a popup that fails there does not use up
    // the offer. A record of another type is treated as markShown true.
    if (record == nullptr || record->markShown)
        SetProp("nonBuyersPopupShown", true);
    return IsInitialised();
}

void CNonBuyersOfferPopup::OnAccept(kengine::Object*, unsigned int)
{
    // Same order as in the starter popup: leave the scene, then open the premium shop through a
    // static call that needs nothing from this object.
    PopSelf(this);
    CPremiumShopPopUp::AddPremiumShopPopUp();
}

void CNonBuyersOfferPopup::OnClose(kengine::Object*, unsigned int)
{
    PopSelf(this);
}
