// What the duel screens that collect (the result screen, the reports popup) do once the collect
// command answered: the wait popup closes; a success pops the screen and tells the members lost
// in the members-lost popup with its duel flag; a failure leaves the screen as it was.
#pragma once

class CBaseCCBLayer;
class CVexaLatentObject;

namespace duelcollect
{
// The player's selected team's data id, or -1.
int SelectedTeamId();
// True when the collect succeeded and the screen left; the members lost in *members.
bool Leave(CBaseCCBLayer* screen, CVexaLatentObject* result, const char* owner, int* members);
} // namespace duelcollect
