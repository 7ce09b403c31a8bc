// The association screens over a new game with a city and the game world, on a test screen with
// English texts. Other players' records are stored on the backend as they would have written
// them: associations ("Farola FC", "Club Niebla", ...), public profiles and blackboards. The city
// tables gain an association office (definition 1010, type 10).
#pragma once

#include "ScreenDataTest.h"

#include "data/AssociationData.h"
#include "data/AssociationMgrData.h"
#include "logic/AssociationMgr.h"
#include "logic/GameWorld.h"
#include "support/MemoryStore.h"
#include "support/TestScreen.h"

#include <map>
#include <string>
#include <vector>

class AssocScreenTest : public datatest::ScreenDataTest
{
protected:
    static constexpr int kOffice = 1010;

    std::map<std::string, std::string> ExtraTables() const override;
    void SetUp() override;
    void TearDown() override;

    // An association of these [user] members (the player is "me"); the first is its president,
    // `admins` its administrators besides him; its badge of those profile-item layers.
    void PutAssoc(const std::string& id, const std::string& name, const std::vector<std::string>& members,
                  const std::vector<std::string>& admins = {}, int prestige = 40, const std::vector<int>& badge = {});
    // A join request of the user for the association.
    void PutRequest(const std::string& id, const std::string& assocId, const std::string& user);
    // Another player: a public profile (popularity 5 x members + prestige, a shield of those
    // profile-item layers) and a blackboard.
    void PutPlayer(const std::string& user, int prestige, const std::string& assocId = "", int members = 0,
                   const std::vector<int>& shield = {});
    // The player's main-data id for "me", "md-<user>" for the others.
    std::string DataOf(const std::string& user) const;
    std::string UserOf(const std::string& user) const { return user == "me" ? m_user : user; }
    // The player belongs to the association, loaded as his.
    void Join(const std::string& id);
    // An association office of that level in the city.
    CBuildingData* Office(int level);
    // Stored as the other player's client would have (its id in the body).
    void Store(const std::string& type, const std::string& body);
    bool IsStored(const std::string& type, const std::string& id) const { return m_server->FindEntity(type, id) != nullptr; }
    // Frames until the result fired.
    bool Pump(CVexaLatentObject* result, int frames = 200);

    CAssociationMgr& Associations() { return *m_world.GetAssociationMgr(); }
    CAssociationMgrData& State() { return *Associations().GetAssociationMgrData(); }
    std::string LabelText(kengine::Node* root, const std::string& name) const;
    // The row's "escudo" is the club badge of that user: his ids, the drawing of his shield
    // (those frames), and a tap that opens his public profile.
    void ExpectClubBadgeOf(CBaseCCBLayer* row, const std::string& user, const std::vector<std::string>& frames) const;
    bool Shown(kengine::Node* root, const std::string& name) const;

    MemoryStore m_store;
    CGameWorld m_world;
};
