/*
 * Runs CGameService against the real preferences and a real store file in an emptied data dir.
 * Init is the centre of it: where no store file exists and the preferences hold an auth type, it
 * moves the old keys into the key-value store, saves GameData.dat and then empties the
 * preferences. The cases vary one condition each: an unwritable path, no auth type, a store file
 * already there. The rest covers what End() releases and how session starts are counted.
 * Preferences, writable path and the service instance are process-wide, so the fixture resets the
 * first two around each case.
 */
#include "server/GameService.h"
#include "kengine/FileUtils.h"
#include "server/TextScrambler.h"
#include "server/VexaKeyValueStore.h"
#include "server/VexaUserDefaults.h"
#include "support/JvmSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
class GameServiceTest : public testsupport::JvmTest
{
protected:
    void SetUp() override
    {
        JvmTest::SetUp();
        testsupport::JavaPreferences::Clear();
        kengine::FileUtils* files = kengine::FileUtils::getInstance();
        m_oldWritable = files->getWritablePath();
        m_dataDir = testsupport::Jvm::DataDir() + "/service/";
        // A GameData.dat left by an earlier run would make Init skip the migration, so the dir is
        // wiped before it is created again.
        std::filesystem::remove_all(m_dataDir);
        std::filesystem::create_directories(m_dataDir);
        files->setWritablePath(m_dataDir);
    }
    void TearDown() override
    {
        kengine::FileUtils::getInstance()->setWritablePath(m_oldWritable);
        testsupport::JavaPreferences::Clear();
        JvmTest::TearDown();
    }

    // Writes the preferences an older installation left behind.
    static void WriteOldPreferences(const std::string& mainData)
    {
        // Written through a defaults object of its own, which is gone before the service under
        // test opens the same preferences.
        std::unique_ptr<CVexaUserDefaults> defaults(CVexaUserDefaults::CreateAndInit({}));
        defaults->SetValueForKey("authType", "internal");
        defaults->SetValueForKey("authID", "dev-4471");
        defaults->SetValueForKey("lastUserID", "u-118");
        defaults->SetValueForKey("sessionToken", "tok-zeta");
        defaults->SetValueForKey("alwaysLoginPopup", true);
        defaults->SetValueForKey("mainData", mainData.c_str());
        defaults->Synchronize();
    }

    std::string m_oldWritable;
    std::string m_dataDir;
};
} // namespace

TEST_F(GameServiceTest, AFirstRunMovesAnOlderInstallationsKeysIntoTheStore)
{
    std::string scrambled;
    // The old preferences hold mainData scrambled while the store must return plain JSON, so the
    // final comparison also proves that the move unscrambles it.
    EncryptString("{\"club\":\"Ostravel Rovers\"}", scrambled, 77u);
    WriteOldPreferences(scrambled);

    CGameService service;
    ASSERT_TRUE(service.Init(CGameControllerBase::TInitInfoBase()));
    CVexaKeyValueStore* store = service.GetKeyValueStore();
    EXPECT_EQ(store->GetStringForKey("authType", ""), "internal");
    EXPECT_EQ(store->GetStringForKey("authID", ""), "dev-4471");
    EXPECT_EQ(store->GetStringForKey("lastUserID", ""), "u-118");
    EXPECT_EQ(store->GetStringForKey("sessionToken", ""), "tok-zeta");
    EXPECT_TRUE(store->GetBoolForKey("alwaysLoginPopup", false));
    EXPECT_EQ(store->GetStringForKey("mainData", ""), "{\"club\":\"Ostravel Rovers\"}");
    // The file is there before End() is called: Init itself saves what it moved.
    EXPECT_TRUE(std::filesystem::exists(m_dataDir + "GameData.dat"));
    // The preferences are emptied, so the next run finds nothing to move.
    EXPECT_EQ(testsupport::JavaPreferences::Get("authType"), "");
    EXPECT_EQ(testsupport::JavaPreferences::Get("sessionToken"), "");
    service.End();

    // A later run with a store file leaves new preferences alone.
    WriteOldPreferences("other");
    CGameService again;
    ASSERT_TRUE(again.Init(CGameControllerBase::TInitInfoBase()));
    EXPECT_EQ(again.GetKeyValueStore()->GetStringForKey("mainData", ""), "{\"club\":\"Ostravel Rovers\"}");
    // The key written a moment ago is still there, so the second Init neither moved nor cleared
    // anything.
    EXPECT_EQ(testsupport::JavaPreferences::Get("authType"), "internal");
}

TEST_F(GameServiceTest, AMigrationThatCannotBeSavedKeepsThePreferences)
{
    WriteOldPreferences("{}");
    // This subdirectory is never created, so the store file cannot be written. Init still succeeds
    // and serves the moved keys from memory.
    kengine::FileUtils::getInstance()->setWritablePath(m_dataDir + "missing/");
    {
        CGameService service;
        ASSERT_TRUE(service.Init(CGameControllerBase::TInitInfoBase()));
        EXPECT_EQ(service.GetKeyValueStore()->GetStringForKey("authID", ""), "dev-4471");
    }
    EXPECT_EQ(testsupport::JavaPreferences::Get("authID"), "dev-4471") << "the only copy stays";
    // With a writable dir again the kept preferences are migrated a second time, and now that the
    // save works they are emptied.
    kengine::FileUtils::getInstance()->setWritablePath(m_dataDir);
    CGameService again;
    ASSERT_TRUE(again.Init(CGameControllerBase::TInitInfoBase()));
    EXPECT_EQ(again.GetKeyValueStore()->GetStringForKey("authID", ""), "dev-4471");
    EXPECT_EQ(testsupport::JavaPreferences::Get("authID"), "");
}

TEST_F(GameServiceTest, AFirstRunWithoutAnAuthTypeMigratesNothing)
{
    // Only a user ID is stored. Without authType the key is neither copied to the store nor
    // removed from the preferences.
    std::unique_ptr<CVexaUserDefaults> defaults(CVexaUserDefaults::CreateAndInit({}));
    defaults->SetValueForKey("lastUserID", "u-9");
    defaults->Synchronize();

    CGameService service;
    ASSERT_TRUE(service.Init(CGameControllerBase::TInitInfoBase()));
    EXPECT_FALSE(service.GetKeyValueStore()->CheckKeyValue("lastUserID"));
    EXPECT_EQ(testsupport::JavaPreferences::Get("lastUserID"), "u-9");
    EXPECT_FALSE(std::filesystem::exists(m_dataDir + "GameData.dat"));
}

TEST_F(GameServiceTest, EndReleasesTheStoresAndGetInstanceFollowsTheObject)
{
    {
        CGameService service;
        // The instance pointer is set by construction, before Init has run.
        EXPECT_EQ(CGameService::GetInstance(), &service);
        ASSERT_TRUE(service.Init(CGameControllerBase::TInitInfoBase()));
        EXPECT_NE(service.GetUserDefaults(), nullptr);
        service.End();
        EXPECT_FALSE(service.IsInitialised());
        EXPECT_EQ(service.GetUserDefaults(), nullptr);
        EXPECT_EQ(service.GetKeyValueStore(), nullptr);
    }
    EXPECT_EQ(CGameService::GetInstance(), nullptr);
}

TEST_F(GameServiceTest, TheSessionClockStartsOncePerResumeAndEndsOncePerPause)
{
    CGameService service;
    ASSERT_TRUE(service.Init(CGameControllerBase::TInitInfoBase()));
    // A resume with a stored token starts the session both from the time re-sync and from the
    // session restore: it counts once.
    service.ResumeAllGameActivity();
    service.StartSessionTime();
    service.StartSessionTime();
    EXPECT_EQ(service.GetSessionStartCount(), 1u);
    EXPECT_TRUE(service.IsSessionTimeRunning());

    // Background while already paused (terms overlay up) does not pause twice.
    service.PauseAllGameActivity();
    EXPECT_TRUE(service.IsActivityPaused());
    service.PauseAllGameActivity();
    // One resume undoes both pauses: the paused state is a flag, not a depth.
    service.ResumeAllGameActivity();
    EXPECT_FALSE(service.IsActivityPaused());
    service.EndSessionTime();
    service.StartSessionTime();
    service.StartSessionTime();
    // EndSessionTime re-arms the clock, so of the two starts after it one counts: 1 + 1 = 2.
    EXPECT_EQ(service.GetSessionStartCount(), 2u);
}
