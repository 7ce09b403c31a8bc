/*
 * Reads the collect command's answer and, when it succeeded, pops the calling screen and then
 * opens the losses popup if members were lost.
 */
#include "view/screens/duels/DuelCollect.h"

#include "data/GamePlayerData.h"
#include "data/TeamData.h"
#include "logic/commands/GameCmdDuel.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/GameScene.h"
#include "view/screens/social/MembersLostPopup.h"

namespace duelcollect
{
int SelectedTeamId()
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    return player != nullptr && player->GetSelectedTeam() != nullptr ? player->GetSelectedTeam()->GetDataID() : -1;
}

bool Leave(CBaseCCBLayer* screen, CVexaLatentObject* result, const char* owner, int* members)
{
    CWaitPopup::ClosePopUp();
    auto* command = dynamic_cast<CGameCommand::TResult*>(result);
    // A null result ends here too, because the cast of a null pointer gives null and the test
    // stops before reading it. On this path *members is not written, so the caller sets it
    // beforehand.
    if (command == nullptr || !result->IsSucceeded())
    {
        VexaLogger("WARN", "%s: nothing was collected (%d)", owner, result != nullptr ? result->GetErrorCode() : -1);
        return false;
    }
    const auto* lost = dynamic_cast<const TMembersLostResult*>(command->GetResult());
    *members = lost != nullptr ? lost->membersLost : 0;
    CGameScene* scene = CBaseCCBLayer::OpeningScene();
    if (scene == nullptr)
        return true;
    scene->PopLayer(screen);
    // The popup opens after the pop; with 0 lost it is skipped.
    if (*members >= 1)
        CBaseCCBLayer::OpenLayer<CMembersLostPopup>(CMembersLostPopup::TPopupInitInfo(*members, true));
    return true;
}
} // namespace duelcollect
