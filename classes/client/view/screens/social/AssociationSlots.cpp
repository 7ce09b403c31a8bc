/*
 * Fills the small rows of the association screens from the records their lists hand over. Each
 * Init runs the base Init first, casts the record to its own type and falls back to blank or
 * default values when the type differs. Rows can be reused, so Init clears or overwrites what an
 * earlier record left behind. Association data is looked up in CAssociationMgr when it is needed
 * and not kept; a row remembers only an id or an option kind, and OnTouch works from that.
 */
#include "view/screens/social/AssociationSlots.h"

#include "view/screens/ranking/RankingScreens.h"

#include "data/AssocSupport.h"
#include "data/AssociationData.h"
#include "data/AssociationMgrData.h"
#include "logic/AssociationMgr.h"
#include "logic/ProfileMgr.h"
#include "view/gui/CounterNotifier.h"
#include "view/gui/Labels.h"
#include "view/screens/progress/EventScreens.h"
#include "view/screens/profile/ProfileNode.h"
#include "view/screens/social/AssocMembersList.h"
#include "view/screens/social/AssocScreens.h"
#include "view/screens/social/ChatLayer.h"
#include "view/screens/social/MemberOffice.h"

#include "kengine/Sprite.h"

namespace
{
// One entry per EKind value, found by index, so the table must keep the enum's order. Kind 3,
// eRequests, reads the fourth entry, the one with the applies label.
struct TOptionLook
{
    const char* text;
    const char* icon;
};

// By option kind.
const TOptionLook kOptions[] = {
    {"##IDS_WTT_INFO##", "GrpEsp_iconAsociacionesInformacion@2x.png"},
    {"##IDS_ASSOCIATION_MEMBERS_BUTTON##", "GrpEsp_iconAsociacionesMiembros@2x.png"},
    {"##IDS_GEN_RANK##", "GrpEsp_iconAsociacionesRanking@2x.png"},
    {"##IDS_ASSOCIATION_APPLIES_LABEL##", "GrpEsp_iconAsociacionesAdministracion@2x.png"},
    {"##IDS_ASSOCIATION_ASSIGNMENTS_LABEL##", "GrpEsp_iconAsociacionesCesiones@2x.png"},
    {"##IDS_EV_TAB##", "GrpEsp_iconAsociacionesCompeticiones@2x.png"},
    {"##IDS_GEN_LAB_CHAT##", "GrpEsp_iconAsociacionesRanking@2x.png"},
};

// Null when there is no manager or the player has no association; callers have to handle both
// alike.
const CAssociationData* PlayerAssoc()
{
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    return associations != nullptr ? associations->GetPlayerAssoc() : nullptr;
}
} // namespace

// ---------------------------------------------------------------- CAssociationSlot

CAssociationSlot::~CAssociationSlot()
{
    // Called here because virtual calls no longer reach this class's End once this destructor has
    // finished. After an earlier End the guard inside makes it a no-op.
    End();
}

const CBaseCCBLayer::TMemberTable* CAssociationSlot::GetMemberTable() const
{
    // Built once and shared by all rows: it holds pointers to members, not addresses inside one
    // particular row.
    static const TMemberTable kMembers = {
        Member("iconShield", &CAssociationSlot::m_badge),
        Member("nombreLbl", &CAssociationSlot::m_name),
        Member("puntosPrestigioLbl", &CAssociationSlot::m_prestigeCaption),
        Member("puntosPrestigioNumLbl", &CAssociationSlot::m_prestige),
        Member("miembrosLbl", &CAssociationSlot::m_membersCaption),
        Member("miembrosNumLbl", &CAssociationSlot::m_members),
    };
    return &kMembers;
}

bool CAssociationSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TASInitInfo*>(&info);
    // A reused row starts blank and opens its own association, cached or not.
    m_assocId = record != nullptr ? record->assocId : std::string();
    setName("associationRow");
    for (CShadowLabel* label : {m_name, m_prestige, m_members})
        SetText(label, std::string());
    assocscreens::ClearBadge(m_badge);
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    // An empty id is never looked up. If the data is not there the row keeps its blank labels and
    // empty badge, but still knows its id and can be tapped.
    const CAssociationData* association = associations != nullptr && !m_assocId.empty()
                                              ? associations->GetAssocData(m_assocId)
                                              : nullptr;
    if (association != nullptr)
    {
        SetText(m_name, association->GetOriginalName());
        SetText(m_prestige, std::to_string(association->GetPrestige()));
        SetText(m_members, assocscreens::MembersText(*association));
        assocscreens::SetBadge(m_badge, association->GetShield());
    }
    // The captions do not depend on the association, so they are set even when no data was found.
    SetText(m_prestigeCaption, Localized("##IDS_RANKINGASOC_RANKPOINTS##") + ":");
    SetLocalizedText(m_membersCaption, "##IDS_ASSOCIATION_MEMBERS_LABEL##");
    return IsInitialised();
}

void CAssociationSlot::End()
{
    // Needed because both the owner and the destructor may call End; the badge and the base are
    // then cleaned up only once.
    if (!IsInitialised())
        return;
    assocscreens::ClearBadge(m_badge);
    CBaseCCBSlot::End();
}

void CAssociationSlot::OnTouch()
{
    // A row made from a foreign record has an empty id and ignores the tap.
    if (!m_assocId.empty())
        assocscreens::OpenProfile(m_assocId);
}

// ---------------------------------------------------------------- CAssociationSlotOption

CAssociationSlotOption::~CAssociationSlotOption()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CAssociationSlotOption::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("icon", &CAssociationSlotOption::m_icon),
        Member("text", &CAssociationSlotOption::m_text),
        Member("notifier", &CAssociationSlotOption::m_notifier, eSub),
    };
    return &kMembers;
}

bool CAssociationSlotOption::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TASInitInfo*>(&info);
    m_kind = record != nullptr ? record->kind : eInformation;
    // Keeps the kind a valid index into kOptions: 9 or -1 becomes 0, eInformation. It must come
    // before the first use of the table below.
    if (m_kind < eInformation || m_kind > eChat)
        m_kind = eInformation;
    // Named for the host's scripts: the rows share one layout.
    setName("asocOption" + std::to_string(m_kind));
    if (m_notifier != nullptr)
        InitComponent(m_notifier, CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeColour));
    if (m_icon != nullptr)
    {
        // Removes the icon of the row's former option, otherwise a reused row would show two on
        // top of each other.
        m_icon->removeAllChildrenWithCleanup(true);
        if (kengine::Sprite* icon = kengine::Sprite::createWithSpriteFrameName(kOptions[m_kind].icon))
            m_icon->addChild(icon);
    }
    // Only these two options have something to count; the others leave the notifier as it was just
    // initialised.
    if (m_kind == eRequests)
        InitRequestsNotifier();
    else if (m_kind == eLoans)
        InitTransfersNotifier();
    SetLocalizedText(m_text, kOptions[m_kind].text);
    return IsInitialised();
}

void CAssociationSlotOption::End()
{
    if (!IsInitialised())
        return;
    if (m_icon != nullptr)
        m_icon->removeAllChildrenWithCleanup(true);
    CBaseCCBSlot::End();
}

void CAssociationSlotOption::InitRequestsNotifier()
{
    const CAssociationData* association = PlayerAssoc();
    if (m_notifier != nullptr)
        m_notifier->SetNotifier(association != nullptr ? static_cast<int>(association->GetRequests().size()) : 0);
    // Shown for a count of zero too, which also covers a player without association.
    Show(m_notifier, true);
}

void CAssociationSlotOption::InitTransfersNotifier()
{
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    const CAssociationMgrData* state = associations != nullptr ? associations->GetAssociationMgrData() : nullptr;
    if (m_notifier != nullptr)
        m_notifier->SetNotifier(state != nullptr ? state->GetPendingTransfers() : 0);
    Show(m_notifier, true);
}

void CAssociationSlotOption::OnTouch()
{
    // Read at the moment of the tap rather than in Init, so the row follows a change of
    // association while the menu is open. Without one the id is empty, and information, members
    // and requests do nothing.
    const CAssociationData* association = PlayerAssoc();
    const std::string id = association != nullptr ? association->GetId() : std::string();
    switch (m_kind)
    {
    case eInformation:
        if (!id.empty())
            assocscreens::OpenProfile(id);
        break;
    case eMembers:
        if (!id.empty())
            CAssocMembersList::Open(id, false);
        break;
    case eRequests:
        // The counter is cleared as soon as the option is tapped, before the list opens and
        // whether or not it does.
        if (m_notifier != nullptr)
            m_notifier->ClearNotifier();
        if (!id.empty())
            CAssocMembersList::Open(id, true);
        break;
    case eLoans:
        if (m_notifier != nullptr)
            m_notifier->ClearNotifier();
        CMemberOffice::Open(CMemberOffice::eLoans);
        break;
    case eRanking:
        CRankingAssociationsLayer::Open();
        break;
    case eEvents:
        OpenLayer<CEventList>(CEventList::TEventListInfo(true));
        break;
    // Init limits the kind to the enum, so only eChat arrives here.
    default:
    {
        CChatMainLayer::TCLInfo chat;
        // Makes CChatMainLayer select the association tab and leave out the global page.
        chat.association = true;
        OpenLayer<CChatMainLayer>(chat);
        break;
    }
    }
}

// ---------------------------------------------------------------- CAssociationHeadSlot

CAssociationHeadSlot::~CAssociationHeadSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CAssociationHeadSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("escudo", &CAssociationHeadSlot::m_profile, eSub),
        Member("usuario", &CAssociationHeadSlot::m_nick),
        Member("club", &CAssociationHeadSlot::m_club),
        Member("puestoLbl", &CAssociationHeadSlot::m_title),
    };
    return &kMembers;
}

bool CAssociationHeadSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TAHSInitInfo*>(&info);
    // Has to live as long as r, which refers to it when the record is of another type; the row
    // then comes out blank.
    const TAHSInitInfo defaults;
    const TAHSInitInfo& r = record != nullptr ? *record : defaults;
    m_userId = r.userId;
    if (m_profile != nullptr)
        InitComponent(m_profile,
                      CProfileNode::SPNInitInfo(false, r.userId, r.userDataId, CProfileMgr::CreateNode(r.shield)));
    SetText(m_nick, r.nick);
    SetText(m_club, r.clubName);
    SetText(m_title, r.title);
    return IsInitialised();
}
