// The local player at run time, held by the game world over the player's data. The cards, the
// team, the badges and the player's periodic work come with the player's own logic; so far it
// only carries its data.
#pragma once

#include "system/core/GameObject.h"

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

    // The club's name: empty until the player's profile is part of the player's data.
    std::string GetTeamName() const;
    // The club's rename, paid with one rename item (137): null when the player owns none (the
    // player's data holds no items yet, so none is owned); otherwise the profile change's result.
    CVexaLatentObject* ChangeTeamName(const std::string& name);
    // A rename has been started in this run.
    bool HasChangedTeamName() const { return m_teamNameChanged; }

private:
    bool m_teamNameChanged = false;
};
