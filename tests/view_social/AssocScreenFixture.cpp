/*
 * Sets up a game on an emulated local backend and gives the association screen tests the means to
 * fill it and read the screens. The Put methods build JSON records and hand them to Store, which
 * creates them on the server and waits for the answer. Short user names such as "ben" go through
 * UserOf and DataOf, so an association, its requests and its players refer to each other by the
 * same ids. Join then makes a stored association the player's own, so its record has to be put
 * first. The remaining helpers look up nodes in a layout and check their text, badge or
 * visibility.
 */
#include "AssocScreenFixture.h"

#include "data/AssociationData.h"
#include "support/NodeChecks.h"
#include "support/ProfileTaps.h"
#include "view/gui/Labels.h"

#include "kengine/Label.h"
#include "kengine/TestDriver.h"

#include <cjson/cJSON.h>

// Adds an association office to the building table read from the fixture file, so that Office can
// build one. The other tables stay as the base class gives them.
std::map<std::string, std::string> AssocScreenTest::ExtraTables() const
{
    std::map<std::string, std::string> tables = ScreenDataTest::ExtraTables();
    std::string buildings = datatest::ReadFixture("city/BuildingDefs.json");
    const std::string office =
        R"({"ID": 1010, "label": "assoc_office", "type": 10, "unique": true, "levels": [)"
        R"({"visualID": "", "name": "##IDS_B_OFFICE##", "desc": "", "moneyMultiplier": 1.0, "capacity": 0, "moneyPerMinute": 0},)"
        R"({"visualID": "", "name": "##IDS_B_OFFICE##", "desc": "", "moneyMultiplier": 1.0, "capacity": 0, "moneyPerMinute": 0},)"
        R"({"visualID": "", "name": "##IDS_B_OFFICE##", "desc": "", "moneyMultiplier": 1.0, "capacity": 0, "moneyPerMinute": 0}]})";
    // The last ']' in the text is taken as the end of the building list: "[{A}]" becomes "[{A},
    // {office}]". The leading comma means the list must already hold a building.
    buildings.insert(buildings.rfind(']'), ", " + office);
    tables["BuildingDefs.json"] = buildings;
    return tables;
}

// The order matters: the backend has to be in place before the types are registered, the types
// before records are stored, and the game data must exist before the world is initialised from it.
void AssocScreenTest::SetUp()
{
    ScreenDataTest::SetUp();
    // A game created on the local emulated backend (main data, public profile, blackboard); its
    // searches see the records stored.
    UseLocalBackend(m_store, [] { return static_cast<int>(PlayerDataTest::Now()); });
    for (const char* type : {"association", "transferCard", "assocRankigEntityData", "assocChat"})
        m_server->RegisterEntityType(type, true, false);
    m_server->RegisterEntityType("associationRequest", false, false);
    ASSERT_TRUE(Succeeds(m_mgr->CreateNewGameData("international03")));
    ASSERT_TRUE(m_world.Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
}

// Takes things down in reverse: the screen and the world stop while the backend and the base
// class's data are still there.
void AssocScreenTest::TearDown()
{
    m_screen.Stop();
    m_world.End();
    ReleaseLocalBackend();
    ScreenDataTest::TearDown();
}

// "me" is the game created in SetUp, whose id is only known at run time. Other users get a fixed
// one, so "ben" gives "md-ben".
std::string AssocScreenTest::DataOf(const std::string& user) const
{
    return user == "me" ? m_mgr->GetMainDataID() : "md-" + user;
}

// Stores an association whose first member is president; without members the president is empty.
// The texts go into the JSON unescaped, so names must not contain quotes or backslashes.
void AssocScreenTest::PutAssoc(const std::string& id, const std::string& name, const std::vector<std::string>& members,
                               const std::vector<std::string>& admins, int prestige, const std::vector<int>& badge)
{
    std::vector<Profile::TProfileItem> layers(badge.size());
    for (std::size_t i = 0; i < badge.size(); ++i)
        layers[i].itemId = badge[i];
    cJSON* shield = CAssociationData::ShieldToJSON(layers);
    // The printed text and the tree are two separate allocations. The text is copied into a string
    // before both are freed, and a failed print falls back to an empty shield.
    char* shieldText = cJSON_PrintUnformatted(shield);
    const std::string shieldJson = shieldText != nullptr ? shieldText : "[]";
    cJSON_free(shieldText);
    cJSON_Delete(shield);
    // Writes each user as a pair of user id and data id, separated by commas. An empty list gives
    // "[]", which is still valid JSON.
    auto pairs = [this](const std::vector<std::string>& users) {
        std::string text;
        for (const std::string& user : users)
            text += std::string(text.empty() ? "" : ",") + "[\"" + UserOf(user) + "\",\"" + DataOf(user) + "\"]";
        return "[" + text + "]";
    };
    // The president also counts as an admin and goes in front: members ben, ana, cid with admin
    // ana give ben, ana. Naming the first member in admins as well would list him twice.
    std::vector<std::string> leaders = admins;
    if (!members.empty())
        leaders.insert(leaders.begin(), members.front());
    std::string lower = name;
    // The lower-case copy is stored as name and the text as given as originalName. The cast to
    // unsigned char is needed because tolower is undefined for negative values.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The LL suffix makes the multiplication 64 bits wide; a start time in seconds times 1000
    // would not fit in an int.
    Store("association",
                  "{\"id\":\"" + id + "\",\"universe\":\"" + m_mgr->GetMainData()->GetUniverse() + "\",\"name\":\"" +
                      lower + "\",\"originalName\":\"" + name + "\",\"motto\":\"Siempre adelante\",\"open\":true,"
                      "\"president\":\"" + (members.empty() ? "" : UserOf(members.front())) + "\",\"members\":" +
                      pairs(members) + ",\"admins\":" + pairs(leaders) + ",\"prestige\":" + std::to_string(prestige) +
                      ",\"rankingPos\":3,\"randomIndex\":1,\"shield\":" + shieldJson +
                      ",\"updatedAt\":" + std::to_string(1000LL * kStart) + "}");
}

void AssocScreenTest::PutRequest(const std::string& id, const std::string& assocId, const std::string& user)
{
    Store("associationRequest",
                  "{\"id\":\"" + id + "\",\"universe\":\"" + m_mgr->GetMainData()->GetUniverse() + "\",\"userID\":\"" +
                      UserOf(user) + "\",\"userDataID\":\"" + DataOf(user) + "\",\"assocID\":\"" + assocId + "\"}");
}

// Stores two records under the same data id: the shared profile with nick, club and shield, and
// the blackboard with the association. An empty assocId means the player belongs to none.
void AssocScreenTest::PutPlayer(const std::string& user, int prestige, const std::string& assocId, int members,
                                const std::vector<int>& shield)
{
    const std::string universe = m_mgr->GetMainData()->GetUniverse();
    std::string layers;
    for (std::size_t i = 0; i < shield.size(); ++i)
        layers += ",\"shieldItem" + std::to_string(i) + "\":{\"pII\":" + std::to_string(shield[i]) + "}";
    // The count goes before the layers, so a shield of {7711} gives numShieldElements 1 and
    // shieldItem0 with pII 7711. Without a shield neither is written.
    if (!shield.empty())
        layers = ",\"numShieldElements\":" + std::to_string(shield.size()) + layers;
    Store("sharedProfile",
                  "{\"id\":\"" + DataOf(user) + "\",\"userID\":\"" + UserOf(user) + "\",\"nick\":\"Nick " + user +
                      "\",\"universe\":\"" + universe + "\",\"members\":" + std::to_string(members) +
                      ",\"prestige\":" + std::to_string(prestige) + ",\"profile\":{\"teamName\":\"Club " + user +
                      "\"" + layers + "}}");
    Store("mpBlackBoard",
                  "{\"id\":\"" + DataOf(user) + "\",\"userId\":\"" + UserOf(user) + "\",\"universe\":\"" + universe +
                      "\",\"association\":\"" + assocId + "\",\"language\":2}");
}

// A failed ASSERT leaves only this method. The test is marked as failed, but the Put method and
// the test that called it go on.
void AssocScreenTest::Store(const std::string& type, const std::string& body)
{
    ASSERT_TRUE(Settle(m_server->CreateEntity(type, body, nullptr))) << type << " " << body;
}

// Steps one frame at a time and stops as soon as the result settles. True means it settled within
// the given frames, whether it succeeded or failed.
bool AssocScreenTest::Pump(CVexaLatentObject* result, int frames)
{
    for (int i = 0; i < frames && result->IsPending(); ++i)
        Step(1);
    return !result->IsPending();
}

// The id is set first because the load goes by it, and the data is marked stale so that an
// association loaded earlier isn't kept. The final check catches a load that settled without
// finding the record.
void AssocScreenTest::Join(const std::string& id)
{
    State().SetPlayerAssocID(id);
    Associations().SetAssocStale();
    ASSERT_TRUE(Pump(Associations().LoadPlayerAssocData()));
    ASSERT_NE(Associations().GetPlayerAssoc(), nullptr);
}

// Null if the office could not be built, so callers assert on the return value.
CBuildingData* AssocScreenTest::Office(int level)
{
    CBuildingData* office = Built(kOffice);
    if (office != nullptr)
        office->SetLevel(level);
    return office;
}

// Tries the label classes in turn. A missing node fails each cast and ends in the marker text, so
// a wrong name shows up in the failure message instead of crashing or passing for an empty label.
std::string AssocScreenTest::LabelText(kengine::Node* root, const std::string& name) const
{
    kengine::Node* node = kengine::TestDriver::findByName(root, name);
    if (auto* shadow = dynamic_cast<CShadowLabel*>(node))
        return shadow->getString();
    if (auto* bmf = dynamic_cast<CCustomBMFontLabel*>(node))
        return bmf->getString();
    if (auto* ttf = dynamic_cast<kengine::LabelTTF*>(node))
        return ttf->getString();
    return "<no label " + name + ">";
}

// Checks that the badge in the row's "escudo" member stands for the user's club and not for an
// association, shows exactly the given frames in order, and opens that user's profile once when
// tapped.
void AssocScreenTest::ExpectClubBadgeOf(CBaseCCBLayer* row, const std::string& user,
                                        const std::vector<std::string>& frames) const
{
    ASSERT_NE(row, nullptr) << user;
    CProfileNode* badge = testsupport::ProfileNodeOf(row->GetMember("escudo"));
    ASSERT_NE(badge, nullptr) << user;
    EXPECT_FALSE(badge->IsAssociation()) << user;
    EXPECT_EQ(badge->GetID(), UserOf(user));
    EXPECT_EQ(badge->GetProfileID(), DataOf(user));
    EXPECT_EQ(testsupport::FramesBelow(badge->GetContent()), frames) << user;
    const std::vector<CProfileNode::SOpenRequest> opened = testsupport::OpenedByTap(badge);
    ASSERT_EQ(opened.size(), 1u) << user;
    EXPECT_FALSE(opened.front().isAssociation) << user;
    EXPECT_EQ(opened.front().id, UserOf(user));
    EXPECT_EQ(opened.front().profileId, DataOf(user));
}

// True only if the node is found and it and its parents below root are visible. The visibility of
// root itself is not looked at.
bool AssocScreenTest::Shown(kengine::Node* root, const std::string& name) const
{
    // A layer's member (a sub-layout's own root) before any node of that name.
    auto* layer = dynamic_cast<CBaseCCBLayer*>(root);
    kengine::Node* node = layer != nullptr ? layer->GetMember(name) : nullptr;
    if (node == nullptr)
        node = kengine::TestDriver::findByName(root, name);
    // A sub-layout's holder shows what its own root shows.
    if (node != nullptr && dynamic_cast<CBaseCCBLayer*>(node) == nullptr && !node->getChildren().empty())
        if (auto* sub = dynamic_cast<CBaseCCBLayer*>(node->getChildren().front()); sub != nullptr && !sub->isVisible())
            return false;
    // Climbs towards root, as a visible node under a hidden parent isn't seen. A node that was not
    // found skips the loop and gives false at the end.
    for (; node != nullptr && node != root; node = node->getParent())
        if (!node->isVisible())
            return false;
    return node != nullptr;
}
