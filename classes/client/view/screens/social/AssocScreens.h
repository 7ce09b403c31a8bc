// What the association screens share: the wait popup they open around a load (closed only when
// they opened it), the error and notice popups, the association's badge in a holder, the
// association profile opened by id, and the commands run through the command manager.
#pragma once

#include "logic/GameCmdMgr.h"
#include "logic/GameCommand.h"

#include "data/ProfileInfo.h"
#include "view/gui/GenericScrollList.h"

#include <string>
#include <vector>

class CAssociationData;
class CAssocProfileLayer;

namespace kengine
{
class Node;
}

namespace assocscreens
{
// The wait popup with the localised text; `shown` tells a later CloseWait that it is there.
void Wait(const char* textId, bool& shown);
// Closes the wait popup when `shown` says this screen opened it.
void CloseWait(bool& shown);
// "##IDS_ERROR_GARRAFAL##" in the error popup.
void ShowError();
// The basic popup with the localised title and text.
CVexaLatentObject* Notice(const char* titleId, const char* textId);
// The attention popup with the localised title and text.
void Attention(const char* titleId, const char* textId);
// The badge drawn from its items, centred in the holder, replacing what the holder showed.
void SetBadge(kengine::Node* holder, const std::vector<Profile::TProfileItem>& items);
void ClearBadge(kengine::Node* holder);
// Member count, "/", the "maxMembers" parameter.
std::string MembersText(const CAssociationData& association);
// The logged user's id.
std::string LoggedUser();
// The association profile of that id pushed on the hub; null when it could not open.
CAssocProfileLayer* OpenProfile(const std::string& assocId);

// The rows shown in the given order (a list shows the row added last first).
template <class R> void AddInOrder(CGenericScrollList* list, const std::vector<R>& rows)
{
    if (list == nullptr)
        return;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        list->AddElement(*it, false);
}

// Badges and association links open the association profile through this opener.
void RegisterProfileOpener();

// The command's result, or the shared failed result (-1) without a command manager or when the
// command cannot run.
template <class T> CGameCommand::TResult* Run(CGameCommand::TInitInfoBase& info, int saveMode = CGameCommand::eSaveNone,
                                              bool lockInput = false)
{
    info.saveMode = saveMode;
    info.lockInput = lockInput;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    CGameCommand::TResult* result = commands != nullptr ? commands->RunCommand<T>(info) : nullptr;
    return result != nullptr ? result : CGameCommand::TResult::FailedResult(-1);
}
} // namespace assocscreens
