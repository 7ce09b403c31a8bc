// The hub scene over a new game: the main header follows the screen at the front, the city
// layer hears of every return to it exactly once, and banners show one after another (an
// album prize's icon by its item's category, an achievement also told to the bulletin).
#include "ScreenDataTest.h"

#include "view/gui/Labels.h"
#include "view/screens/city/CityLayer.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/HeaderCompMain.h"
#include "view/screens/profile/FavTeamScreens.h"

#include "view/screens/progress/AchievementNotify.h"
#include "view/screens/progress/LevelUpPopups.h"

#include "content/GameObjectDef.h"
#include "content/GuideDefs.h"
#include "content/LevelDefs.h"
#include "content/PackDefs.h"
#include "logic/BulletinMgr.h"
#include "logic/GameWorld.h"

#include "kengine/Sprite.h"
#include "kengine/TestDriver.h"

#include <cjson/cJSON.h>

namespace
{
// A screen (touch group 3) or a popup (group 1) that configures the header.
class CHeaderScreen : public CSceneLayer, public ICityHeaderConfigurator
{
public:
    // The touch group alone decides whether the layers below are hidden: group 3 gives hideBelow
    // true, group 1 gives false. The member is read at the time of the call, so the group has to
    // be set before the scene asks for the configuration.
    TDisplayConfig GetDisplayConfig() const override
    {
        TDisplayConfig config;
        config.touchGroup = m_group;
        config.hideBelow = m_group == 3;
        return config;
    }
    // Answers in context mode for popups too. A popup pushed with its own text therefore offers
    // settings that the scene must pass over, which is what the header test relies on.
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override
    {
        CHeaderCompMain::THeaderDisplayInfo info;
        info.mode = CHeaderCompMain::eModeContext;
        info.contextText = m_text;
        return info;
    }
    // The default is a full screen. Push overwrites both fields after the layer is created and
    // before it reaches the scene.
    int m_group = 3;
    std::string m_text;
};

// Puts a city scene at the front of the director for each test. The push and pop helpers run 30
// frames each, so the checks after them see a settled stack and not one in the middle of an
// animation.
class CitySceneTest : public datatest::ScreenDataTest
{
protected:
    // The order matters: the base fixture and the new game come first because the scene is built
    // over that game. The director then gets 30 frames to make the scene current. The last
    // assertion ties m_city to GetCurrScene, so the static queries used below, such as
    // IsCityLayerVisible, speak of this scene.
    void SetUp() override
    {
        datatest::ScreenDataTest::SetUp();
        NewCity();
        m_city = CGameScene::CreateAndInit<CCityScene>(CGameScene::TInitInfo());
        ASSERT_NE(m_city, nullptr);
        m_screen.Director()->ReplaceScene(m_city);
        Step(30);
        ASSERT_EQ(CCityScene::GetCurrScene(), m_city);
    }
    // Gives null if the root layer is of another type, so tests assert on it before they use it.
    CCityLayer* CityLayer() const { return dynamic_cast<CCityLayer*>(m_city->GetRootLayer()); }
    // The returned pointer is for comparing with the front layer while this one is still on the
    // stack; the fixture does not own it.
    CHeaderScreen* Push(int group, const char* text)
    {
        CHeaderScreen* layer = CSceneLayer::CreateAndInit<CHeaderScreen>(CSceneLayer::TInitInfo(false, true));
        layer->m_group = group;
        layer->m_text = text;
        // Group and text are already in place here, so whatever the scene reads during the push is
        // this layer's final configuration.
        m_city->PushLayer(layer, false);
        Step(30);
        return layer;
    }
    // Names no layer: it takes off whichever is at the front, so pops undo pushes in reverse
    // order.
    void Pop()
    {
        m_city->PopLayer(CSceneLayer::eEntryAnimOwn);
        Step(30);
    }

    // Set in SetUp and never deleted by the fixture, since the scene is handed to the director
    // there.
    CCityScene* m_city = nullptr;
};

// The two screens carry different texts so that each step can be told apart. The label goes
// Plantilla, Fichajes, still Fichajes under and after the popup, then Plantilla again, and the
// mode returns to profile once the stack is empty above the city. The second Plantilla shows that
// a pop applies the revealed screen's settings afresh.
TEST_F(CitySceneTest, TheHeaderFollowsTheFullScreenAtTheFrontAndIgnoresPopups)
{
    ASSERT_NE(m_city->m_pHeader, nullptr);
    ASSERT_NE(CityLayer(), nullptr);
    EXPECT_EQ(m_city->m_pHeader->GetMode(), CHeaderCompMain::eModeProfile);
    Push(3, "Plantilla");
    EXPECT_EQ(m_city->m_pHeader->GetMode(), CHeaderCompMain::eModeContext);
    EXPECT_EQ(m_city->m_pHeader->GetContextLabel()->getString(), "Plantilla");
    Push(3, "Fichajes");
    EXPECT_EQ(m_city->m_pHeader->GetContextLabel()->getString(), "Fichajes");
    Push(1, "Aviso");
    EXPECT_EQ(m_city->m_pHeader->GetContextLabel()->getString(), "Fichajes") << "a popup leaves the header";
    Pop();
    EXPECT_EQ(m_city->m_pHeader->GetContextLabel()->getString(), "Fichajes");
    Pop();
    EXPECT_EQ(m_city->m_pHeader->GetContextLabel()->getString(), "Plantilla") << "the revealed screen's settings";
    Pop();
    EXPECT_EQ(m_city->m_pHeader->GetMode(), CHeaderCompMain::eModeProfile) << "back in the city";
}

TEST_F(CitySceneTest, TheFavouriteTeamListIsAScreenThatSetsTheHeader)
{
    ASSERT_NE(m_city->m_pHeader, nullptr);
    // Both ways of opening the list must configure the header alike. Each pass ends with a pop
    // back to the city, so the second one starts from the profile mode again.
    for (bool fromReminder : {false, true})
    {
        // Open takes no scene. The pop through m_city at the end of the pass only works because
        // the list lands on that scene's stack.
        CFavTeamListLayer* list = CFavTeamListLayer::Open(fromReminder);
        ASSERT_NE(list, nullptr);
        Step(30);
        EXPECT_EQ(m_city->m_pHeader->GetMode(), CHeaderCompMain::eModeContext) << fromReminder;
        EXPECT_EQ(m_city->m_pHeader->GetContextLabel()->getString(), Localized("##IDS_WTT_EDIT##")) << fromReminder;
        Pop();
        EXPECT_EQ(m_city->m_pHeader->GetMode(), CHeaderCompMain::eModeProfile) << "back in the city";
    }
}

// The visit count goes 0, 1, 2. With two screens stacked, the first pop only reveals Plantilla and
// adds nothing; the second reveals the city and adds one.
TEST_F(CitySceneTest, EveryReturnToTheCityLayerIsHeardExactlyOnce)
{
    CCityLayer* city = CityLayer();
    ASSERT_NE(city, nullptr);
    EXPECT_TRUE(CCityScene::IsCityLayerVisible());
    Push(3, "Plantilla");
    Push(3, "Fichajes");
    EXPECT_FALSE(CCityScene::IsCityLayerVisible());
    Pop();
    EXPECT_EQ(city->GetVisitCount(), 0) << "not back in the city yet";
    Pop();
    EXPECT_EQ(city->GetVisitCount(), 1);
    // The scene keeps a count of its own, which must agree with the layer's after the same return.
    EXPECT_EQ(m_city->GetComeBackCount(), 1);
    EXPECT_TRUE(CCityScene::IsCityLayerVisible());
    // Closing a popup that lay directly over the city counts as a return as well, so the count
    // goes from 1 to 2.
    Push(1, "Aviso");
    Pop();
    EXPECT_EQ(city->GetVisitCount(), 2);
    Step(60);
    EXPECT_EQ(city->GetVisitCount(), 2) << "idle frames are no return";
}

// A level gained under another screen opens its popup from the city layer's frame, once a full
// screen is on top: a popup over it holds it back.
TEST_F(CitySceneTest, ALevelUpWaitsForAFullScreenOnTopThenShowsOverIt)
{
    // The popup goes on top before the level is gained, so the level-up finds the way blocked and
    // has to wait.
    Push(3, "Plantilla");
    CHeaderScreen* notice = Push(1, "Aviso");
    CGamePlayerData& player = Player();
    const int start = player.GetLevel();
    const CLevelDef* next = m_content->Get().GetLevelDefByLvl(start + 1);
    ASSERT_NE(next, nullptr);
    // Adds just what is missing to the next level's threshold: with a threshold of 100 and 30
    // points held, it would add 70. The assertion below makes sure that exactly one level was
    // gained, so only one popup is due.
    player.AddXp(next->GetExp() - player.GetXP());
    ASSERT_EQ(player.GetLevel(), start + 1);
    Step(30);
    EXPECT_EQ(m_city->GetCurrentLayer(), notice) << "a popup on top";
    Pop();
    // The 30 frames inside Pop are enough for the waiting popup to open, as Plantilla is now the
    // front layer.
    auto* popup = dynamic_cast<CLevelUpPopup*>(m_city->GetCurrentLayer());
    ASSERT_NE(popup, nullptr) << "over the full screen";
    EXPECT_EQ(popup->GetLevelLabel()->getString(), CSceneLayer::Localized("##IDS_LEVELUP_LVL##", std::to_string(start + 1)));
    // Removes this popup by pointer. Plantilla is on top again afterwards, so the condition for
    // showing is met once more, and finding no popup proves that the level is not announced twice.
    m_city->PopLayer(popup);
    Step(30);
    EXPECT_EQ(dynamic_cast<CLevelUpPopup*>(m_city->GetCurrentLayer()), nullptr) << "once";
}

TEST_F(CitySceneTest, BannersShowOneAfterAnother)
{
    // Empty definitions will do, because the queue is checked by address only. It holds pointers
    // to these locals, so both banners are ended before the test returns.
    CGameObjectDef first;
    CGameObjectDef second;
    m_city->OnAchievementToShow(&first);
    m_city->OnAlbumPrizeToShow(&second);
    // A null definition is dropped: three calls leave two entries.
    m_city->OnAchievementToShow(nullptr);
    Step(1);
    EXPECT_TRUE(m_city->IsNotificationShowing());
    ASSERT_EQ(m_city->GetNotificationQueue().size(), 2u);
    EXPECT_EQ(m_city->GetNotificationQueue().front(), &first);
    // The entry being shown stays at the front of the queue while it shows, so the size is still 2
    // after more frames.
    Step(5);
    EXPECT_EQ(m_city->GetNotificationQueue().size(), 2u) << "the head shows until it ends";
    // Ends the banner by hand and does not wait for its timeline. The showing flag falls at once,
    // and the next entry is taken up on the following frame.
    m_city->OnAchievNotifyEnds();
    EXPECT_FALSE(m_city->IsNotificationShowing());
    Step(1);
    EXPECT_TRUE(m_city->IsNotificationShowing());
    EXPECT_EQ(m_city->GetNotificationQueue().front(), &second);
    m_city->OnAchievNotifyEnds();
    Step(1);
    EXPECT_FALSE(m_city->IsNotificationShowing());
    EXPECT_TRUE(m_city->GetNotificationQueue().empty());
}
// A trophy and an album prize of the sample tables: each shows its banner over everything,
// with its name, for the banner's timeline; the next follows once it has ended.
TEST_F(CitySceneTest, EachBannerShowsWhatItTookAndTheNextFollowsWhenItEnds)
{
    // The waits bracket the banner's timeline: the first is still up after 60 more frames, the
    // second has replaced it 150 frames later, and 200 frames after that nothing is left. A longer
    // timeline would need longer waits here.
    CAchievementDef trophy;
    cJSON* row = cJSON_Parse(R"({"ID": 8101, "label": "trophy_first", "name": "##IDS_ACH_TROPHY##", "desc": "##IDS_ACH_TROPHY_DESC##",
                                 "type": 0, "qId": 7005, "gph": "grpEsp_trophy_first@2x.png"})");
    ASSERT_TRUE(trophy.LoadFromJSON(row));
    // The parsed tree is freed before the definition is used, so the test depends on the loader
    // having taken its own copies of the texts.
    cJSON_Delete(row);
    CAlbumPrizeDef album;
    row = cJSON_Parse(R"({"ID": 8301, "label": "silver_set", "name": "##IDS_ALBUM_SILVER##", "description": "##IDS_ALBUM_SILVER_DESC##",
                          "condition": 1, "graphicId": 7702, "quantity": 3, "countries": [], "categories": [2],
                          "positions": [], "ids": []})");
    ASSERT_TRUE(album.LoadFromJSON(row));
    cJSON_Delete(row);
    const CAchievementDef* achievement = &trophy;
    const CAlbumPrizeDef* prize = &album;
    m_city->OnAchievementToShow(achievement);
    m_city->OnAlbumPrizeToShow(prize);
    Step(1);
    CAchievementNotify* banner = m_city->GetBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getParent(), m_city->GetFirstTopNode()) << "over the header and every screen";
    EXPECT_TRUE(banner->IsAchievement());
    EXPECT_NE(kengine::TestDriver::findByLabelText(banner, Localized(achievement->GetName().c_str())), nullptr);
    EXPECT_NE(banner->GetIconHolder(), nullptr);
    Step(60);
    // Comparing pointers shows that it is still the same banner and not a second one built for the
    // same entry.
    EXPECT_EQ(m_city->GetBanner(), banner) << "it shows for its whole timeline";
    Step(150);
    banner = m_city->GetBanner();
    ASSERT_NE(banner, nullptr) << "the album prize follows";
    EXPECT_FALSE(banner->IsAchievement());
    EXPECT_NE(kengine::TestDriver::findByLabelText(banner, Localized(prize->GetName().c_str())), nullptr);
    // The one entry left is the prize now on show.
    EXPECT_EQ(m_city->GetNotificationQueue().size(), 1u);
    Step(200);
    EXPECT_EQ(m_city->GetBanner(), nullptr);
    EXPECT_FALSE(m_city->IsNotificationShowing());
    EXPECT_TRUE(m_city->GetNotificationQueue().empty());
}
} // namespace

namespace
{
// An album prize's banner icon is the profile item it unlocks: a shirt pattern (category 0) at
// 0.4, a shield part (1) in white, any other in grey.
struct SPrizeIconCase
{
    // Also becomes the suffix of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // Goes into the prize's row as graphicId and picks the item whose picture is shown.
    int graphicId;
    // The sprite frame name that the test registers, so that the item's picture can be built.
    const char* graphic;
    float scale;
    // Expected colour of the first child in the icon, the bottom piece of the picture.
    kengine::Color3B firstColour;
};

// googletest finds this overload and prints the case's name in failure messages, in place of the
// raw bytes of the struct.
void PrintTo(const SPrizeIconCase& c, std::ostream* os)
{
    *os << c.name;
}

// Keeps the whole city setup, so each case runs on a fresh scene with an empty banner queue.
class CityScenePrizeIconTest : public CitySceneTest, public ::testing::WithParamInterface<SPrizeIconCase>
{
};

// One row for each branch of the icon's choice. The shield colour stands for the remaining
// categories and shares its grey with the shirt but not the 0.4 scale.
const SPrizeIconCase kPrizeIcons[] = {
    {"ShirtPattern", 7701, "shirt_a", 0.4f, kengine::Color3B(182, 183, 187)},
    {"ShieldPart", 7711, "shield_base", 1.0f, kengine::Color3B(255, 255, 255)},
    {"ShieldColour", 7721, "swatch", 1.0f, kengine::Color3B(182, 183, 187)},
};

TEST_P(CityScenePrizeIconTest, TheBannerShowsTheUnlockedItemByItsCategory)
{
    const SPrizeIconCase& c = GetParam();
    // A frame of 30 by 30 without a texture lets the sprite be found by name without loading an
    // image.
    kengine::SpriteFrameCache::getInstance()->addSpriteFrame(
        kengine::SpriteFrame::create(nullptr, kengine::Rect(0, 0, 30, 30)), c.graphic);
    CAlbumPrizeDef album;
    const std::string json = R"({"ID": 8301, "label": "set", "name": "##IDS_ALBUM_SILVER##", "description": "##D##",
                                 "condition": 1, "graphicId": )" +
                             std::to_string(c.graphicId) +
                             R"(, "quantity": 3, "countries": [], "categories": [2], "positions": [], "ids": []})";
    cJSON* row = cJSON_Parse(json.c_str());
    ASSERT_TRUE(album.LoadFromJSON(row));
    cJSON_Delete(row);
    m_city->OnAlbumPrizeToShow(&album);
    Step(1);
    CAchievementNotify* banner = m_city->GetBanner();
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->GetIconHolder(), nullptr);
    // The holder has one child, the icon node, which carries the scale. The coloured sprites are
    // children of that node, one level further down.
    ASSERT_EQ(banner->GetIconHolder()->getChildrenCount(), 1u);
    kengine::Node* icon = banner->GetIconHolder()->getChildren().front();
    EXPECT_FLOAT_EQ(icon->getScale(), c.scale);
    ASSERT_FALSE(icon->getChildren().empty()) << "the item's own picture";
    auto* first = dynamic_cast<kengine::Sprite*>(icon->getChildren().front());
    ASSERT_NE(first, nullptr);
    const kengine::Color3B colour = first->getColor();
    EXPECT_EQ(colour.r, c.firstColour.r);
    EXPECT_EQ(colour.g, c.firstColour.g);
    EXPECT_EQ(colour.b, c.firstColour.b);
    // Ends the banner while the prize definition on this stack still exists.
    m_city->OnAchievNotifyEnds();
}

INSTANTIATE_TEST_SUITE_P(Categories, CityScenePrizeIconTest, ::testing::ValuesIn(kPrizeIcons),
                         [](const ::testing::TestParamInfo<SPrizeIconCase>& info) { return std::string(info.param.name); });

// A banner of an achievement is also a bulletin note; one of an album prize is not.
TEST_F(CitySceneTest, AnAchievementsBannerIsReportedToTheBulletin)
{
    // The bulletin is reached through its static instance, which is checked only after the world
    // has been set up.
    CGameWorld world;
    ASSERT_TRUE(world.Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
    CBulletinMgr* bulletin = CBulletinMgr::GetInstance();
    ASSERT_NE(bulletin, nullptr);
    // Starts from no notes, so the counts below come from the two banners alone.
    bulletin->ClearNotes();
    CAchievementDef trophy;
    cJSON* row = cJSON_Parse(R"({"ID": 8101, "label": "trophy_first", "name": "##IDS_ACH_TROPHY##", "desc": "##D##",
                                 "type": 0, "qId": 7005, "gph": "grpEsp_trophy_first@2x.png"})");
    ASSERT_TRUE(trophy.LoadFromJSON(row));
    cJSON_Delete(row);
    CAlbumPrizeDef album;
    row = cJSON_Parse(R"({"ID": 8301, "label": "set", "name": "##IDS_ALBUM_SILVER##", "description": "##D##",
                          "condition": 1, "graphicId": 7702, "quantity": 3, "countries": [], "categories": [2],
                          "positions": [], "ids": []})");
    ASSERT_TRUE(album.LoadFromJSON(row));
    cJSON_Delete(row);
    // The prize is queued first on purpose. After one frame the achievement is already waiting in
    // the queue, yet there is no note, which shows that the note is made when the banner appears
    // and not when it is queued.
    m_city->OnAlbumPrizeToShow(&album);
    m_city->OnAchievementToShow(&trophy);
    Step(1);
    EXPECT_TRUE(bulletin->GetNotes().empty()) << "an album prize is no note";
    m_city->OnAchievNotifyEnds();
    Step(1);
    ASSERT_EQ(bulletin->GetNotes().size(), 1u);
    EXPECT_EQ(bulletin->GetNotes().front()->type, CBulletinMgr::eNoteAchievement);
    m_city->OnAchievNotifyEnds();
    Step(1);
    EXPECT_EQ(bulletin->GetNotes().size(), 1u) << "once per banner";
    // The world is a local and goes at the end of this scope, so the screens are stopped while it
    // still exists.
    m_screen.Stop();
}
} // namespace
