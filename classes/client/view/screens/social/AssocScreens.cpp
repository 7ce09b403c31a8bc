/*
 * Gathers the popups, badge drawing and profile opening that the association screens share. The
 * functions keep no state of their own: the wait popup's ownership lives in the caller's flag,
 * which Wait sets and CloseWait clears. RegisterProfileOpener has to run before a CProfileNode can
 * open a profile through this route, and it sends association requests on to OpenProfile.
 */
#include "view/screens/social/AssocScreens.h"

#include "view/screens/profile/PublicProfileLayer.h"

#include "data/AssocSupport.h"
#include "data/AssociationData.h"
#include "data/DataServices.h"
#include "logic/ProfileMgr.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/profile/ProfileNode.h"
#include "view/screens/social/AssocProfileLayer.h"

#include "kengine/Node.h"

namespace assocscreens
{
void Wait(const char* textId, bool& shown)
{
    CWaitPopup::TPopupInitInfo wait;
    wait.text = popupopener::Localized(textId);
    // The popup call stands first so that it always runs; with the flag first, a second Wait would
    // skip it. A failed second call leaves the flag true, since the earlier popup still needs
    // closing.
    shown = CWaitPopup::ShowPopUp(wait) != nullptr || shown;
}

void CloseWait(bool& shown)
{
    if (!shown)
        return;
    // Cleared before the popup is closed, so a repeated CloseWait does nothing.
    shown = false;
    CWaitPopup::ClosePopUp();
}

void ShowError()
{
    CErrorPopup::TBPInitInfo error;
    error.text = popupopener::Localized("##IDS_ERROR_GARRAFAL##");
    CErrorPopup::CreateAndAddPopUp(error);
}

CVexaLatentObject* Notice(const char* titleId, const char* textId)
{
    CBasicPopup::TBPInitInfo info;
    info.title = popupopener::Localized(titleId);
    info.text = popupopener::Localized(textId);
    return CBasicPopup::AddPopUp(info);
}

void Attention(const char* titleId, const char* textId)
{
    CAttentionPopup::TBPInitInfo info;
    info.title = popupopener::Localized(titleId);
    info.text = popupopener::Localized(textId);
    CAttentionPopup::AddPopUp(info);
}

void ClearBadge(kengine::Node* holder)
{
    if (holder != nullptr)
        holder->removeAllChildrenWithCleanup(true);
}

void SetBadge(kengine::Node* holder, const std::vector<Profile::TProfileItem>& items)
{
    if (holder == nullptr)
        return;
    // The old badge goes before the new one is made, so items that give no node leave the holder
    // empty.
    ClearBadge(holder);
    kengine::Node* badge = CProfileMgr::CreateNode(items);
    if (badge == nullptr)
        return;
    const kengine::Size size = holder->getContentSize();
    // A holder of 100 by 60 puts the badge at (50, 30).
    badge->setPosition(kengine::Point(size.width / 2.0f, size.height / 2.0f));
    holder->addChild(badge);
}

std::string MembersText(const CAssociationData& association)
{
    // With 12 members and a limit of 30 this gives "12/30".
    return std::to_string(association.GetMembers().size()) + "/" + std::to_string(AssocParams().maxMembers);
}

std::string LoggedUser()
{
    return CDataServices::GetLoggedUserId();
}

CAssocProfileLayer* OpenProfile(const std::string& assocId)
{
    CAssocProfileLayer::TProfileInfo info;
    info.assocId = assocId;
    return CBaseCCBLayer::OpenLayer<CAssocProfileLayer>(info);
}
void RegisterProfileOpener()
{
    CProfileNode::SetProfileOpener([](const CProfileNode::SOpenRequest& request) {
        // A player's profile needs nick, id and profile id, an association only its id. Both
        // branches report whether a layer really opened.
        if (!request.isAssociation)
            return CPublicProfileLayer::Open(request.nick, request.id, request.profileId) != nullptr;
        return OpenProfile(request.id) != nullptr;
    });
}
} // namespace assocscreens
