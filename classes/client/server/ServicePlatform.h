// What the game service asks of the platform side that owns it (the system manager in the app):
// the push registration once a game is being loaded, and the terms bridge that knows whether the
// player is under age. The service holds it as this interface so that it never reaches into its
// owner.
#pragma once

class CTerms;

class IGameServicePlatform
{
public:
    virtual ~IGameServicePlatform() = default;
    virtual void RegisterForRemoteNotifications() = 0;
    // Null when there is no terms bridge.
    virtual CTerms* GetTerms() const = 0;
};
