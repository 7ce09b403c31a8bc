// Where the statistics screen leads: the kick-off screen, the team screen, the premium shop and
// the ticket opportunity. Kept apart so that the screen's rules do not depend on how each of
// those screens opens.
#pragma once

class CChampionship;
class CEventData;
class CShopPackDef;
class CVexaLatentResult;

namespace prematchroutes
{
// The kick-off screen ("previous") over the statistics screen; false when it cannot be opened.
bool OpenKickOff(CChampionship* championship, bool strategyRevealed);
// The team screen for the selected team, or for the event's team when an event record is given.
void OpenTeamScreen(CEventData* event);
void OpenPremiumShop();
// The opportunity offer of a ticket pack; its answer is the amount bought (0 none). Null when
// the offer cannot be shown.
CVexaLatentResult* OpenTicketOpportunity(const CShopPackDef* pack, int price, int quantity, int adZone);
} // namespace prematchroutes
