// The sponsor-code rows and popup, and the look page's customisation rows.
#include "view/screens/profile/ProfileTabs.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/FavoriteTeamData.h"
#include "data/GamePlayerData.h"
#include "data/SponsorHandler.h"
#include "logic/GameCmdMgr.h"
#include "logic/ProfileMgr.h"
#include "logic/commands/GameCmdProfile.h"
#include "system/GlobalConfig.h"
#include "system/MetricsGameEvents.h"
#include "system/MetricsMgr.h"
#include "system/SystemMgr.h"
#include "system/VexaNotificationsMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/ChangeNamePopup.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"
#include "view/screens/cards/OpenCardPackLayer.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/profile/FavTeamScreens.h"
#include "view/screens/profile/ShieldEditor.h"

#include "kengine/Sprite.h"

namespace
{
const CGlobalConfig::SGameSettings& Settings()
{
    // Static because a reference to it is returned: callers may keep using the settings after this
    // call, even when there is no config instance.
    static const CGlobalConfig::SGameSettings kDefaults;
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    return config != nullptr ? config->GetGameSettings() : kDefaults;
}

template <class L, class H> CCustomButton::TCustomButtonInitInfo ButtonOf(L* layer, const char* title, H handler)
{
    // The cast turns a handler of the layer's own class into the general control handler type, so
    // a method with the wrong parameters fails to compile here.
    return CCustomButton::TCustomButtonInitInfo(layer, title, static_cast<kengine::SEL_ControlHandler>(handler));
}

CGamePlayerData* Player()
{
    return CGamePlayerData::GetLocalPlayerData();
}

CHeaderCompMain* MainHeader()
{
    // Null when the current scene is not a city scene, so each caller has to check before it
    // touches the header.
    auto* city = dynamic_cast<CCityScene*>(CCityScene::GetCurrScene());
    return city != nullptr ? city->m_pHeader : nullptr;
}

void PopTop()
{
    // No layer is named here, so a popup that calls this to close itself counts on being the
    // topmost layer.
    if (CGameScene* scene = CBaseCCBLayer::OpeningScene())
        scene->PopLayer(static_cast<kengine::Layer*>(nullptr));
}

void OpenChangeItemShop()
{
    CListPopUp::OpenShopItemList(CSceneLayer::Localized("##IDS_PROFILE_SHIELD##"), 2, 3, 2);
}
} // namespace

// ---------------------------------------------------------------- CProfileInfoSlotSponsorCode

std::vector<const char*> CProfileInfoSlotSponsorCode::LabelNames() const
{
    // These names feed the member table, and Fill looks its labels up by the same strings. A label
    // added to Fill has to be added here as well.
    return {"codigoSponsorLbl", "Lbl", "codigoTituloLbl", "codigoNumLbl", "invitacionesRestTituloLbl",
            "invitacionesRestNumLbl"};
}

const CBaseCCBLayer::TMemberTable* CProfileInfoSlotSponsorCode::GetMemberTable() const
{
    // Built once, on the first call, and then shared by all rows of this class. The lambda uses
    // the first row only to reach LabelNames, so the list must not depend on the state of a single
    // row.
    static const TMemberTable kMembers = [this] {
        TMemberTable members;
        for (const char* name : LabelNames())
            members.push_back(Named(name));
        members.push_back(Member("btn_info", &CProfileInfoSlotSponsorCode::m_info, eSub));
        members.push_back(Member("shareBtn", &CProfileInfoSlotSponsorCode::m_share, eSub));
        return members;
    }();
    return &kMembers;
}

void CProfileInfoSlotSponsorCode::Fill(const CGamePlayerData& player)
{
    SetLocalizedText(Label("codigoSponsorLbl"), "##IDS_SCODE_TITLE##");
    SetLocalizedText(Label("Lbl"), "##IDS_SCODE_TEXT##");
    SetLocalizedText(Label("codigoTituloLbl"), "##IDS_SCODE_CODE##");
    SetLocalizedText(Label("invitacionesRestTituloLbl"), "##IDS_SCODE_INV##");
    const CSponsorHandler::SSponsorData& sponsor = player.GetSponsor().GetData();
    SetText(Label("codigoNumLbl"), sponsor.myCode);
    SetText(Label("invitacionesRestNumLbl"), std::to_string(profilescreens::InvitationsLeft(sponsor.invitations)));
    if (m_info != nullptr)
        InitComponent(m_info, ButtonOf(this, "", &CProfileInfoSlotSponsorCode::OnInfo));
    if (m_share != nullptr)
        InitComponent(m_share, ButtonOf(this, "##IDS_BT_SHARE##", &CProfileInfoSlotSponsorCode::OnShare));
}

void CProfileInfoSlotSponsorCode::OnInfo(kengine::Object*, unsigned int)
{
    const CGamePlayerData* player = Player();
    // Without a local player the popup still opens, with the level filled in and the reward text
    // left empty.
    const std::string rewards = player != nullptr ? player->GetSponsor().GetRewardLbl() : std::string();
    CListPopUp::OpenInfoPopUp(Localized("##IDS_SCODE_INFO_TITLE##"),
                              Localized("##IDS_SCODE_INFO_TEXT##", {std::to_string(Settings().m_sponsorLvl), rewards}));
}

void CProfileInfoSlotSponsorCode::OnShare(kengine::Object*, unsigned int)
{
    const CGamePlayerData* player = Player();
    const std::string code = player != nullptr ? player->GetSponsor().GetData().myCode : std::string();
    const std::string text = Localized("##IDS_SHARE_CODE_TEXT##", {code, Settings().m_domain_link});
    CSystemMgr* system = CSystemMgr::GetInstance();
    if (CVexaNotificationsMgr* share = system != nullptr ? system->GetNotificationsMgr() : nullptr)
        share->Share(text);
    if (CMetricsMgr* metrics = CMetricsMgr::GetInstance())
    {
        SGameMetricDataShareApp record("SPONSORCODE");
        metrics->Signal(record);
    }
    VexaLogger("INFO", "CProfileInfoSlotSponsorCode: code %s shared", code.c_str());
}

// ---------------------------------------------------------------- CProfileInfoSlotSponsored

std::vector<const char*> CProfileInfoSlotSponsored::LabelNames() const
{
    return {"codigoAmigoLbl", "Lbl", "sponsored1Lbl", "sponsored2Lbl"};
}

const CBaseCCBLayer::TMemberTable* CProfileInfoSlotSponsored::GetMemberTable() const
{
    static const TMemberTable kMembers = [this] {
        TMemberTable members;
        for (const char* name : LabelNames())
            members.push_back(Named(name));
        members.push_back(Member("btn_info", &CProfileInfoSlotSponsored::m_info, eSub));
        members.push_back(Member("addBtn", &CProfileInfoSlotSponsored::m_add, eSub));
        members.push_back(Member("nodeButton", &CProfileInfoSlotSponsored::m_buttonNode));
        members.push_back(Member("nodeSponsored", &CProfileInfoSlotSponsored::m_sponsoredNode));
        return members;
    }();
    return &kMembers;
}

void CProfileInfoSlotSponsored::Fill(const CGamePlayerData&)
{
    SetLocalizedText(Label("codigoAmigoLbl"), "##IDS_FCODE_TITLE##");
    SetLocalizedText(Label("Lbl"), "##IDS_FCODE_TEXT##");
    SetLocalizedText(Label("sponsored1Lbl"), "##IDS_FCODE_CODE##");
    if (m_info != nullptr)
        InitComponent(m_info, ButtonOf(this, "", &CProfileInfoSlotSponsored::OnInfo));
    if (m_add != nullptr)
        InitComponent(m_add, ButtonOf(this, "##IDS_BT_INTRODUCE##", &CProfileInfoSlotSponsored::OnAdd));
    UpdateCode();
}

void CProfileInfoSlotSponsored::UpdateCode()
{
    // Reads the local player instead of taking the one given to Fill, because OnSponsorCodeEntered
    // also calls this and has no player at hand.
    const CGamePlayerData* player = Player();
    const CSponsorHandler::SSponsorData empty;
    const CSponsorHandler::SSponsorData& sponsor = player != nullptr ? player->GetSponsor().GetData() : empty;
    // Another player's nick, shown as written.
    SetText(Label("sponsored2Lbl"), sponsor.sponsorNick);
    // The row is settled once a friend code is stored or the player has outgrown the offer. The
    // limit itself still counts as in time: with m_sponsorLvl at 10, a level 10 player without a
    // code can add one and a level 11 player cannot.
    m_done = !sponsor.friendCode.empty() || (player != nullptr && player->GetLevel() > Settings().m_sponsorLvl);
    // The add button and the sponsor details exclude each other, so all four are switched from the
    // same flag.
    Show(m_add, !m_done);
    Show(Label("sponsored1Lbl"), m_done);
    Show(Label("sponsored2Lbl"), m_done);
    Show(m_sponsoredNode, m_done);
    // Only the settled text is set here. The invitation to enter a code comes from Fill, which
    // writes it before calling this method, so a refilled row does not keep the settled text of an
    // earlier player.
    if (m_done)
        SetLocalizedText(Label("Lbl"), "##IDS_FCODE_ALT_TEXT##");
}

void CProfileInfoSlotSponsored::OnInfo(kengine::Object*, unsigned int)
{
    CListPopUp::OpenInfoPopUp(Localized("##IDS_FCODE_INFO_TITLE##"),
                              Localized("##IDS_FCODE_INFO_TEXT##", {std::to_string(Settings().m_sponsorLvl)}));
}

void CProfileInfoSlotSponsored::OnAdd(kengine::Object*, unsigned int)
{
    // OpenPopup may hand back a result that has already failed, for instance when another code
    // popup is pending. The callback treats that like a closed popup and does nothing.
    Await(CSponsorCodePopup::OpenPopup(), this, &CProfileInfoSlotSponsored::OnSponsorCodeEntered);
}

void CProfileInfoSlotSponsored::OnSponsorCodeEntered(CVexaLatentObject* result)
{
    // Closing the popup, ending it early and failing to open it all arrive here as a failure, and
    // none of them changes the row.
    if (!result->IsSucceeded())
        return;
    // Redrawn before the pack lookup, so the row is up to date even when the pack is missing and
    // the method returns early.
    UpdateCode();
    // The reward pack granted with the code, opened for the player to see.
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    COpenCardPackLayer::SOCPInitInfo open;
    // A missing content manager and an id without a pack definition both give null. The accepted
    // code still stands in that case; only the opening of the pack is skipped.
    open.pack = content != nullptr ? content->FindDefinition<CShopPackDef>(Settings().m_sponsorRewardPDef) : nullptr;
    if (open.pack == nullptr)
    {
        VexaLogger("WARN", "CProfileInfoSlotSponsored: reward pack %d is not in the design", Settings().m_sponsorRewardPDef);
        return;
    }
    COpenCardPackLayer::OpenLayer(open);
}

// ---------------------------------------------------------------- CSponsorCodePopup

CVexaLatentResult CSponsorCodePopup::m_sResult;

CVexaLatentResult* CSponsorCodePopup::OpenPopup()
{
    // There is a single static result for the whole class, so a second popup would share it with
    // the first. The new caller gets a failed result of its own and the open popup is not
    // disturbed.
    if (m_sResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    CGameScene* scene = OpeningScene();
    // The scene is looked up first, so that no layer is taken when there is nowhere to push it.
    CSponsorCodePopup* popup = scene != nullptr ? TakeLayer<CSponsorCodePopup>() : nullptr;
    if (popup == nullptr)
        return CVexaLatentResult::FailedResult(-1);
    m_sResult.Init();
    if (!popup->Init(CBaseCCBLayer::TCCBInitInfo()))
    {
        // The shared result was already started above. It is settled here so that it cannot stay
        // pending and make the check at the top turn down later calls.
        m_sResult.SetErrorCode(-1);
        m_sResult.SetStatus(eLatentFailed);
        return CVexaLatentResult::FailedResult(-1);
    }
    scene->PushLayer(popup);
    VexaLogger("INFO", "%s: opened on the hub", kCCBClassName);
    return &m_sResult;
}

CSponsorCodePopup::~CSponsorCodePopup()
{
    // A popup destroyed while still open settles its result this way. After an earlier End the
    // call returns at once, because the layer is no longer initialised.
    End();
}

void CSponsorCodePopup::End()
{
    if (!IsInitialised())
        return;
    // Covers a popup that goes away without an answer, such as when its scene ends. The waiting
    // row gets a failure instead of waiting forever, while a result that is already settled keeps
    // its outcome.
    if (m_sResult.IsPending())
    {
        m_sResult.SetErrorCode(-1);
        m_sResult.SetStatus(eLatentFailed);
    }
    CBaseCCBLayer::End();
}

const CBaseCCBLayer::TMemberTable* CSponsorCodePopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tituloLbl", &CSponsorCodePopup::m_title),
        Member("Lbl", &CSponsorCodePopup::m_text),
        Member("input01", &CSponsorCodePopup::m_input, eSub),
        Member("aceptarButton", &CSponsorCodePopup::m_accept, eSub),
        Member("closeButton", &CSponsorCodePopup::m_close, eSub),
    };
    return &kMembers;
}

bool CSponsorCodePopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    SetLocalizedText(m_title, "##IDS_SCPU_TITLE##");
    SetLocalizedText(m_text, "##IDS_SCPU_DESC##");
    if (m_input != nullptr)
    {
        CCCBTextInput::STIInitInfo input;
        input.maxLength = kMaxCodeLength;
        input.singleLine = true;
        input.capitalizeWords = true;
        input.password = false;
        input.charClass = 3;
        InitComponent(m_input, input);
    }
    if (m_accept != nullptr)
        InitComponent(m_accept, ButtonOf(this, "##IDS_ACCEPT_BTN##", &CSponsorCodePopup::OnAccept));
    if (m_close != nullptr)
        InitComponent(m_close, ButtonOf(this, "", &CSponsorCodePopup::OnClosed));
    return IsInitialised();
}

std::string CSponsorCodePopup::EnteredText() const
{
    // The validity check, the request and the log all read the code through here, so they see the
    // same normalised form. A missing input field counts as empty text.
    return CSponsorHandler::NormalizeCode(m_input != nullptr ? m_input->GetString() : std::string());
}

bool CSponsorCodePopup::IsValidEntry() const
{
    const std::string code = EnteredText();
    const CGamePlayerData* player = Player();
    // Turns down an empty entry and the player's own code. Without a player there is no own code
    // to compare with, so other entries pass here and OnAccept checks for the player itself.
    return !code.empty() && (player == nullptr || code != player->GetSponsor().GetData().myCode);
}

void CSponsorCodePopup::OnClosed(kengine::Object*, unsigned int)
{
    // Settled before the popup is popped, so that a following End finds nothing pending. The error
    // code goes in before the status, so it is already there once the result reads as failed.
    if (m_sResult.IsPending())
    {
        m_sResult.SetErrorCode(-1);
        m_sResult.SetStatus(eLatentFailed);
    }
    PopTop();
}

void CSponsorCodePopup::OnAccept(kengine::Object*, unsigned int)
{
    CGamePlayerData* player = Player();
    // Checked before the input is locked: the message popup shown here needs the player's touch to
    // be closed.
    if (!IsValidEntry() || player == nullptr)
    {
        ShowInvalidPopUp("##IDS_SCODE_INVALID_INPUT##");
        return;
    }
    // Input stays locked while the code is checked, which keeps the player from accepting twice or
    // closing the popup in between. OnSponsorFound has to release it.
    if (CGameScene* scene = OpeningScene())
        scene->LockInput();
    Await(player->GetSponsor().CheckSponsor(EnteredText()), this, &CSponsorCodePopup::OnSponsorFound);
}

void CSponsorCodePopup::OnSponsorFound(CVexaLatentObject* result)
{
    // Unlocked before the outcome is looked at, because the failure branch returns early and opens
    // a message that must be touchable.
    if (CGameScene* scene = OpeningScene())
        scene->UnlockInput();
    if (!result->IsSucceeded())
    {
        // The shared result is left pending on purpose of the retry: the code popup stays open
        // below the message, and the row hears nothing until a code is accepted or the popup
        // closes.
        ShowInvalidPopUp("##IDS_SCODE_INVALID_CODE##");
        return;
    }
    VexaLogger("INFO", "CSponsorCodePopup: code %s accepted", EnteredText().c_str());
    // Popped before success is reported. The row waiting for the result answers by opening the
    // card pack layer, and popping the top layer after that could remove the pack instead.
    PopTop();
    m_sResult.SetStatus(eLatentSucceeded);
}

void CSponsorCodePopup::ShowInvalidPopUp(const char* text)
{
    // The refused text is cleared, so the player starts the next try with an empty field.
    if (m_input != nullptr)
        m_input->SetString("");
    CBasicPopup::TBPInitInfo popup;
    popup.title = Localized("##IDS_WTT_INFO##");
    popup.text = Localized(text);
    popup.buttonText = Localized("##IDS_BT_ACCEPT##");
    CBasicPopup::AddPopUp(popup);
}

// ---------------------------------------------------------------- CTeamCustomizeSlot

CTeamCustomizeSlot::~CTeamCustomizeSlot()
{
    // Ends the row while it is still a complete CTeamCustomizeSlot: once the base destructor runs,
    // a call to End no longer reaches this class's version, which drops the pattern and frees the
    // header.
    End();
}

const CBaseCCBLayer::TMemberTable* CTeamCustomizeSlot::GetMemberTable() const
{
    // The last two entries are marked optional and have no field bound to them; the others each
    // fill a member of the row.
    static const TMemberTable kMembers = {
        Member("titleequipacion", &CTeamCustomizeSlot::m_title),
        Member("nombreEquipo", &CTeamCustomizeSlot::m_teamName),
        Member("nombreEquipo_lbl", &CTeamCustomizeSlot::m_nameCaption),
        Member("escudo", &CTeamCustomizeSlot::m_shieldCaption),
        Member("equipacion", &CTeamCustomizeSlot::m_shirtCaption),
        Member("btn_cnombre", &CTeamCustomizeSlot::m_nameBtn, eSub),
        Member("escudoBtn", &CTeamCustomizeSlot::m_shieldBtn, eSub),
        Member("camisetaBtn", &CTeamCustomizeSlot::m_shirtBtn, eSub),
        Member("button", &CTeamCustomizeSlot::m_applyBtn, eSub),
        Member("price", &CTeamCustomizeSlot::m_price),
        Member("main_lbl", &CTeamCustomizeSlot::m_applyCaption),
        Member("quantity", &CTeamCustomizeSlot::m_quantity),
        Member("iconShield", &CTeamCustomizeSlot::m_iconShield),
        Member("camisetaBase", &CTeamCustomizeSlot::m_shirtBase),
        Member("camisetaMotivo", &CTeamCustomizeSlot::m_shirtPattern),
        Named("input", TMember::eOptional),
        Named("iconEquipo", TMember::eOptional),
    };
    return &kMembers;
}

bool CTeamCustomizeSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    SetLocalizedText(m_title, "##IDS_PROFILE_LOOK_HEADER##");
    SetLocalizedText(m_nameCaption, "##IDS_PROFILE_NAME##");
    SetLocalizedText(m_shieldCaption, "##IDS_PROFILE_SHIELD##");
    SetLocalizedText(m_shirtCaption, "##IDS_PROFILE_CLOTHES##");
    // A fixed text. OnApply asks for one change item, so this number and the check there have to
    // be changed together.
    SetText(m_price, "1");
    SetLocalizedText(m_applyCaption, "##IDS_BT_APPLY##");
    if (m_nameBtn != nullptr)
        InitComponent(m_nameBtn, ButtonOf(this, "##IDS_BT_EDIT##", &CTeamCustomizeSlot::OnChangeName));
    if (m_shieldBtn != nullptr)
        InitComponent(m_shieldBtn, ButtonOf(this, "", &CTeamCustomizeSlot::OnEditShield));
    if (m_shirtBtn != nullptr)
        InitComponent(m_shirtBtn, ButtonOf(this, "", &CTeamCustomizeSlot::OnEditShirt));
    if (m_applyBtn != nullptr)
        InitComponent(m_applyBtn, ButtonOf(this, "", &CTeamCustomizeSlot::OnApply));
    // The row starts with nothing to apply. The look is then drawn with the Fill methods and not
    // the Refresh ones, which would mark it as edited at once.
    UpdateChangeState(false);
    const CGamePlayerData* player = Player();
    const Profile::TProfileInfo none;
    const Profile::TProfileInfo& profile = player != nullptr ? player->GetProfile() : none;
    FillShield(profile.shieldItems);
    FillShirt(profile.shirt);
    Listen(CGamePlayerData::ms_PlayerEvent.playerChanged, this, &CTeamCustomizeSlot::OnModifiyPlayerData);
    // The header exists only in a city scene. Elsewhere the row works without the warning about
    // pending changes.
    if (CHeaderCompMain* header = MainHeader())
        Listen(header->m_events.homePressed, this, &CTeamCustomizeSlot::OnHomeButton);
    // The event reports later changes only, so the first name and item count are filled in by
    // hand. A null player leaves both labels as they are.
    OnModifiyPlayerData(player);
    // Named for the host's scripts: the rows share the list.
    setName("teamCustomizeRow");
    return IsInitialised();
}

void CTeamCustomizeSlot::End()
{
    if (!IsInitialised())
        return;
    // The pattern hangs under a node of the layout, so it is taken off here or a reused row would
    // show the old one below its new shirt.
    if (m_pattern != nullptr && m_pattern->getParent() != nullptr)
        m_pattern->removeFromParentAndCleanup(true);
    m_pattern = nullptr;
    // Nothing pending survives the row: the header goes home directly again.
    if (m_changed)
        if (CHeaderCompMain* header = MainHeader())
            header->EnablePopToRoot(true);
    m_changed = false;
    CBaseCCBSlot::End();
}

void CTeamCustomizeSlot::FillShield(const std::vector<Profile::TProfileItem>& items)
{
    // Stored before the icon check, because OnApply sends this list even when there is no icon
    // node to draw it in.
    m_shield = items;
    if (m_iconShield == nullptr)
        return;
    // Without this each edit would stack another shield on top of the earlier ones.
    m_iconShield->removeAllChildrenWithCleanup(true);
    kengine::Node* shield = CProfileMgr::CreateNode(items);
    const kengine::Size size = m_iconShield->getContentSize();
    // The middle of the icon node: one of 120 by 100 puts the shield at (60, 50).
    shield->setPosition(kengine::Point(size.width / 2.0f, size.height / 2.0f));
    m_iconShield->addChild(shield);
}

void CTeamCustomizeSlot::RefreshShield(const std::vector<Profile::TProfileItem>& items)
{
    FillShield(items);
    // What sets this apart from FillShield: the edit becomes pending, so apply is enabled and the
    // header stops going home directly.
    UpdateChangeState(true);
}

void CTeamCustomizeSlot::FillShirt(const Profile::TProfileItem& item)
{
    m_shirt = item;
    SetColour(m_shirtBase, item.firstColor);
    // The old pattern goes before the new one is looked up, so a shirt without a pattern ends up
    // showing just its base colour.
    if (m_pattern != nullptr && m_pattern->getParent() != nullptr)
        m_pattern->removeFromParentAndCleanup(true);
    m_pattern = nullptr;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CProfileItemDef* def = content != nullptr ? content->FindDefinition<CProfileItemDef>(item.itemId) : nullptr;
    // An unknown item, an item without a graphic and a layout without the pattern node all end
    // here. m_shirt is already set, so the choice can still be applied.
    if (def == nullptr || def->GetGraphicDetail().empty() || m_shirtPattern == nullptr)
        return;
    m_pattern = kengine::Sprite::createWithSpriteFrameName(def->GetGraphicDetail().c_str());
    if (m_pattern == nullptr)
        return;
    // The pattern takes the second colour and the base took the first, so the two can be tinted
    // apart.
    m_pattern->setColor(item.secondColor);
    m_shirtPattern->addChild(m_pattern);
}

void CTeamCustomizeSlot::RefreshShirt(const Profile::TProfileItem& item)
{
    FillShirt(item);
    UpdateChangeState(true);
}

void CTeamCustomizeSlot::UpdateChangeState(bool changed)
{
    // The flag, the apply button and the header's way home have to agree, so edits and their
    // outcome all go through this method. The header gets the opposite value: pending changes
    // switch its direct return off.
    m_changed = changed;
    if (m_applyBtn != nullptr)
        m_applyBtn->setEnabled(changed);
    if (CHeaderCompMain* header = MainHeader())
        header->EnablePopToRoot(!changed);
}

void CTeamCustomizeSlot::OnModifiyPlayerData(const CGamePlayerData* player)
{
    if (player == nullptr)
        return;
    // Only the item count and the name follow the player's data. The shield and shirt are left
    // alone, since a change that arrives while the player is editing would otherwise wipe the
    // pending look.
    SetText(m_quantity, Localized("##IDS_REQ_HAVE##") + ": " + std::to_string(player->GetItemAmount(profilescreens::kChangeItem)));
    // The club's name as the player wrote it.
    SetText(m_teamName, player->GetProfile().teamName);
}

void CTeamCustomizeSlot::OnChangeName(kengine::Object*, unsigned int)
{
    OpenLayer<CChangeNamePopup>(CBaseCCBLayer::TCCBInitInfo());
}

void CTeamCustomizeSlot::OnEditShield(kengine::Object*, unsigned int)
{
    CGenericTabsLayer::SProfileKitInfo kit;
    kit.kind = 0;
    // The editor gets a bare pointer to this row, so the row has to outlive the editor's use of
    // it.
    kit.customizeSlot = this;
    kit.startOnShirt = false;
    OpenLayer<CGenericTabsLayer>(kit);
    // The tutorial of the page that opens comes first and the other page's second; OnEditShirt
    // passes them the other way round.
    profilescreens::StartEditorTutorial(profilescreens::kShieldTutorial, profilescreens::kShirtTutorial);
}

void CTeamCustomizeSlot::OnEditShirt(kengine::Object*, unsigned int)
{
    CGenericTabsLayer::SProfileKitInfo kit;
    kit.kind = 0;
    kit.customizeSlot = this;
    kit.startOnShirt = true;
    OpenLayer<CGenericTabsLayer>(kit);
    profilescreens::StartEditorTutorial(profilescreens::kShirtTutorial, profilescreens::kShieldTutorial);
}

void CTeamCustomizeSlot::OnApply(kengine::Object*, unsigned int)
{
    CGamePlayerData* player = Player();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (player == nullptr || commands == nullptr)
        return;
    // Checked before any command is built. With no item the shop opens instead, and the edits stay
    // pending so the player can buy one and press apply again.
    if (player->GetItemAmount(profilescreens::kChangeItem) < 1)
    {
        OpenChangeItemShop();
        return;
    }
    CGameCmdChangePlayerProfile::TInitInfo command;
    command.saveMode = CGameCommand::eSaveNone;
    command.lockInput = true;
    // Starts from the profile as it is now and replaces just the shield and the shirt. A name
    // changed while the row was open is therefore kept and not overwritten with an older one.
    command.profile = player->GetProfile();
    command.profile.shieldItems = m_shield;
    command.profile.shirt = m_shirt;
    command.payItemId = profilescreens::kChangeItem;
    command.questValue = 1;
    Await(commands->RunCommand<CGameCmdChangePlayerProfile>(command), this, &CTeamCustomizeSlot::OnProfileChangedCB);
}

void CTeamCustomizeSlot::OnProfileChangedCB(CVexaLatentObject* result)
{
    if (!result->IsSucceeded())
    {
        // The edits stay pending, apply enabled, for another try.
        VexaLogger("WARN", "CTeamCustomizeSlot: the look was not applied (%d)", result->GetErrorCode());
        UpdateChangeState(true);
        return;
    }
    VexaLogger("INFO", "CTeamCustomizeSlot: look applied");
    UpdateChangeState(false);
}

void CTeamCustomizeSlot::OnHomeButton(kengine::Node*)
{
    // With nothing pending the header is allowed to go home by itself, so there is nothing to ask.
    if (!m_changed)
        return;
    CConfirmationPopup::TBPInitInfo popup;
    popup.title = Localized("##IDS_WARNING_CHANGES_HEADER##");
    popup.text = Localized("##IDS_WARNING_CHANGES_BODY##");
    // The accept button means going back to the edits, and the cancel button means leaving without
    // them. OnCancelChangesConfirm depends on this pairing.
    popup.acceptText = Localized("##IDS_BT_BACK##");
    popup.cancelText = Localized("##IDS_WARNING_CHANGES_BUTTON##");
    Await(CConfirmationPopup::AddPopUp(popup), this, &CTeamCustomizeSlot::OnCancelChangesConfirm);
}

void CTeamCustomizeSlot::OnCancelChangesConfirm(CVexaLatentObject* result)
{
    auto* answer = dynamic_cast<TVexaLatentResult<bool>*>(result);
    // True is the accept button, so the player stays. A failed popup or a result of another type
    // also keeps the row as it is: the edits are given up only on a clear false.
    if (answer == nullptr || !result->IsSucceeded() || answer->GetResult())
        return;
    // The pending state is dropped before going home, which switches the header's direct return on
    // again and keeps OnHomeButton from asking a second time.
    UpdateChangeState(false);
    if (CHeaderCompMain* header = MainHeader())
        header->GoHome();
}

// ---------------------------------------------------------------- CFavTeamCustomizeSlot

CFavTeamCustomizeSlot::~CFavTeamCustomizeSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CFavTeamCustomizeSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("equipoFavTitLbl", &CFavTeamCustomizeSlot::m_caption),
        Member("equipoFavLbl", &CFavTeamCustomizeSlot::m_name),
        Member("nodeEscudoFav", &CFavTeamCustomizeSlot::m_shield),
        Member("btn_favTeam", &CFavTeamCustomizeSlot::m_change, eSub),
    };
    return &kMembers;
}

bool CFavTeamCustomizeSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    SetLocalizedText(m_caption, "##IDS_FAVTEAM_TITLE##");
    UpdateFavTeam();
    if (m_change != nullptr)
        InitComponent(m_change, ButtonOf(this, "##IDS_FAVTEAM_CHANGE##", &CFavTeamCustomizeSlot::OnChangeFavTeam));
    Listen(CGamePlayerData::ms_PlayerEvent.playerChanged, this, &CFavTeamCustomizeSlot::OnModifiyPlayerData);
    setName("favTeamCustomizeRow");
    return IsInitialised();
}

void CFavTeamCustomizeSlot::UpdateFavTeam()
{
    const CGamePlayerData* player = Player();
    const CFavoriteTeamData* team = player != nullptr ? player->GetFavTeam() : nullptr;
    // Emptied before the team is looked at, so a player without team data does not keep the shield
    // of the earlier team.
    if (m_shield != nullptr)
        m_shield->removeAllChildrenWithCleanup(true);
    if (team == nullptr)
    {
        // Without team data the row falls back to the stored name, and to a dash when that is
        // empty or there is no player. No shield is drawn in these cases.
        SetText(m_name, player != nullptr && !player->GetFavTeamName().empty() ? player->GetFavTeamName() : "-");
        return;
    }
    // A team's name as its creator wrote it.
    SetText(m_name, team->GetProfile().teamName);
    if (m_shield != nullptr)
        m_shield->addChild(CProfileMgr::CreateNode(team->GetProfile().shieldItems));
}

void CFavTeamCustomizeSlot::OnModifiyPlayerData(const CGamePlayerData*)
{
    // Runs on each player change, whatever it was about. The event's player is ignored, as
    // UpdateFavTeam fetches the local one and rebuilds the name and shield from it.
    UpdateFavTeam();
}

void CFavTeamCustomizeSlot::OnChangeFavTeam(kengine::Object*, unsigned int)
{
    CFavTeamListLayer::Open(false);
}
