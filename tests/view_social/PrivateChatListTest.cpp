// The list of the player's private conversations: one row per conversation with the peer's nick
// and club badge and its first line, the selection that enables erasing, and a row that opens
// the conversation.
#include "AssocScreenFixture.h"

#include "data/ChatData.h"
#include "logic/ChatMgr.h"
#include "support/NodeChecks.h"
#include "system/Utils.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/screens/social/ChatLayer.h"

#include "kengine/TestDriver.h"

namespace
{
// Conversations are written to the test server as stored entities, and the chat layer is then
// opened in its private list mode to load them. ben and ana get different shield items, so a row's
// badge can be told apart as well as its nick. A test has to store its conversations before
// OpenList, because the rows are read from what that opening loaded.
class PrivateChatListTest : public AssocScreenTest
{
protected:
    void SetUp() override
    {
        AssocScreenTest::SetUp();
        // The entity type is registered before the tests store anything of it, and the base set-up
        // has to run first.
        m_server->RegisterEntityType("privateChat", true, false);
        testsupport::AddBlankFrames({"shield_base", "shield_band"});
        PutPlayer("ben", 10, "", 0, {7711});
        PutPlayer("ana", 10, "", 0, {7712});
        ASSERT_TRUE(m_private.Init(CGameObject::TInitInfoBase()));
    }
    // A conversation of the player with that user, as the first of the two to write stored it.
    void Conversation(const std::string& id, const std::string& user, const std::vector<std::string>& lines)
    {
        std::string first, second, list;
        // OrderPair decides which of the two data IDs goes into user1MaindataID and which into
        // user2MaindataID, so the stored pair follows the rule of the production code.
        CPrivateChatData::OrderPair(DataOf("me"), DataOf(user), first, second);
        // A message is an array of time, nick, text, user ID and data ID, with a comma put before
        // all but the first. The text goes in unescaped, so a line must hold no quotes or
        // backslashes. No lines gives "messages":[], a conversation without a first line.
        for (const std::string& line : lines)
            list += std::string(list.empty() ? "" : ",") + "[" + std::to_string(kLineTime) + ",\"Nick " + user +
                    "\",\"" + line + "\",\"" + UserOf(user) + "\",\"" + DataOf(user) + "\"]";
        Store("privateChat", "{\"id\":\"" + id + "\",\"universe\":\"" + m_mgr->GetMainData()->GetUniverse() +
                                 "\",\"user1MaindataID\":\"" + first + "\",\"user2MaindataID\":\"" + second +
                                 "\",\"messages\":[" + list + "]}");
    }
    CChatLayer* OpenList()
    {
        CChatLayer::TCLInfo info;
        info.mode = CChatLayer::ePrivateList;
        CChatLayer* layer = CBaseCCBLayer::OpenLayer<CChatLayer>(info);
        EXPECT_NE(layer, nullptr);
        Step(120);
        return layer;
    }
    // The cast keeps just the conversation slots, so a slot of another class in the same list does
    // not disturb the counts.
    static std::vector<CChatPrivateSlot*> Rows(const CChatLayer* layer)
    {
        std::vector<CChatPrivateSlot*> rows;
        for (CBaseCCBSlot* slot : layer->GetList()->GetScrollList()->GetHandler()->GetSlots())
            if (auto* row = dynamic_cast<CChatPrivateSlot*>(slot))
                rows.push_back(row);
        return rows;
    }
    // Finds the row by the peer's shown nick, which is "Nick " plus the short name. Returns null
    // when no row matches, so callers assert on it.
    CChatPrivateSlot* RowOf(const CChatLayer* layer, const std::string& user) const
    {
        for (CChatPrivateSlot* row : Rows(layer))
            if (LabelText(row, "nickLbl") == "Nick " + user)
                return row;
        return nullptr;
    }

    // The lines share this one time, which lets the expected date be worked out with the same
    // formatter the test calls below.
    static constexpr int kLineTime = 1700000000;
    CPrivateChatMgr m_private;
};

TEST_F(PrivateChatListTest, EachConversationShowsItsPeersNickBadgeAndFirstLine)
{
    Conversation("p1", "ben", {"hola", "sigues ahi?"});
    Conversation("p2", "ana", {});
    CChatLayer* layer = OpenList();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(Rows(layer).size(), 2u);
    struct SRow
    {
        const char* user;
        const char* line;
        int time;
        const char* frame;
    };
    // ana's conversation has no messages, so its row must still appear, with an empty text and the
    // date made from time 0. ben's row shows "hola" and not the later line.
    for (const SRow& c : {SRow{"ben", "hola", kLineTime, "shield_base"}, SRow{"ana", "", 0, "shield_band"}})
    {
        CChatPrivateSlot* row = RowOf(layer, c.user);
        ASSERT_NE(row, nullptr) << c.user;
        EXPECT_EQ(LabelText(row, "mensajeLbl"), c.line) << "the conversation's first line";
        EXPECT_EQ(LabelText(row, "fechaLbl"), Utils::TimeToDateString(c.time)) << c.user;
        EXPECT_EQ(testsupport::FramesBelow(row->GetMember("iconShield")), std::vector<std::string>{c.frame})
            << "the peer's club shield";
        // The list is not in edit mode here, so the check box must stay hidden.
        EXPECT_FALSE(Shown(row, "nodeCheckbox")) << c.user;
    }
}

TEST_F(PrivateChatListTest, MarkingAConversationInEditModeEnablesErasingAndUnmarkingItDisablesItAgain)
{
    Conversation("p1", "ben", {"hola"});
    Conversation("p2", "ana", {"buenas"});
    CChatLayer* layer = OpenList();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(Rows(layer).size(), 2u);
    ASSERT_NE(layer->GetEraseButton(), nullptr);
    EXPECT_FALSE(layer->GetEraseButton()->isEnabled());
    layer->OnBeginEdition(nullptr, 0);
    Step(2);
    EXPECT_EQ(layer->GetMode(), CChatLayer::ePrivateEdit);
    // The row is fetched after the switch to edit mode, so the pointer belongs to the list as it
    // stands now.
    CChatPrivateSlot* ben = RowOf(layer, "ben");
    ASSERT_NE(ben, nullptr);
    EXPECT_TRUE(Shown(ben, "nodeCheckbox"));
    EXPECT_FALSE(layer->GetEraseButton()->isEnabled()) << "nothing marked yet";
    // In edit mode a touch toggles the mark: the first one marks the row and the second clears it.
    // The erase button has to follow at once, as no step is taken in between.
    ben->OnTouch();
    EXPECT_TRUE(ben->IsMarked());
    EXPECT_TRUE(layer->GetEraseButton()->isEnabled());
    ben->OnTouch();
    EXPECT_FALSE(ben->IsMarked());
    EXPECT_FALSE(layer->GetEraseButton()->isEnabled());
    EXPECT_EQ(Top<CChatLayer>(), layer) << "a row in edit mode opens nothing";
}

TEST_F(PrivateChatListTest, TouchingAConversationOpensItReadOnlyOverTheList)
{
    Conversation("p1", "ben", {"hola", "sigues ahi?"});
    Conversation("p2", "ana", {"buenas"});
    CChatLayer* layer = OpenList();
    ASSERT_NE(layer, nullptr);
    CChatPrivateSlot* ben = RowOf(layer, "ben");
    ASSERT_NE(ben, nullptr);
    ben->OnTouch();
    Step(120);
    CChatLayer* opened = Top<CChatLayer>();
    ASSERT_NE(opened, nullptr);
    // The conversation and the list are layers of the same class, so Top would return the list
    // itself had nothing opened. Comparing the pointers shows that a second layer lies above it.
    ASSERT_NE(opened, layer);
    EXPECT_EQ(opened->GetMode(), CChatLayer::ePrivate);
    std::vector<std::string> lines;
    for (CBaseCCBSlot* slot : opened->GetList()->GetScrollList()->GetHandler()->GetSlots())
        if (auto* line = dynamic_cast<CChatSlot*>(slot))
            lines.push_back(line->GetMessageLabel()->getString());
    // The whole vector is compared, which fixes both the order of the lines and the absence of any
    // from the other conversation.
    EXPECT_EQ(lines, (std::vector<std::string>{"hola", "sigues ahi?"})) << "ben's conversation, not ana's";
}
} // namespace
