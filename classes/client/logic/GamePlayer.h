// The local player at run time, held by the game world over the player's data. The cards, the
// team, the badges and the player's periodic work come with the player's own logic; so far it
// carries its data, counts the power-up units added since the screens last looked and answers
// the club's name.
#pragma once

#include "system/core/GameObject.h"

#include <map>
#include <string>

class CGamePlayerData;
class CVexaLatentObject;

class CGamePlayer : public CGameObject
{
public:
    // The game world's player; null when no game world exists.
    static CGamePlayer* GetInstance();

    CGamePlayer() = default;
    ~CGamePlayer() override = default;

    // The player's data; null before Init.
    CGamePlayerData* GetPlayerData() const;

    // The club's name of the player's profile (empty until the player names the club).
    std::string GetTeamName() const;
    // The club's rename, paid with one rename item (137): null when the player owns none; the
    // profile change command that would run it comes with the profile commands, so null until
    // then as well.
    CVexaLatentObject* ChangeTeamName(const std::string& name);
    // A rename has been started in this run.
    bool HasChangedTeamName() const { return m_teamNameChanged; }

    // Units of a power-up item added since the screens last looked (0 when none).
    int GetPowerupNewAmount(int itemId) const;
    void AddPowerupNewAmount(int itemId, int amount) { m_powerupNewAmounts[itemId] += amount; }

private:
    bool m_teamNameChanged = false;
    std::map<int, int> m_powerupNewAmounts;
};
