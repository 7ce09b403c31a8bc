/*
 * Runs the form that founds an association: a name, a motto and a badge are gathered, the coin
 * price is checked, and a command is sent. Init fills the labels, links the inputs and buttons to
 * their handlers and starts with a random badge. The handlers of the inputs set two acceptance
 * flags, and OnCreatePressed goes on only when both are set and the coins suffice. The badge list
 * is shared state: the shield editor replaces it, UpdateBadge draws it and the command carries it.
 * OnAssociationCreated then closes the layer on success, or leaves it open with a notice.
 */
#include "view/screens/social/CreateAssocLayer.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/AssocSupport.h"
#include "logic/ProfileMgr.h"
#include "logic/commands/GameCmdAssociation.h"
#include "system/LocalizationMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/GameScene.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"
#include "view/screens/social/AssocScreens.h"
#include "view/screens/profile/ShieldEditor.h"

namespace
{
// The link to the shield editor, remade at each opening.
constexpr int kShieldEditorLinks = 1;
// The code a duplicate name is reported with.
constexpr int kNameTaken = 1000;

// The cast turns a pointer to a member of this layer into the engine's general handler type.
// Calling through it is valid only on an object that really is this layer, so the layer is passed
// along as the target.
template <class H> CCustomButton::TCustomButtonInitInfo ButtonOf(CCreateAssocLayer* layer, H handler)
{
    return CCustomButton::TCustomButtonInitInfo(layer, "", static_cast<kengine::SEL_ControlHandler>(handler));
}

// Without player data the count is 0, so with a positive cost a press on the create button leads
// to the shop popup instead of sending the command.
int Coins()
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    return player != nullptr ? player->GetItemAmount(CCreateAssocLayer::kCoinsItem) : 0;
}
} // namespace

CCreateAssocLayer::~CCreateAssocLayer()
{
    // Covers a layer destroyed while still initialised; End returns at once otherwise. In a
    // destructor the virtual call resolves to this class's End.
    End();
}

const CBaseCCBLayer::TMemberTable* CCreateAssocLayer::GetMemberTable() const
{
    // Built on the first call and shared by all instances, which works because it holds pointers
    // to members, not addresses inside one layer.
    static const TMemberTable kMembers = {
        Member("nombreTituloLbl", &CCreateAssocLayer::m_nameCaption),
        Member("limiteLbl01", &CCreateAssocLayer::m_nameLimit),
        Member("escudoTituloLbl", &CCreateAssocLayer::m_badgeCaption),
        Member("lemaTituloLbl", &CCreateAssocLayer::m_mottoCaption),
        Member("limiteLbl02", &CCreateAssocLayer::m_mottoLimit),
        Member("iconShield", &CCreateAssocLayer::m_badge),
        Member("escudoBtn", &CCreateAssocLayer::m_shieldBtn, eSub),
        Member("input01", &CCreateAssocLayer::m_nameInput, eSub),
        Member("input02", &CCreateAssocLayer::m_mottoInput, eSub),
        Member("nodeItemButton", &CCreateAssocLayer::m_itemButton),
        Member("button", &CCreateAssocLayer::m_createBtn, eSub),
        Member("main_lbl", &CCreateAssocLayer::m_createCaption),
        Member("price", &CCreateAssocLayer::m_price),
        Member("quantity", &CCreateAssocLayer::m_quantity),
        Member("iconContainer", &CCreateAssocLayer::m_iconContainer),
    };
    return &kMembers;
}

bool CCreateAssocLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const CPlayerDef::SAssocParams& params = AssocParams();
    m_waitShown = false;
    SetLocalizedText(m_nameCaption, "##IDS_ASSOCIATION_NAME_LABEL##");
    SetLocalizedText(m_nameLimit, "##IDS_TEAM_NAME_LIMIT##", {std::to_string(params.nameCharLimit)});
    SetLocalizedText(m_badgeCaption, "##IDS_ASSOCIATION_EMBLEM_LABEL##");
    SetLocalizedText(m_mottoCaption, "##IDS_ASSOCIATION_MOTTO_LABEL##");
    SetLocalizedText(m_mottoLimit, "##IDS_TEAM_NAME_LIMIT##", {std::to_string(params.mottoCharLimit)});
    if (m_shieldBtn != nullptr)
        m_shieldBtn->Init(ButtonOf(this, &CCreateAssocLayer::OnShieldPressed));
    if (m_createBtn != nullptr)
    {
        m_createBtn->Init(ButtonOf(this, &CCreateAssocLayer::OnCreatePressed));
        m_createBtn->setEnabled(true);
    }
    SetLocalizedText(m_createCaption, "##IDS_ASSOCIATION_SAVE_BUTTON##");
    SetText(m_price, Utils::FormatNumber(params.createCost, true));
    Show(m_itemButton, true);
    // Called directly for the first fill; afterwards the two listeners below repeat it whenever
    // items come or go.
    OnItemChanged();
    Listen(CGamePlayerData::ms_PlayerEvent.itemsAdded, this, &CCreateAssocLayer::OnItemsEvent);
    Listen(CGamePlayerData::ms_PlayerEvent.itemsRemoved, this, &CCreateAssocLayer::OnItemsEvent);
    struct TField
    {
        CCCBTextInput* input;
        int maxLength;
        int charClass;
        void (CCreateAssocLayer::*handler)(CBaseCCBLayer*);
    };
    // Both inputs go through the same steps. The maximum lengths come from the same parameters as
    // the limit labels above, so the limit shown and the limit given to the input cannot differ.
    for (const TField& field : {TField{m_nameInput, params.nameCharLimit, 3, &CCreateAssocLayer::OnFinishEditName},
                                TField{m_mottoInput, params.mottoCharLimit, 4, &CCreateAssocLayer::OnFinishEditMotto}})
    {
        if (field.input == nullptr)
            continue;
        CCCBTextInput::STIInitInfo input;
        input.maxLength = field.maxLength;
        input.charClass = field.charClass;
        field.input->Init(input);
        Listen(field.input->GetEvent(), this, field.handler);
    }
    // Both start false, and only the finish handlers can set them, so a field the player never
    // edited blocks creation.
    m_nameAccepted = false;
    m_mottoAccepted = false;
    m_badgeItems.clear();
    // The form has a badge even if the player never opens the editor. Without a profile manager
    // the list stays empty.
    if (const CProfileMgr* profiles = CProfileMgr::GetInstance())
        profiles->CreateRandomShield(m_badgeItems, true);
    UpdateBadge();
    return IsInitialised();
}

void CCreateAssocLayer::End()
{
    if (!IsInitialised())
        return;
    // Closes the wait notice too, in case the layer ends while the creation is still awaited. The
    // layer's own content is cleared before the base End runs.
    assocscreens::CloseWait(m_waitShown);
    assocscreens::ClearBadge(m_badge);
    if (m_iconContainer != nullptr)
        m_iconContainer->removeAllChildrenWithCleanup(true);
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CCreateAssocLayer::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CCreateAssocLayer::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Context(Localized("##IDS_ASSOCIATION_CREATE_WINDOW##"),
                                                        Localized("##IDS_WTT_ASOCIACION##"));
}

void CCreateAssocLayer::UpdateBadge()
{
    assocscreens::SetBadge(m_badge, m_badgeItems);
}

void CCreateAssocLayer::OnItemsEvent(CGamePlayerData::TItemEventData*)
{
    OnItemChanged();
}

void CCreateAssocLayer::OnItemChanged()
{
    if (m_iconContainer != nullptr)
    {
        // The old icon goes first; otherwise each item event would add another on top.
        m_iconContainer->removeAllChildrenWithCleanup(true);
        const CGameContentMgr* content = CGameContentMgr::GetInstance();
        const CItemDef* coins = content != nullptr ? content->FindDefinition<CItemDef>(kCoinsItem) : nullptr;
        if (kengine::Node* icon = coins != nullptr ? coins->GetItemIcon() : nullptr)
            m_iconContainer->addChild(icon);
    }
    // With 250 coins the label ends in ": 250". It is written even when no icon could be found.
    SetText(m_quantity, Localized("##IDS_REQ_HAVE##") + ": " + std::to_string(Coins()));
}

// Returns true when the text is refused. The text is put back into the input after the check, and
// the callers stop there, so the player gets one notice and not a second about length.
bool CCreateAssocLayer::_Profane(CCCBTextInput* input, std::string& text)
{
    if (!CLocalizationMgr::CheckProfanity(text, ""))
        return false;
    input->SetString(text);
    assocscreens::Notice("##IDS_GEN_ERROR##", "##IDS_FORBIDEN_CHAR##");
    return true;
}

void CCreateAssocLayer::OnFinishEditName(CBaseCCBLayer*)
{
    if (m_nameInput == nullptr)
        return;
    std::string name = m_nameInput->GetString();
    if (_Profane(m_nameInput, name))
        return;
    // Counted in characters, not bytes: "Añó" is a three-letter name.
    m_nameAccepted = Utils::CountCodePoints(name) >= static_cast<unsigned>(kMinNameLength);
    // The flag is worked out again at each finished edit, so shortening an accepted name below the
    // minimum withdraws the acceptance.
    if (!m_nameAccepted)
        assocscreens::Notice("##IDS_GEN_ERROR##", "##IDS_ASSOCIATION_CREATION_ERROR_4##");
}

void CCreateAssocLayer::OnFinishEditMotto(CBaseCCBLayer*)
{
    if (m_mottoInput == nullptr)
        return;
    std::string motto = m_mottoInput->GetString();
    if (_Profane(m_mottoInput, motto))
        return;
    // Length plays no part here: a motto that passes the word check is accepted, even an empty
    // one.
    m_mottoAccepted = true;
}

void CCreateAssocLayer::OnShieldPressed(kengine::Object*, unsigned int)
{
    CProfileEditShield::TProfileInfo editor;
    // The editor starts from the badge currently on the form, not from a blank one.
    editor.shield = m_badgeItems;
    editor.standalone = true;
    editor.isAssociation = true;
    if (CProfileEditShield* shield = OpenLayer<CProfileEditShield>(editor))
        Relisten(shield->m_shieldEdited, this, &CCreateAssocLayer::OnShieldEdited, kShieldEditorLinks);
}

void CCreateAssocLayer::OnShieldEdited(CProfileEditShield* editor)
{
    if (editor != nullptr)
        OnBadgeEdited(editor->GetShieldInfo());
}

void CCreateAssocLayer::OnBadgeEdited(const std::vector<Profile::TProfileItem>& shield)
{
    // The whole list is replaced and redrawn at once, so the badge on screen is the one the
    // command will send.
    m_badgeItems = shield;
    UpdateBadge();
}

void CCreateAssocLayer::OnCreatePressed(kengine::Object*, unsigned int)
{
    if (!m_nameAccepted || !m_mottoAccepted)
    {
        assocscreens::Notice("##IDS_GEN_ERROR##", "##IDS_ASSOCIATION_CREATION_ERROR_1##");
        return;
    }
    // Having exactly the cost is enough: at a cost of 500, 500 coins go on and 499 open the shop.
    // Nothing is sent in that case, so the player must press the button again after buying.
    if (Coins() < AssocParams().createCost)
    {
        CListPopUp::OpenShopItemList(Localized("##IDS_RES_MONEDA##"), 1, 0, CPopupItemSlot::eModeBuyAndUse);
        return;
    }
    assocscreens::Wait("##IDS_ASSOCIATION_CREATING##", m_waitShown);
    CGameCmdCreateAssociation::TInitInfo create;
    create.name = m_nameInput != nullptr ? m_nameInput->GetString() : std::string();
    create.motto = m_mottoInput != nullptr ? m_mottoInput->GetString() : std::string();
    create.shield = m_badgeItems;
    Await(assocscreens::Run<CGameCmdCreateAssociation>(create, CGameCommand::eSaveNowForceServer, true), this,
          &CCreateAssocLayer::OnAssociationCreated);
}

void CCreateAssocLayer::OnAssociationCreated(CVexaLatentObject* result)
{
    // Closed before the outcome is looked at, so the wait notice is gone in all three cases below.
    assocscreens::CloseWait(m_waitShown);
    if (result->IsSucceeded())
    {
        VexaLogger("INFO", "CCreateAssocLayer: association %s founded",
                   m_nameInput != nullptr ? m_nameInput->GetString().c_str() : "");
        // The pop comes last because it removes this layer; the log line above still reads the
        // name input.
        if (CGameScene* scene = OpeningScene())
            scene->PopLayer(this);
        return;
    }
    // A taken name leaves the form open with its contents, so the player can change the name and
    // try again.
    if (result->GetErrorCode() == kNameTaken)
    {
        assocscreens::Notice("##IDS_GEN_ERROR##", "##IDS_ASSOCIATION_CREATION_ERROR_3##");
        return;
    }
    CErrorPopup::TBPInitInfo error;
    error.text = Localized("##IDS_ERROR_GARRAFAL##");
    // Carries this method's signature as text, which tells where the failure was reported.
    error.errorCode = "void CCreateAssocLayer::OnAssociationCreated(CVexaLatentObject*)";
    error.buttonText = Localized("##IDS_BT_ACCEPT##");
    CErrorPopup::CreateAndAddPopUp(error);
}
