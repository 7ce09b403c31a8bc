/*
 * Shows one association's page, where the player can ask to join, leave or, as its president, edit
 * the motto and shield. Entering requests the data by m_assocId; its arrival fills the labels,
 * picks the buttons to show and then loads the leaders' profiles. Each server step puts up a wait
 * tracked by m_waitShown, which the matching callback or End takes down. Edits stay local, flagged
 * by m_changes and m_badgeChanged, until they are applied, and going back with m_changes set asks
 * first.
 */
#include "view/screens/social/AssocProfileLayer.h"

#include "data/AssocSupport.h"
#include "data/AssociationData.h"
#include "data/GamePlayerData.h"
#include "data/SharedProfileData.h"
#include "logic/AssociationMgr.h"
#include "logic/ChampionshipMgr.h"
#include "logic/commands/GameCmdAssociation.h"
#include "system/core/VexaLogger.h"
#include "system/LocalizationMgr.h"
#include "system/Utils.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/GameScene.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/social/AssocScreens.h"
#include "view/screens/social/AssociationSlots.h"
#include "view/screens/profile/ShieldEditor.h"

namespace
{
// The link to the shield editor, remade at each opening.
constexpr int kShieldEditorLinks = 1;
// H is deduced, so each handler of the layer can be passed without a cast at the call site; the
// layer is the object it will be called on.
template <class H> CCustomButton::TCustomButtonInitInfo ButtonOf(CAssocProfileLayer* layer, const char* title, H handler)
{
    return CCustomButton::TCustomButtonInitInfo(layer, title, static_cast<kengine::SEL_ControlHandler>(handler));
}

// A missing local player counts as owning zero tokens.
int EditTokens()
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    return player != nullptr ? player->GetItemAmount(CAssocProfileLayer::kEditItem) : 0;
}

// The node the layout's timelines show and hide: a sub-layout's holder, or the block around the
// apply button.
kengine::Node* Placed(kengine::Node* member)
{
    // Null stays null, and a member without a parent stands for itself.
    return member != nullptr && member->getParent() != nullptr ? member->getParent() : member;
}

void Pop(CSceneLayer* layer)
{
    if (CGameScene* scene = CBaseCCBLayer::OpeningScene())
        scene->PopLayer(layer);
}
} // namespace

CAssocProfileLayer::~CAssocProfileLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CAssocProfileLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("nombreLbl", &CAssocProfileLayer::m_name),
        Member("rankingLbl", &CAssocProfileLayer::m_rankingCaption),
        Member("rankingNumLbl", &CAssocProfileLayer::m_ranking),
        Member("prestigioLbl", &CAssocProfileLayer::m_prestigeCaption),
        Member("prestigioNumLbl", &CAssocProfileLayer::m_prestige),
        Member("miembrosLbl", &CAssocProfileLayer::m_membersCaption),
        Member("miembrosNumLbl", &CAssocProfileLayer::m_members),
        Member("lemaTituloLbl", &CAssocProfileLayer::m_mottoCaption),
        Member("lemaLbl", &CAssocProfileLayer::m_motto),
        Member("cupulaLbl", &CAssocProfileLayer::m_leadersCaption),
        Member("usuarioLbl", &CAssocProfileLayer::m_userCaption),
        Member("puestoLbl", &CAssocProfileLayer::m_rankCaption),
        Member("solictarBtn", &CAssocProfileLayer::m_joinBtn, eSub),
        Member("abandonarBtn", &CAssocProfileLayer::m_leaveBtn, eSub),
        Member("vlist", &CAssocProfileLayer::m_leaders),
        Member("iconShield", &CAssocProfileLayer::m_badge),
        Member("editarBtn", &CAssocProfileLayer::m_editBtn, eSub),
        Member("escudoBtn", &CAssocProfileLayer::m_shieldBtn, eSub),
        Member("button", &CAssocProfileLayer::m_applyBtn, eSub),
        Member("input02", &CAssocProfileLayer::m_mottoInput, eSub),
        Member("main_lbl", &CAssocProfileLayer::m_applyCaption),
        Member("price", &CAssocProfileLayer::m_price),
        Member("quantity", &CAssocProfileLayer::m_quantity),
        Member("headerBack", &CAssocProfileLayer::m_header, eSub),
    };
    return &kMembers;
}

// Sets only the captions that are the same for every association; the values beside them wait for
// InitFromAssocData. The prestige caption is joined by hand because a colon is added to the
// localized text.
void CAssocProfileLayer::PreInitialize(const char* className)
{
    CBaseCCBLayer::PreInitialize(className);
    SetLocalizedText(m_rankingCaption, "##IDS_ASSOCIATION_RANKING_LABEL##");
    SetText(m_prestigeCaption, Localized("##IDS_RANKINGASOC_RANKPOINTS##") + ":");
    SetLocalizedText(m_membersCaption, "##IDS_ASSOCIATION_MEMBERS_LABEL##");
    SetLocalizedText(m_mottoCaption, "##IDS_ASSOCIATION_MOTTO_LABEL##");
    SetLocalizedText(m_leadersCaption, "##IDS_ASSOCIATION_ADMIN_LABEL##");
    SetLocalizedText(m_userCaption, "##IDS_RANK_USER##");
    SetLocalizedText(m_rankCaption, "##IDS_ASSOCIATION_RANK_LABEL##");
}

bool CAssocProfileLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TProfileInfo*>(&info);
    // A record of another type leaves the id empty, and onEnter then searches with that empty id.
    m_assocId = record != nullptr ? record->assocId : std::string();
    // A reused layer must not carry over the previous association, its badge or its pending edits.
    // A stale m_changes, for one, would make OnBack ask about edits nobody made.
    m_association = nullptr;
    m_badgeItems.clear();
    m_changes = false;
    m_badgeChanged = false;
    m_waitShown = false;
    if (m_header != nullptr)
    {
        CHeaderCompBack::THCBInitInfo back;
        // The header must not pop the layer by itself, because OnBack may first have to ask about
        // unapplied changes.
        back.popOnBack = false;
        InitComponent(m_header, back);
        Listen(m_header->GetBackEvent(), this, &CAssocProfileLayer::OnBack);
    }
    if (m_joinBtn != nullptr)
    {
        m_joinBtn->Init(CNormalButton::SBTInitInfo(
            ButtonOf(this, "##IDS_ASSOCIATION_APPLY_BUTTON##", &CAssocProfileLayer::OnJoinPressed)));
        // The join and leave buttons both start hidden and disabled; InitFromAssocData turns them
        // on once it knows how the player stands to this association.
        m_joinBtn->setEnabled(false);
        m_joinBtn->setVisible(false);
    }
    if (m_leaveBtn != nullptr)
    {
        m_leaveBtn->Init(ButtonOf(this, "##IDS_ASSOCIATION_LEAVE_BUTTON##", &CAssocProfileLayer::OnExitPressed));
        m_leaveBtn->setEnabled(false);
        m_leaveBtn->setVisible(false);
    }
    if (m_mottoInput != nullptr)
        Listen(m_mottoInput->GetEvent(), this, &CAssocProfileLayer::OnFinishEditMotto);
    // A reused layer starts without the president's controls its timelines showed.
    for (kengine::Node* node : {Placed(m_editBtn), Placed(m_mottoInput), Placed(m_applyBtn)})
        Show(node, false);
    Show(m_shieldBtn, false);
    Show(m_motto, true);
    return IsInitialised();
}

void CAssocProfileLayer::End()
{
    if (!IsInitialised())
        return;
    // Takes down a wait whose callback has not run yet, so it does not outlast the layer.
    assocscreens::CloseWait(m_waitShown);
    assocscreens::ClearBadge(m_badge);
    // The association is borrowed: the pointer is forgotten here, not deleted. Handlers that test
    // it for null then do nothing with it.
    m_association = nullptr;
    CBaseCCBLayer::End();
}

// Each entry asks for the data again. Without a manager no request is made and the join and leave
// buttons stay hidden.
void CAssocProfileLayer::onEnter()
{
    CBaseCCBLayer::onEnter();
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    if (associations == nullptr)
        return;
    // The wait goes up before the request, so the callback has one to close however soon it runs.
    assocscreens::Wait("##IDS_GENERIC_LOADING##", m_waitShown);
    Await(associations->FindAssocData(m_assocId), this, &CAssocProfileLayer::OnFindAssocReadyCB);
}

CSceneLayer::TDisplayConfig CAssocProfileLayer::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CAssocProfileLayer::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Context(Localized("##IDS_ASSOCIATION_GENERAL_INFO##"),
                                                        Localized("##IDS_WTT_ASOCIACION##"));
}

// False until the association has loaded, whoever is logged in.
bool CAssocProfileLayer::_IsPresident() const
{
    return m_association != nullptr && m_association->IsPresident(assocscreens::LoggedUser());
}

void CAssocProfileLayer::_Dashes()
{
    // The labels have different types, and a braced list in a range-for needs a single one, hence
    // the casts to their common base.
    for (kengine::Node* label : {static_cast<kengine::Node*>(m_name), static_cast<kengine::Node*>(m_ranking),
                                 static_cast<kengine::Node*>(m_prestige), static_cast<kengine::Node*>(m_members),
                                 static_cast<kengine::Node*>(m_motto)})
        SetText(label, "-");
}

void CAssocProfileLayer::OnFindAssocReadyCB(CVexaLatentObject* result)
{
    auto* found = dynamic_cast<CAssociationMgr::TAssocResult*>(result);
    // Null after a wrong result type, a failure or an empty success; all three take the error path
    // below.
    const CAssociationData* association = found != nullptr && result->IsSucceeded() ? found->GetResult() : nullptr;
    // On success the wait is left up on purpose: InitFromAssocData ends in InitMembers, which
    // closes it or starts the profile request whose callback does.
    if (association != nullptr)
    {
        InitFromAssocData(association);
        return;
    }
    assocscreens::CloseWait(m_waitShown);
    // An association that is not found gets dashes in its labels; other failures show the error
    // popup.
    if (result->GetErrorCode() == 404)
        _Dashes();
    else
        assocscreens::ShowError();
}

void CAssocProfileLayer::InitFromAssocData(const CAssociationData* association)
{
    // Kept as a pointer, not a copy, and set first because _IsPresident, InitPresidentView and
    // InitMembers below all read it.
    m_association = association;
    SetText(m_name, association->GetOriginalName());
    SetText(m_ranking, std::to_string(association->GetRankingPos()));
    SetText(m_prestige, std::to_string(association->GetPrestige()));
    SetText(m_members, assocscreens::MembersText(*association));
    SetText(m_motto, association->GetMotto());
    // A working copy of the shield. The editor's result replaces this copy and leaves the
    // association's own data untouched until the edit command is sent.
    m_badgeItems = association->GetShield();
    assocscreens::SetBadge(m_badge, m_badgeItems);
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    // True for membership of any association, whereas member further down asks for this very one.
    const bool hasAssociation = associations != nullptr && associations->GetPlayerAssoc() != nullptr;
    CGameCmdAskJoinAssoc::TInitInfo ask;
    ask.assocID = m_assocId;
    // This command is never run; it is filled in only to ask CanExecute whether a request to this
    // association would be allowed.
    CGameCmdAskJoinAssoc probe;
    probe.Init(ask);
    // For a player who belongs to another association, canJoin and member are both false and
    // neither button shows. For a player without one, member is false and the probe alone decides
    // about joining.
    const bool canJoin = probe.CanExecute() && !hasAssociation;
    if (m_joinBtn != nullptr)
    {
        m_joinBtn->setVisible(canJoin);
        m_joinBtn->setEnabled(canJoin);
    }
    const bool member =
        associations != nullptr && associations->GetPlayerAssoc() != nullptr && associations->GetPlayerAssoc()->GetId() == m_assocId;
    if (m_leaveBtn != nullptr)
    {
        m_leaveBtn->setVisible(member);
        m_leaveBtn->setEnabled(member);
    }
    // The president's controls are set up before the timeline that brings them in, and both happen
    // only on the president's own association.
    if (member && _IsPresident())
    {
        InitPresidentView();
        RunAnimation("presidente");
    }
    InitMembers();
}

// Starts loading the profiles of the association's admins for the leaders list. This is the last
// stage of the loading begun in onEnter, so each way out of it has to see to the wait.
void CAssocProfileLayer::InitMembers()
{
    CChampionshipMgr* championship = CChampionshipMgr::GetInstance();
    if (m_leaders != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 3;
        InitComponent(m_leaders, list);
    }
    if (championship == nullptr || m_association == nullptr)
    {
        // No request follows on this path, so no callback will come to close the wait.
        assocscreens::CloseWait(m_waitShown);
        return;
    }
    CChampionshipLookups::TUsers admins(m_association->GetAdmins().begin(), m_association->GetAdmins().end());
    Await(championship->GetMPSharedProfilesArray(admins, false, false), this,
          &CAssocProfileLayer::OnSearchProfilesReadyCB);
}

// Turns the loaded profiles into rows of the leaders list. The wait closes before any check, so it
// goes away on failure too, and then no rows are added.
void CAssocProfileLayer::OnSearchProfilesReadyCB(CVexaLatentObject* result)
{
    assocscreens::CloseWait(m_waitShown);
    auto* loaded = dynamic_cast<CChampionshipLookups::TListResult*>(result);
    if (loaded == nullptr || !result->IsSucceeded() || m_leaders == nullptr || m_association == nullptr)
        return;
    // If the map yields A, P, B and P is the president, the rows grow as [A], [P, A], [P, A, B].
    std::vector<CAssociationHeadSlot::TAHSInitInfo> rows;
    for (const auto& entry : loaded->GetResult())
    {
        const CSharedProfileData* profile = entry.second.profile;
        // A user whose profile is missing gets no row; the others are still listed.
        if (profile == nullptr)
            continue;
        CAssociationHeadSlot::TAHSInitInfo row;
        row.userId = entry.first;
        row.userDataId = profile->GetId();
        row.nick = profile->GetNick();
        row.clubName = profile->GetProfileInfo().teamName;
        row.shield = profile->GetProfileInfo().shieldItems;
        const bool president = m_association->IsPresident(entry.first);
        row.title = Localized(president ? "##IDS_ASSOCIATION_RANK_PRESI##" : "##IDS_ASSOCIATION_RANK_ADMIN##");
        // The president first, the others in the map's order.
        rows.insert(president ? rows.begin() : rows.end(), row);
    }
    assocscreens::AddInOrder(m_leaders, rows);
}

// Called again whenever editing starts, since the number of tokens owned can change while the page
// is open.
void CAssocProfileLayer::_RefreshQuantity()
{
    SetText(m_quantity, Localized("##IDS_REQ_HAVE##") + ": " + std::to_string(EditTokens()));
}

// Prepares the president's controls without starting an edit: the shield and apply buttons stay
// disabled, and OnEditPressed is what opens them. The motto input already has its listener from
// Init.
void CAssocProfileLayer::InitPresidentView()
{
    if (m_editBtn != nullptr)
        m_editBtn->Init(CNormalButton::SBTInitInfo(ButtonOf(this, "##IDS_BT_EDIT##", &CAssocProfileLayer::OnEditPressed)));
    if (m_shieldBtn != nullptr)
    {
        m_shieldBtn->Init(ButtonOf(this, "", &CAssocProfileLayer::OnShieldPressed));
        m_shieldBtn->setEnabled(false);
    }
    if (m_applyBtn != nullptr)
    {
        // The button's own title is empty because its caption, price and token count are separate
        // labels, filled in below.
        m_applyBtn->Init(ButtonOf(this, "", &CAssocProfileLayer::OnApplyPressed));
        m_applyBtn->setEnabled(false);
    }
    SetLocalizedText(m_applyCaption, "##IDS_BT_APPLY##");
    SetText(m_price, Utils::FormatNumber(kEditCost, true));
    _RefreshQuantity();
    if (m_mottoInput != nullptr && m_association != nullptr)
    {
        CCCBTextInput::STIInitInfo input;
        // Starting from the current motto means that finishing without typing compares equal in
        // OnFinishEditMotto and counts as no change.
        input.text = m_association->GetMotto();
        input.maxLength = AssocParams().mottoCharLimit;
        input.charClass = 4;
        m_mottoInput->Init(input);
    }
}

void CAssocProfileLayer::OnEditPressed(kengine::Object*, unsigned int)
{
    RunAnimation("edicion");
    if (m_shieldBtn != nullptr)
        m_shieldBtn->setEnabled(true);
    _RefreshQuantity();
    // Apply opens at once only if an edit is already pending, for example a new badge chosen
    // before edit was pressed again.
    if (m_applyBtn != nullptr)
        m_applyBtn->setEnabled(m_changes);
}

void CAssocProfileLayer::OnShieldPressed(kengine::Object*, unsigned int)
{
    CProfileEditShield::TProfileInfo editor;
    // The editor starts from the working copy, so reopening it shows the last badge chosen, even
    // one not applied yet.
    editor.shield = m_badgeItems;
    editor.standalone = true;
    editor.isAssociation = true;
    // The editor is a new layer at each opening, so the link is renewed under the same id. If it
    // could not be opened there is nothing to listen to.
    if (CProfileEditShield* shield = OpenLayer<CProfileEditShield>(editor))
        Relisten(shield->m_shieldEdited, this, &CAssocProfileLayer::OnShieldEdited, kShieldEditorLinks);
}

void CAssocProfileLayer::OnShieldEdited(CProfileEditShield* editor)
{
    if (editor != nullptr)
        OnBadgeEdited(editor->GetShieldInfo());
}

// Any badge handed back counts as a change, even one equal to the old, because nothing is compared
// here. The new badge shows on the page at once but is sent only by OnApplyPressed.
void CAssocProfileLayer::OnBadgeEdited(const std::vector<Profile::TProfileItem>& shield)
{
    m_badgeItems = shield;
    assocscreens::SetBadge(m_badge, m_badgeItems);
    m_badgeChanged = true;
    m_changes = true;
    if (m_applyBtn != nullptr)
        m_applyBtn->setEnabled(true);
}

void CAssocProfileLayer::OnFinishEditMotto(CBaseCCBLayer*)
{
    if (m_mottoInput == nullptr || m_association == nullptr)
        return;
    std::string text = m_mottoInput->GetString();
    // A refused motto goes back into the input as the check left it, and m_changes and the apply
    // button keep their earlier state.
    if (CLocalizationMgr::CheckProfanity(text, ""))
    {
        m_mottoInput->SetString(text);
        assocscreens::Notice("##IDS_GEN_ERROR##", "##IDS_FORBIDEN_CHAR##");
        return;
    }
    // A badge change stays pending whatever the motto says.
    m_changes = m_badgeChanged || text != m_association->GetMotto();
    // Typing a new motto and then restoring the old one disables apply again, unless a badge
    // change is pending.
    if (m_applyBtn != nullptr)
        m_applyBtn->setEnabled(m_changes);
}

void CAssocProfileLayer::OnApplyPressed(kengine::Object*, unsigned int)
{
    // Too few tokens opens the shop list and returns before anything is sent or cleared, so the
    // edits stay pending and apply can be pressed again after buying.
    if (EditTokens() < kEditCost)
    {
        CListPopUp::OpenShopItemList(Localized("##IDS_PROFILE_NAME##"), 2, 3, CPopupItemSlot::eModeBuyAndUse);
        return;
    }
    assocscreens::Wait("##IDS_GENERIC_LOADING##", m_waitShown);
    // The motto and the shield are both sent even if only one was edited; the untouched one still
    // holds the value it was loaded with.
    CGameCmdEditAssociation::TInitInfo edit;
    edit.motto = m_mottoInput != nullptr ? m_mottoInput->GetString() : std::string();
    edit.shield = m_badgeItems;
    if (m_shieldBtn != nullptr)
        m_shieldBtn->setEnabled(false);
    // From here the edits count as handed over, and OnBack no longer asks about them.
    m_changes = false;
    m_badgeChanged = false;
    Await(assocscreens::Run<CGameCmdEditAssociation>(edit), this, &CAssocProfileLayer::OnAssociationEdited);
}

void CAssocProfileLayer::OnAssociationEdited(CVexaLatentObject* result)
{
    assocscreens::CloseWait(m_waitShown);
    if (!result->IsSucceeded())
    {
        assocscreens::ShowError();
        return;
    }
    // Returns from the editing timeline to the president's normal view.
    RunAnimation("presidente");
    // Read from the association and not from the input, so the label shows what the data now
    // holds.
    if (m_association != nullptr)
        SetText(m_motto, m_association->GetMotto());
    m_changes = false;
    m_badgeChanged = false;
    // Disabled until another edit sets m_changes again.
    if (m_applyBtn != nullptr)
        m_applyBtn->setEnabled(false);
}

// Sends the same request that InitFromAssocData probed with CanExecute, this time for real.
void CAssocProfileLayer::OnJoinPressed(kengine::Object*, unsigned int)
{
    assocscreens::Wait("##IDS_GENERIC_LOADING##", m_waitShown);
    CGameCmdAskJoinAssoc::TInitInfo ask;
    ask.assocID = m_assocId;
    Await(assocscreens::Run<CGameCmdAskJoinAssoc>(ask), this, &CAssocProfileLayer::OnAssociationJoinAsked);
}

void CAssocProfileLayer::OnAssociationJoinAsked(CVexaLatentObject* result)
{
    assocscreens::CloseWait(m_waitShown);
    if (!result->IsSucceeded())
    {
        assocscreens::ShowError();
        return;
    }
    VexaLogger("INFO", "CAssocProfileLayer: asked to join %s", m_assocId.c_str());
    // The page waits for the notice to close before it leaves, so the player can read it first. A
    // failed request returns earlier and keeps the page open.
    Await(assocscreens::Notice("##IDS_WTT_INFO##", "##IDS_ASSOCIATION_WARNING_DESC##"), this,
          &CAssocProfileLayer::OnJoinInfoClosed);
}

// The outcome is ignored: however the notice ends, the page goes.
void CAssocProfileLayer::OnJoinInfoClosed(CVexaLatentObject*)
{
    Pop(this);
}

// Only asks for confirmation; the command is sent from OnExitAssocConfirm. The president gets a
// warning text of their own.
void CAssocProfileLayer::OnExitPressed(kengine::Object*, unsigned int)
{
    CConfirmationPopup::TBPInitInfo confirm;
    confirm.title = Localized("##IDS_DUEL_WARNING_RIVAL_UDER_SHIELD_TITLE##");
    confirm.text = Localized(_IsPresident() ? "##IDS_PRESI_LEAVING_WARNING##" : "##IDS_ASSOCIATION_LEAVE_WARNING##");
    confirm.acceptText = Localized("##IDS_ASSOCIATION_LEAVE_CONFIRM##");
    confirm.cancelText = Localized("##IDS_BT_CANCEL##");
    Await(CConfirmationPopup::AddPopUp(confirm), this, &CAssocProfileLayer::OnExitAssocConfirm);
}

void CAssocProfileLayer::OnExitAssocConfirm(CVexaLatentObject* result)
{
    auto* answer = dynamic_cast<TVexaLatentResult<bool>*>(result);
    // Leaving takes an answer of the right type that succeeded and is true. A cancel or a failed
    // popup keeps the membership.
    if (answer == nullptr || !result->IsSucceeded() || !answer->GetResult())
        return;
    assocscreens::Wait("##IDS_GENERIC_LOADING##", m_waitShown);
    // Nothing is filled in: the command is not told which association to leave. Unlike the join
    // and edit commands, it is run with an explicit save mode.
    CGameCmdExitAssociation::TInitInfo exit;
    Await(assocscreens::Run<CGameCmdExitAssociation>(exit, CGameCommand::eSaveNowForceServer), this,
          &CAssocProfileLayer::OnAssociationExited);
}

void CAssocProfileLayer::OnAssociationExited(CVexaLatentObject* result)
{
    assocscreens::CloseWait(m_waitShown);
    if (!result->IsSucceeded())
    {
        assocscreens::ShowError();
        return;
    }
    // Popped only on success; after an error the page stays and leaving can be tried again.
    Pop(this);
}

void CAssocProfileLayer::OnBack(CHeaderCompBack*)
{
    // With nothing pending the page closes at once, without a question.
    if (!m_changes)
    {
        Pop(this);
        return;
    }
    CConfirmationPopup::TBPInitInfo confirm;
    confirm.title = Localized("##IDS_WARNING_CHANGES_HEADER##");
    confirm.text = Localized("##IDS_WARNING_CHANGES_BODY##");
    // The roles are turned round here: accept returns to the page, and cancel is the button that
    // drops the edits.
    confirm.acceptText = Localized("##IDS_BT_BACK##");
    confirm.cancelText = Localized("##IDS_WARNING_CHANGES_BUTTON##");
    Await(CConfirmationPopup::AddPopUp(confirm), this, &CAssocProfileLayer::OnCancelChangesConfirm);
}

// Accept gives true and the page stays; cancel gives a successful false and it closes. A popup
// that ends in failure also keeps the page, so edits are dropped only on a definite answer.
void CAssocProfileLayer::OnCancelChangesConfirm(CVexaLatentObject* result)
{
    auto* answer = dynamic_cast<TVexaLatentResult<bool>*>(result);
    // Leaving without the changes is the cancel button.
    if (answer != nullptr && result->IsSucceeded() && !answer->GetResult())
        Pop(this);
}
