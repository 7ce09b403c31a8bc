// The mail screens on the data suite's local backend: the inbox's pages and rows, emptying a
// page, the reader (read once, the gift row, the reply), the new-mail form's limits and errors,
// the news panels and every mail layout binding what it names. The test fails if an engine object
// outlives it.
#include "DataTestSupport.h"

#include "data/MailMgrData.h"
#include "data/MainData.h"
#include "logic/GameCmdMgr.h"
#include "support/ProfileTaps.h"
#include "support/TestScreen.h"
#include "system/LocalizationMgr.h"
#include "system/Terms.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/screens/profile/ProfileNode.h"
#include "view/screens/social/MailReader.h"
#include "view/screens/social/MailScreens.h"
#include "view/screens/social/NewsSlots.h"

#include "kengine/Director.h"
#include "kengine/FileUtils.h"
#include "kengine/LayoutReader.h"
#include "kengine/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The fixed clock of these tests, in seconds. Stored dates are in milliseconds, so a mail of age
// 90 is written as 1699999910000 and its m_date reads back as 1699999910.
const int kNow = 1700000000;

// Builds one mail record as JSON. A non-empty extra takes the place of the default type 2, so it
// must bring its own type, and it is spliced in raw: members separated by commas, with no comma in
// front. The subject is fixed to Hello and read to false.
std::string Mail(const std::string& user, int age, const std::string& extra = "")
{
    // The LL suffix makes the multiplication 64-bit; 1700000000 * 1000 does not fit a 32-bit int.
    return "{\"user_id\":\"" + user + "\",\"from\":\"Ortolan\",\"fromUserID\":\"u-ortolan\",\"subject\":\"Hello\"," +
           "\"text\":\"Body\",\"date\":" + std::to_string((kNow - age) * 1000LL) + ",\"read\":false" +
           (extra.empty() ? ",\"type\":2" : "," + extra) + "}";
}

// Runs the real screens over the data suite's server. The terms, commands, test screen and
// localization are members, and some are reached through static pointers, so TearDown has to
// unhook them before the fixture dies. Tests store records on the server first, open a screen,
// then step frames until the answers have arrived.
class MailScreensTest : public datatest::DataTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first because the following lines already use m_server and m_mgr.
        datatest::DataTest::SetUp();
        m_server->m_plain = true;
        m_server->RegisterEntityType("mailInbox", false, false);
        CMainData* main = new CMainData();
        // The main data is handed to the manager as a raw pointer and the fixture never deletes
        // it. Mailbox() goes through this manager, so Step cannot run before this line.
        m_mgr->SetMainData(main);
        main->Init(CMainData::TMainDataInitInfo());
        // A static pointer to a fixture member: left set after the test, it would dangle, so
        // TearDown puts it back to null.
        CMailMgrData::SetTerms(&m_terms);
        m_commands.Init(CGameCmdMgr::TInitInfo());
        m_commands.Start();
        m_screen.PrepareView();
        // Taken after PrepareView and before InitManagers. What PrepareView creates belongs to the
        // baseline, while objects created from InitManagers on have to be gone again after Stop.
        m_baseline = kengine::Object::liveObjectCount();
        // If this fails, SetUp returns and the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(m_screen.InitManagers());
        m_localization.InitWithLanguageSetting(CLocalizationMgr::eLangEnglish);
        CLocalizationMgr::SetInstance(&m_localization);
        m_scene = m_screen.StartMainScene();
        Step(2);
    }
    void TearDown() override
    {
        // The screen stops before the count, since the scene and its layers are still alive until
        // then. The localization, commands and terms are unhooked only afterwards, so a layer can
        // still reach them while it is torn down.
        m_screen.Stop();
        EXPECT_EQ(kengine::Object::liveObjectCount(), m_baseline) << "an engine object outlived the test";
        CLocalizationMgr::SetInstance(nullptr);
        m_commands.End();
        CMailMgrData::SetTerms(nullptr);
        datatest::DataTest::TearDown();
    }

    CMailMgrData* Mailbox() const { return m_mgr->GetMainData()->GetMailMgr(); }
    // Writes straight to the server and waits for the answer; an inbox that is already open has to
    // refresh to see the mail. A failed ASSERT here leaves Store, not the calling test, which is
    // why tests assert the slot count afterwards.
    void Store(const std::string& body) { ASSERT_TRUE(Settle(m_server->CreateEntity("mailInbox", body, nullptr))); }
    // One pass moves the engine a frame, then updates the server, the mailbox and the commands, in
    // that order. A request sent by a tap or a scene callback therefore meets the server's update
    // in the same pass.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            kengine::TestDriver::step(1, kengine::TestDriver::kFrameStep);
            m_server->Update();
            Mailbox()->Update();
            m_commands.Update();
        }
    }
    // Waits a fixed 120 passes and checks nothing itself; the state that should have been reached
    // is asserted by the caller.
    void Settled() { Step(120); }
    // Gives null when the current layer is of another type, so a non-null result also proves which
    // screen is in front.
    template <class T> T* Top() const { return dynamic_cast<T*>(m_scene->GetCurrentLayer()); }
    // Error popups go on the scene's second top node.
    CErrorPopup* ErrorPopup() const
    {
        for (kengine::Node* child : m_scene->GetSecondTopNode()->getChildren())
            if (auto* error = dynamic_cast<CErrorPopup*>(child))
                return error;
        return nullptr;
    }
    // Taps the inner button through the test driver, so the press takes the input path instead of
    // calling a handler directly. A missing button gives false.
    static bool Press(CCustomButton* button)
    {
        return button != nullptr && kengine::TestDriver::tap(button->GetInnerButton());
    }
    // A node that was not found counts as not shown.
    static bool Shown(const kengine::Node* node) { return node != nullptr && node->isVisible(); }
    // The wait lets the page count and the first page arrive, so callers can read rows at once.
    // Mails meant for the first page must be stored before this call.
    CMailInboxLayer* OpenInbox()
    {
        CMailMainLayer* main = CMailMainLayer::Open();
        Settled();
        return main != nullptr ? main->GetInbox() : nullptr;
    }
    // Looks a node up by its layout name below root; a missing name and a node of another type
    // both give null.
    template <class T> T* Member(kengine::Node* root, const char* name) const
    {
        return dynamic_cast<T*>(kengine::TestDriver::findByName(root, name));
    }
    // A running total, so a test takes it before an action and compares the difference.
    int MailChanges() { return m_server->m_changesOf["mailInbox"]; }
    // The names a layout file refuses to bind; "unreadable" when it does not read.
    std::vector<std::string> RefusedMembers(const char* file) const
    {
        // The reader is created with new and released by hand. The refused names are copied out
        // before the release, and afterwards root is only compared with null, never used.
        auto* reader = new kengine::LayoutReader(m_screen.Director()->GetNodeLoaderLibrary());
        kengine::Node* root = reader->readNodeGraphFromFile(
            kengine::FileUtils::getInstance()->fullPathForFilename(file), nullptr, kengine::Size(320, 480));
        std::vector<std::string> refused = reader->getRefusedMembers();
        reader->release();
        if (root == nullptr)
            refused.push_back("unreadable");
        return refused;
    }

    CTerms m_terms;
    CGameCmdMgr m_commands;
    testsupport::CTestScreen m_screen;
    CLocalizationMgr m_localization;
    CGameScene* m_scene = nullptr;
    std::size_t m_baseline = 0;
};

TEST_F(MailScreensTest, EveryMailLayoutBindsWhatItNames)
{
    // Comparing with an empty vector, not just testing for emptiness, makes a failure print the
    // names that were refused.
    for (const char* file :
         {CMailMainLayer::kCCBFile, CMailInboxLayer::kCCBFile, CMailInboxSlot::kCCBFile, CMailOpenLayer::kCCBFile,
          CMailNewPopup::kCCBFile, CMailTextSlot::kCCBFile, CMailGiftSlot::kCCBFile, CNewsDuelosSlot::kCCBFile,
          CNewsFussionSlot::kCCBFile, CNewsProfileSlot::kCCBFile, CNewsQuestsSlot::kCCBFile})
        EXPECT_EQ(RefusedMembers(file), std::vector<std::string>()) << file;
}

TEST_F(MailScreensTest, ElevenMailsMakeTwoPagesAndRowsStandInFrontOfTheEarlierOnes)
{
    // Ages run from 100 down to 90, so the mail stored last is the newest.
    for (int i = 0; i < 11; ++i)
        Store(Mail(m_user, 100 - i));
    CMailInboxLayer* inbox = OpenInbox();
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(inbox->GetPageCount(), 2);
    EXPECT_EQ(inbox->GetCurrentPage(), 0);
    ASSERT_EQ(inbox->GetSlotCount(), 10);
    // Page index i is list position slotCount - 1 - i; the newest mail is page index 0.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(inbox->GetMailSlot(inbox->GetSlotCount() - 1 - i)->GetPageIndex(), i);
    // Position 9 is page index 10 - 1 - 9 = 0, the newest mail, stored with i = 10 and age 90. The
    // oldest, of age 100, is the one left for the second page.
    EXPECT_EQ(inbox->GetMailSlot(9)->GetMail()->m_date, kNow - 90);
    // Pages are counted from 0 in code and from 1 on the label.
    EXPECT_EQ(Member<CShadowLabel>(inbox, "CCLabelPagina")->getString(), "Page 1 of 2");
    EXPECT_FALSE(inbox->IsInputLocked());

    // Page index 1 holds the eleventh mail alone. As it is the last page, the next button must be
    // disabled and its pressed sprite shown in its place.
    inbox->OnNext();
    Settled();
    EXPECT_EQ(inbox->GetCurrentPage(), 1);
    EXPECT_EQ(inbox->GetSlotCount(), 1);
    EXPECT_FALSE(Member<CCustomButton>(inbox, "CCControlButtonDer")->isEnabled());
    EXPECT_TRUE(Shown(Member<kengine::Node>(inbox, "CCSpriteDerPressed")));
    // The division rounds up: 11 mails gave 2 pages, exactly 10 fill one without opening a second,
    // and 0 give no page.
    EXPECT_EQ(CMailInboxLayer::PageCount(10), 1);
    EXPECT_EQ(CMailInboxLayer::PageCount(0), 0);
}

// A player's mail shows its envelope open or closed, a game mail with gifts its gift open or
// closed, any other game mail its seal read or unread.
TEST_F(MailScreensTest, EachRowShowsTheOneIconOfItsKindAndState)
{
    // The members text is raw JSON that sets type, read state and gifts; icon names the one node
    // expected to be visible.
    struct SCase
    {
        const char* subject;
        const char* members;
        const char* icon;
    };
    // For a game mail with gifts the claimed flag decides, not the read flag: GiftToClaim is
    // already read and still shows regalo. The subjects must differ, because they are the key by
    // which a row finds its case again.
    const SCase cases[] = {
        {"PlayerUnread", "\"type\":1,\"read\":false", "CCSpriteMailClose"},
        {"PlayerRead", "\"type\":1,\"read\":true", "CCSpriteMailOpen"},
        {"GiftToClaim", "\"type\":2,\"read\":true,\"gifts\":\"5001,1\"", "regalo"},
        {"GiftClaimed", "\"type\":2,\"read\":true,\"claimed\":true,\"gifts\":\"5001,1\"", "regaloOpen"},
        {"GameUnread", "\"type\":2,\"read\":false", "KVA"},
        {"GameRead", "\"type\":2,\"read\":true", "KVAOpen"},
    };
    // Ages 10 to 15 keep the dates distinct, so the order of the rows is defined. The records are
    // written out here because Mail fixes both the subject and the read flag, which have to vary.
    int age = 10;
    for (const SCase& c : cases)
        Store("{\"user_id\":\"" + m_user + "\",\"from\":\"Ortolan\",\"subject\":\"" + c.subject +
              "\",\"date\":" + std::to_string((kNow - age++) * 1000LL) + "," + c.members + "}");
    CMailInboxLayer* inbox = OpenInbox();
    ASSERT_NE(inbox, nullptr);
    ASSERT_EQ(inbox->GetSlotCount(), 6);
    const char* const icons[] = {"CCSpriteMailOpen", "CCSpriteMailClose", "regalo", "regaloOpen", "KVA", "KVAOpen"};
    // Six rows against six icons make 36 checks, so an icon left visible by mistake fails as
    // surely as one that is missing.
    for (int position = 0; position < 6; ++position)
    {
        CMailInboxSlot* row = inbox->GetMailSlot(position);
        const std::string subject = row->GetMail()->m_subject;
        // Rows stand in the reverse of page order, so the case is found by subject instead of by
        // index.
        const auto it = std::find_if(std::begin(cases), std::end(cases), [&](const SCase& c) { return subject == c.subject; });
        // Guards the use of it->icon below: a subject without a case ends the test here.
        ASSERT_NE(it, std::end(cases)) << subject;
        for (const char* icon : icons)
            EXPECT_EQ(Shown(Member<kengine::Node>(row, icon)), std::string(icon) == it->icon) << subject << ": " << icon;
    }
}

TEST_F(MailScreensTest, AnEmptyMailboxReadsNoPageAndStaysOnPageZero)
{
    CMailInboxLayer* inbox = OpenInbox();
    ASSERT_NE(inbox, nullptr);
    // With no mail the page index stays 0 and the label says Page 0 of 0, so its first number is
    // not simply the index plus one.
    EXPECT_EQ(inbox->GetPageCount(), 0);
    EXPECT_EQ(inbox->GetCurrentPage(), 0);
    EXPECT_EQ(inbox->GetSlotCount(), 0);
    EXPECT_EQ(Member<CShadowLabel>(inbox, "CCLabelPagina")->getString(), "Page 0 of 0");
    EXPECT_FALSE(Member<CCustomButton>(inbox, "CCButtonEditar")->isEnabled());
    // Input is locked while a page loads; with no page to load the lock still has to be released,
    // or the inbox could not be used.
    EXPECT_FALSE(inbox->IsInputLocked());
}

TEST_F(MailScreensTest, EmptyingAPageKeepsTheMailsWithGiftsNotYetClaimed)
{
    Store(Mail(m_user, 3, "\"type\":2,\"gifts\":\"5001,1\""));
    Store(Mail(m_user, 2, "\"type\":2,\"gifts\":\"5001,1\""));
    CMailInboxLayer* inbox = OpenInbox();
    ASSERT_EQ(inbox->GetSlotCount(), 2);
    // The server's delete counter is compared by difference, so earlier deletes do not matter.
    const int deletes = m_server->m_deletes;
    // Both mails hold unclaimed gifts, so this clear must send no delete at all.
    inbox->OnClear();
    Settled();
    EXPECT_EQ(m_server->m_deletes, deletes) << "nothing to empty";
    Store(Mail(m_user, 1));
    // The new mail went to the server behind the open inbox, so the inbox has to count again
    // before it can show a third row.
    inbox->CountMailsAndRefreshPage();
    Settled();
    ASSERT_EQ(inbox->GetSlotCount(), 3);
    inbox->OnClear();
    Settled();
    // Of three mails just the plain one goes: one delete, two rows left.
    EXPECT_EQ(m_server->m_deletes, deletes + 1);
    EXPECT_EQ(inbox->GetSlotCount(), 2);
}

TEST_F(MailScreensTest, ErasingTheLastPagesOnlyMailMovesToTheNewLastPage)
{
    for (int i = 0; i < 11; ++i)
        Store(Mail(m_user, 100 - i));
    CMailInboxLayer* inbox = OpenInbox();
    ASSERT_NE(inbox, nullptr);
    // Eleven mails put the last page at index 1 with a single row. Erasing that row leaves 10
    // mails and one page, so index 1 no longer exists and the inbox has to fall back to index 0.
    inbox->OnLast();
    Settled();
    ASSERT_EQ(inbox->GetCurrentPage(), 1);
    ASSERT_EQ(inbox->GetSlotCount(), 1);
    // The first call enters edit mode, where touching a row ticks it instead of opening the
    // reader. The second call, with a row ticked, erases it and leaves edit mode.
    inbox->OnEdit();
    inbox->GetMailSlot(0)->OnTouch();
    const int deletes = m_server->m_deletes;
    inbox->OnEdit(); // erase
    Settled();
    EXPECT_EQ(m_server->m_deletes, deletes + 1);
    EXPECT_EQ(inbox->GetPageCount(), 1);
    EXPECT_EQ(inbox->GetCurrentPage(), 0);
    EXPECT_EQ(inbox->GetSlotCount(), 10);
    EXPECT_FALSE(inbox->IsEditing());
    EXPECT_EQ(Member<CShadowLabel>(inbox, "CCLabelPagina")->getString(), "Page 1 of 1");
    EXPECT_FALSE(inbox->IsInputLocked());
}

TEST_F(MailScreensTest, TheSelectAllBoxOfAnEmptyPageOnlyFlipsItsTick)
{
    CMailInboxLayer* inbox = OpenInbox();
    ASSERT_NE(inbox, nullptr);
    kengine::Node* tick = Member<kengine::Node>(inbox, "CCSpriteCheckbox");
    ASSERT_FALSE(Shown(tick));
    // Two taps: the first shows the tick, the second hides it again, although there is no row to
    // select.
    for (const bool shown : {true, false})
    {
        ASSERT_TRUE(kengine::TestDriver::tap(Member<kengine::Node>(inbox, "CCSpriteBox")));
        EXPECT_EQ(Shown(tick), shown);
    }
    EXPECT_EQ(inbox->GetSlotCount(), 0);
    EXPECT_FALSE(Member<CCustomButton>(inbox, "CCButtonEditar")->isEnabled());
}

TEST_F(MailScreensTest, TickingInEditModeEnablesEraseAndMarkReadOnlyWhileARowIsTicked)
{
    Store(Mail(m_user, 2));
    CMailInboxLayer* inbox = OpenInbox();
    inbox->OnEdit();
    ASSERT_TRUE(inbox->IsEditing());
    // The same button starts edit mode and, once in it, erases; that is why it is disabled while
    // no row is ticked.
    CCustomButton* erase = Member<CCustomButton>(inbox, "CCButtonEditar");
    EXPECT_FALSE(erase->isEnabled());
    inbox->GetMailSlot(0)->OnTouch();
    EXPECT_TRUE(erase->isEnabled());
    // A second touch removes the tick, and with no ticked row left the button goes back to
    // disabled.
    inbox->GetMailSlot(0)->OnTouch();
    EXPECT_FALSE(erase->isEnabled());
    // Selecting all has to tick the rows themselves, because marking read works on ticked rows.
    inbox->ToggleSelectAll();
    EXPECT_TRUE(inbox->GetMailSlot(0)->IsTicked());
    // In edit mode this button marks the ticked mails read instead of opening the form for a new
    // one, and then ends the mode.
    inbox->OnNew(); // mark read
    Settled();
    EXPECT_FALSE(inbox->IsEditing());
    // Checked on the mailbox's own data, not on the row's icon.
    EXPECT_TRUE(Mailbox()->GetMail(0)->m_read);
}

TEST_F(MailScreensTest, TheReaderMarksAnUnreadMailReadOnceAndRepliesToItsSender)
{
    // A player mail stored by its sender, with four gifts that are not the player's to claim.
    Store(Mail(m_user, 5, "\"type\":1,\"userID\":\"u-ortolan\",\"gifts\":\"5004,1,5001,2,5003,1,5002,1\""));
    CMailInboxLayer* inbox = OpenInbox();
    ASSERT_EQ(inbox->GetSlotCount(), 1);
    // Taken before the mail is opened, so that marking it read counts as exactly one change on the
    // server.
    const int changes = MailChanges();
    inbox->GetMailSlot(0)->OnTouch();
    Settled();
    CMailOpenLayer* reader = Top<CMailOpenLayer>();
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->GetMail()->m_read);
    Step(5);
    EXPECT_EQ(MailChanges(), changes + 1);
    // Filling the reader again with a mail already marked read must not send a second change.
    reader->RefillMailInfo();
    Step(5);
    EXPECT_EQ(MailChanges(), changes + 1) << "read once";
    // The gifts are shown (three of the four), without a claim button.
    EXPECT_FALSE(Shown(Member<kengine::Node>(reader, "CCButtonReenviar")));
    EXPECT_TRUE(Shown(Member<kengine::Node>(reader, "CCButtonBorrar")));
    // The gift row comes first in the reader's list; the cast fails if a text row stands there.
    auto* gifts = dynamic_cast<CMailGiftSlot*>(reader->GetList()->GetElement(0));
    ASSERT_NE(gifts, nullptr);
    EXPECT_EQ(Member<CShadowLabel>(reader, "CCLabelAsunto")->getString(), "Hello");
    // With one mail there is no neighbour to move to, so the arrow may be hidden or disabled, but
    // not both visible and enabled.
    EXPECT_FALSE(Shown(Member<kengine::Node>(reader, "CCControlButtonUp")) &&
                 Member<CCustomButton>(reader, "CCControlButtonUp")->isEnabled());

    // The sender's nick opens his profile.
    const std::vector<CProfileNode::SOpenRequest> opened = testsupport::OpenedByTap(Member<CShadowLabel>(reader, "CCLabelEnviadoPor"));
    // The tap must ask for one profile, that of a player and not of an association.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(opened[0].isAssociation);
    EXPECT_EQ(opened[0].id, "u-ortolan");

    // The reply opens the new-mail form with the sender's nick filled in and RE: put before the
    // subject, without a space.
    reader->OnReply();
    Settled();
    CMailNewPopup* form = Top<CMailNewPopup>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetRecipientInput()->GetString(), "Ortolan");
    EXPECT_EQ(form->GetSubjectInput()->GetString(), "RE:Hello");
}

TEST_F(MailScreensTest, AnotherPlayersSubjectIsShownAsWrittenAndAMailInAnothersNameLinksNobody)
{
    // A player mail whose userID is not its fromUserID, and whose subject is a text key. The
    // mismatch takes away the reply button and the profile link, while in the reader test both ids
    // are u-ortolan and the link works.
    Store("{\"user_id\":\"" + m_user + "\",\"from\":\"Ortolan\",\"fromUserID\":\"u-ortolan\",\"type\":1,"
          "\"subject\":\"##IDS_GEN_MAIL##\",\"userID\":\"u-forger\",\"date\":" + std::to_string(kNow * 1000LL) + "}");
    CMailInboxLayer* inbox = OpenInbox();
    ASSERT_EQ(inbox->GetSlotCount(), 1);
    inbox->GetMailSlot(0)->OnTouch();
    Settled();
    CMailOpenLayer* reader = Top<CMailOpenLayer>();
    ASSERT_NE(reader, nullptr);
    // The key must not be translated: a player's words are shown as they were written.
    EXPECT_EQ(Member<CShadowLabel>(reader, "CCLabelAsunto")->getString(), "##IDS_GEN_MAIL##");
    EXPECT_FALSE(Shown(Member<kengine::Node>(reader, "CCButtonResponder")));
    EXPECT_TRUE(testsupport::OpenedByTap(Member<CShadowLabel>(reader, "CCLabelEnviadoPor")).empty()) << "the nick it names opens no profile";
}

TEST_F(MailScreensTest, TheFormCutsItsInputsAndKeepsItsTextOnAnError)
{
    CMailNewPopup* form = CBaseCCBLayer::OpenLayer<CMailNewPopup>(CMailNewPopup::InitInfo());
    Settled();
    ASSERT_NE(form, nullptr);
    struct SLimit
    {
        CCCBTextInput* input;
        size_t limit;
    };
    // One character more than the limit is typed: 21 must be cut to 20 in the recipient, and 501
    // to 500 in the text.
    for (const SLimit& c : {SLimit{form->GetRecipientInput(), 20}, SLimit{form->GetTextInput(), 500}})
    {
        ASSERT_NE(c.input, nullptr);
        // The field has to be open to receive typed text, and is closed again before its content
        // is read.
        c.input->ClickTextfield(true);
        kengine::TestDriver::typeText(std::string(c.limit + 1, 'k'));
        c.input->ClickTextfield(false);
        EXPECT_EQ(c.input->GetString().size(), c.limit);
    }
    // The recipient still holds its 20 letters, so the empty text is what stops the sending.
    form->GetTextInput()->SetString("");
    form->OnSendMail();
    Settled();
    CErrorPopup* error = ErrorPopup();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetTextLabel()->getString(), m_localization.Localize("##IDS_MAIL_EMPTY_ERR##"));
    Press(error->GetRetryButton());
    Settled();
    // The same object is back in front: the error popup closed without replacing the form.
    ASSERT_EQ(Top<CMailNewPopup>(), form);

    // Nobody has the nick: the form stays with its text.
    form->GetSubjectInput()->SetString("Hi");
    form->GetTextInput()->SetString("Are you there?");
    // The recipient is still the row of k, a nick that no player has, so this time the lookup
    // fails.
    form->OnSendMail();
    Settled();
    error = ErrorPopup();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetTextLabel()->getString(), m_localization.Localize("##IDS_USER_NOT_FOUND##"));
    Press(error->GetRetryButton());
    Settled();
    ASSERT_EQ(Top<CMailNewPopup>(), form);
    EXPECT_EQ(form->GetTextInput()->GetString(), "Are you there?");
}

TEST_F(MailScreensTest, TheNewsPanelsShowTheirTexts)
{
    struct SPanel
    {
        const char* className;
        const char* title;
        const char* text;
    };
    for (const SPanel& panel :
         {SPanel{CNewsDuelosSlot::kCCBClassName, "##IDS_DUELS_COMPETITION_TITLE##", "##IDS_DUELS_COMPETITION_DESC##"},
          SPanel{CNewsFussionSlot::kCCBClassName, "##IDS_GEN_FUSSION_CAP##", "##IDS_POPUP_FEATURES_FUSSION_DESC##"},
          SPanel{CNewsProfileSlot::kCCBClassName, "##IDS_GEN_PUBLICPROFILE_CAP##", "##IDS_PUBLIC_PROFILE_DESC##"},
          SPanel{CNewsQuestsSlot::kCCBClassName, "##IDS_NEW_DAILY_QUESTS_TITLE##", "##IDS_NEW_DAILY_QUESTS_DESC##"}})
    {
        auto* slot = dynamic_cast<CNewsSlotBase*>(m_screen.Director()->_LoadCCBByClass(panel.className, nullptr));
        ASSERT_NE(slot, nullptr) << panel.className;
        // A second Init on the same slot must give the same texts, as happens when a slot is used
        // again.
        for (int twice = 0; twice < 2; ++twice)
        {
            ASSERT_TRUE(slot->Init(CBaseCCBSlot::TSlotInitInfoBase(panel.className)));
            EXPECT_EQ(slot->GetTitle()->getString(), m_localization.Localize(panel.title)) << panel.className;
            EXPECT_EQ(slot->GetText()->getString(), m_localization.Localize(panel.text)) << panel.className;
        }
        // Were the key to come back untranslated, the comparisons above could match key against
        // key and prove nothing.
        EXPECT_NE(m_localization.Localize(panel.title), panel.title) << "a sample text";
        // Entering the scene and leaving it with cleanup makes the scene drop the slot before
        // TearDown counts the live objects.
        m_scene->addChild(slot);
        slot->removeFromParentAndCleanup(true);
    }
}
} // namespace
