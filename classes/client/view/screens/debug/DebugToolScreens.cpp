/*
 * Builds a set of debug screens and turns their button presses into changes to the game. In the
 * menu screens, InitButtons creates the labels, text boxes and buttons, with CreateMenu called
 * once the last button has been added, and keeps raw pointers to the widgets that are needed
 * later. A handler reads the boxes at the moment of the press, then runs a command, calls a
 * manager or drives a display component. Where a command's outcome matters, the handler awaits it
 * and a callback redraws the screen. End drops the widget pointers before passing on to the base
 * class. The two layers at the end work from a layout instead and have no buttons of their own.
 */
#include "view/screens/debug/DebugToolScreens.h"

#include "view/screens/match/DisplayBoard.h"

#include "view/gui/BarGraph.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/gui/TextInput.h"

#include "content/BoxDefs.h"
#include "content/DuelDefs.h"
#include "content/GameContentMgr.h"
#include "content/QuestDefs.h"
#include "data/CityServices.h"
#include "data/EventData.h"
#include "data/GamePlayerData.h"
#include "data/LeagueData.h"
#include "logic/GameCmdMgr.h"
#include "logic/GameRandomizer.h"
#include "logic/LeagueMgr.h"
#include "logic/QuestMgr.h"
#include "logic/commands/GameCmdDebug.h"
#include "logic/commands/GameCmdModifyPlayer.h"
#include "logic/commands/GameCmdResources.h"
#include "system/FaceGenerationMgr.h"
#include "system/ShaderMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include "kengine/Label.h"
#include "kengine/MessageBox.h"
#include "kengine/Sprite.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace
{
// Callers test the result for null and give up quietly when there is no manager to run commands.
CGameCmdMgr* Commands()
{
    return CGameCmdMgr::GetInstance();
}

void Error(const std::string& text)
{
    kengine::MessageBox(text.c_str(), "Error");
}

std::string DateAndHour(int time)
{
    return Utils::TimeToDateString(time) + " " + Utils::TimeToHourString(time);
}

// d x 86400 + h x 3600 + m x 60 in 64 bits.
long long Seconds(long long days, long long hours, long long minutes)
{
    // The long long parameters make the products 64-bit. In 32 bits 24856 days would already
    // overflow, as 24856 x 86400 is 2147558400 and INT_MAX is 2147483647. Callers narrow the
    // result only after a range check.
    return days * 86400 + hours * 3600 + minutes * 60;
}
} // namespace

// --- Columns ---

kengine::MenuItem* CDebugColumnsMenu::_AddButton(const char* text, kengine::SEL_MenuHandler handler)
{
    // m_columnY holds the y of the last button placed, so the first button lands one step below
    // 200. Once that y is less than a button's height, the next button starts a new column to the
    // right, again one step below 200.
    if (m_columnY < BUTTON_HEIGHT)
    {
        m_columnY = 200.0f;
        m_columnX += BUTTON_WIDTH + BUTTON_SEPARATION;
    }
    m_columnY -= BUTTON_HEIGHT + BUTTON_SEPARATION;
    return AddButton(text, handler, kengine::Point(m_columnX, m_columnY));
}

// --- Bar graph ---

void CBarGraphDL::InitButtons()
{
    m_barGraph = CBaseCCBLayer::TakeLayer<CBarGraph>();
    if (m_barGraph != nullptr && m_barGraph->Init(CBarGraph::BGInitInfo(0, true, 20, 80, 30, 100)))
    {
        m_barGraph->setPosition(kengine::Point(140, 250));
        addChild(m_barGraph);
    }
    else
    {
        // A graph that failed to initialise is never added to the screen. The buttons below are
        // still created, and the null pointer is what makes their handlers do nothing.
        m_barGraph = nullptr;
        VexaLogger("ERROR", "CBarGraphDL: no bar graph");
    }
    AddButton("defensivo", kengine::menu_selector(&CBarGraphDL::OnDefensive), kengine::Point(25, 150));
    AddButton("control", kengine::menu_selector(&CBarGraphDL::OnControl), kengine::Point(125, 150));
    AddButton("ataque", kengine::menu_selector(&CBarGraphDL::OnAttack), kengine::Point(225, 150));
    AddButton("+ 15 a 1", kengine::menu_selector(&CBarGraphDL::OnPlusDef), kengine::Point(25, 50));
    AddButton("+ 15 a 2", kengine::menu_selector(&CBarGraphDL::OnPlusCtrl), kengine::Point(125, 50));
    AddButton("+ 15 a 3", kengine::menu_selector(&CBarGraphDL::OnPlusAtk), kengine::Point(225, 50));
    AddButton("- 15 a 1", kengine::menu_selector(&CBarGraphDL::OnMinusDef), kengine::Point(25, 100));
    AddButton("- 15 a 2", kengine::menu_selector(&CBarGraphDL::OnMinusCtrl), kengine::Point(125, 100));
    AddButton("- 15 a 3", kengine::menu_selector(&CBarGraphDL::OnMinusAtk), kengine::Point(225, 100));
    CreateMenu();
}

void CBarGraphDL::End()
{
    // The graph gets its own End while the pointer is still held. Nulling it afterwards keeps a
    // repeated call from ending the graph twice.
    if (m_barGraph != nullptr)
        m_barGraph->End();
    m_barGraph = nullptr;
    CDebugMenu::End();
}

void CBarGraphDL::OnDefensive(kengine::Object*)
{
    // The presets differ only in the three bar values: 70, 50, 20 here, 50, 50, 50 for control and
    // 20, 50, 70 for attack.
    if (m_barGraph != nullptr)
        m_barGraph->SetBars(70, 50, 20, true, false);
}

void CBarGraphDL::OnControl(kengine::Object*)
{
    if (m_barGraph != nullptr)
        m_barGraph->SetBars(50, 50, 50, true, false);
}

void CBarGraphDL::OnAttack(kengine::Object*)
{
    if (m_barGraph != nullptr)
        m_barGraph->SetBars(20, 50, 70, true, false);
}

void CBarGraphDL::OnPlusDef(kengine::Object*)
{
    // The six bonus handlers share three methods and differ in sign: the minus buttons pass -15 to
    // the same call.
    if (m_barGraph != nullptr)
        m_barGraph->BonusDef(15, true);
}

void CBarGraphDL::OnPlusCtrl(kengine::Object*)
{
    if (m_barGraph != nullptr)
        m_barGraph->BonusCtrl(15, true);
}

void CBarGraphDL::OnPlusAtk(kengine::Object*)
{
    if (m_barGraph != nullptr)
        m_barGraph->BonusAtk(15, true);
}

void CBarGraphDL::OnMinusDef(kengine::Object*)
{
    if (m_barGraph != nullptr)
        m_barGraph->BonusDef(-15, true);
}

void CBarGraphDL::OnMinusCtrl(kengine::Object*)
{
    if (m_barGraph != nullptr)
        m_barGraph->BonusCtrl(-15, true);
}

void CBarGraphDL::OnMinusAtk(kengine::Object*)
{
    if (m_barGraph != nullptr)
        m_barGraph->BonusAtk(-15, true);
}

// --- Card packs ---

namespace
{
// One row makes one button. The pack id travels as the button's tag, so the single handler OnPack
// serves the whole table and a new row needs no other code.
const struct
{
    const char* text;
    int pack;
} kPacks[] = {
    {"OpenDiamond", 5235},      {"OpenGold", 5236},        {"OpenSilver", 5237},      {"OpenDiamondDaily", 5238},
    {"OpenGoldDaily", 5239},    {"OpenSilverDaily", 5240}, {"OpenBronzeDaily", 5241}, {"OpenBasicDaily", 5242},
};
} // namespace

void CCardPacksDL::InitButtons()
{
    // The layout cursor is set again although the fields start with these values, because
    // _AddButton moves it. Without this, a second InitButtons would carry on from the last column.
    m_columnX = BUTTON_SEPARATION;
    m_columnY = 200.0f;
    m_count = AddBox("Count", "Count", kengine::Point(80, 300));
    for (const auto& pack : kPacks)
    {
        // _AddButton can hand back null, so the tag is set only on a button that exists.
        if (kengine::MenuItem* button = _AddButton(pack.text, kengine::menu_selector(&CCardPacksDL::OnPack)))
            button->setTag(pack.pack);
    }
    _AddButton("ResetCards", kengine::menu_selector(&CCardPacksDL::OnResetCards));
    CreateMenu();
}

void CCardPacksDL::End()
{
    m_count = nullptr;
    CDebugMenu::End();
}

// Returns null when there is no command manager, otherwise whatever RunCommand returns. Nothing
// here waits for the outcome, and OnPack drops it.
CVexaLatentObject* CCardPacksDL::_OpenPacks(int packDefId)
{
    CGameCmdMgr* commands = Commands();
    if (commands == nullptr)
        return nullptr;
    CGameCmdPreOpenCardPack::TInitInfo info;
    info.saveMode = CGameCommand::eSaveNow;
    info.lockInput = true;
    info.packId = packDefId;
    info.addAndOpen = true;
    // The count is read at the press, so editing the box affects the next pack without rebuilding
    // the screen.
    info.count = ReadNumber(m_count);
    VexaLogger("INFO", "CCardPacksDL: opening %d of pack %d", info.count, packDefId);
    return commands->RunCommand<CGameCmdPreOpenCardPack>(info);
}

void CCardPacksDL::OnPack(kengine::Object* sender)
{
    // A null sender, or one that is not a Node, gives a null cast and opens nothing.
    if (auto* button = dynamic_cast<kengine::Node*>(sender))
        _OpenPacks(button->getTag());
}

void CCardPacksDL::OnResetCards(kengine::Object*)
{
    // This acts on the player data directly and not through a command, unlike opening a pack.
    if (CGamePlayerData* player = CityServices::Player())
        player->SellAllCards();
}

// --- Event clock ---

bool CEventModifierDL::Shift(int days, int hours, int minutes, int current, int& out)
{
    if (days < 0 || hours < 0 || minutes < 0)
        return false;
    // The time is added to the offset already in force, so repeated presses accumulate. With
    // current at 100, a shift of 1 day, 2 hours and 30 minutes gives 100 + 86400 + 7200 + 1800 =
    // 95500. As no field is negative, the sum cannot fall below current, and only the upper bound
    // needs a test.
    const long long sum = static_cast<long long>(current) + Seconds(days, hours, minutes);
    if (sum > INT_MAX)
        return false;
    out = static_cast<int>(sum);
    return true;
}

std::string CEventModifierDL::DateText()
{
    // What the event records see: server time moved on by the player's offset ("evtmod").
    const long long time = static_cast<long long>(CityServices::Now()) + EventTimeOffset();
    // Shift lets the offset grow up to INT_MAX, so adding the server time can pass the int range.
    // The sum is therefore taken in 64 bits and capped at the latest time DateAndHour can accept.
    const int shown = time > INT_MAX ? INT_MAX : static_cast<int>(time);
    return "La fecha de eventos es actualmente\n " + DateAndHour(shown);
}

void CEventModifierDL::InitButtons()
{
    // Only this label is kept, because _Refresh rewrites it after the offset changes. The other
    // captions are fixed.
    m_date = AddLabel(DateText(), kengine::Point(160, 300));
    AddLabel("Introduce el tiempo que quieres adelantar", kengine::Point(160, 250));
    AddLabel("Dias:", kengine::Point(100, 220));
    AddLabel("Horas:", kengine::Point(150, 220));
    AddLabel("Mins:", kengine::Point(200, 220));
    m_days = AddBox("Dias:", "0", kengine::Point(100, 200));
    m_hours = AddBox("Horas:", "0", kengine::Point(150, 200));
    m_minutes = AddBox("Mins:", "0", kengine::Point(200, 200));
    AddButton("Avanzar", kengine::menu_selector(&CEventModifierDL::OnAdvance), kengine::Point(120, 120));
    AddButton("Reset", kengine::menu_selector(&CEventModifierDL::OnReset), kengine::Point(120, 70));
    CreateMenu();
}

void CEventModifierDL::End()
{
    m_days = m_hours = m_minutes = nullptr;
    m_date = nullptr;
    CDebugMenu::End();
}

void CEventModifierDL::_Refresh()
{
    SetText(m_date, DateText());
}

void CEventModifierDL::OnAdvance(kengine::Object*)
{
    CGamePlayerData* player = CityServices::Player();
    int offset = 0;
    // The null test must stay first: the call to Shift reads the player's offset among its
    // arguments. A negative field or an overflow takes the same exit and leaves the stored offset
    // as it was.
    if (player == nullptr ||
        !Shift(ReadNumber(m_days), ReadNumber(m_hours), ReadNumber(m_minutes), player->GetEventOffset(), offset))
    {
        VexaLogger("WARN", "CEventModifierDL: nothing changed");
        return;
    }
    player->SetEventOffset(offset);
    VexaLogger("INFO", "CEventModifierDL: event offset %d", offset);
    // The label is rebuilt after the offset has been stored, since DateText reads the current
    // offset for itself.
    _Refresh();
}

void CEventModifierDL::OnReset(kengine::Object*)
{
    if (CGamePlayerData* player = CityServices::Player())
        player->SetEventOffset(0);
    VexaLogger("INFO", "CEventModifierDL: event offset 0");
    _Refresh();
}

// --- Face maker ---

namespace
{
// Both tables, m_parts, m_counts and the index given to GetPartTypecount share one order: eyes,
// face, hair, beard, eyebrows, props. Reordering one of them alone would check or name the wrong
// part.
const char* const kPartBoxes[CFaceMaker::kNumParts] = {"ID ojos", "ID cara", "ID pelo", "ID barba", "ID cejas", "ID props"};
const char* const kPartNames[CFaceMaker::kNumParts] = {"ojos", "cara", "pelo", "barba", "cejas", "prop"};
} // namespace

int CFaceMaker::FirstPartOutOfRange(const std::array<int, kNumParts>& parts, const std::array<int, kNumParts>& counts)
{
    for (int i = 0; i < kNumParts; ++i)
    {
        // With a count of 5, the numbers 0 to 4 pass and 5 is rejected. A count of 0 rejects every
        // number, since even 0 is greater than -1.
        if (parts[i] < 0 || parts[i] > counts[i] - 1)
            return i;
    }
    return -1;
}

// Part 2 with a count of 12 gives "la Id de pelo debe estar entre 0 y 11". A part index outside
// the tables gives an empty text, which keeps kPartNames from being read out of bounds.
std::string CFaceMaker::RangeMessage(int part, int count)
{
    if (part < 0 || part >= kNumParts)
        return std::string();
    return std::string("la Id de ") + kPartNames[part] + " debe estar entre 0 y " + std::to_string(count - 1);
}

void CFaceMaker::InitButtons()
{
    const CFaceGenerationMgr* faces = CFaceGenerationMgr::GetFaceGenerationMgr();
    // Without a face manager the counts are 0, so the range check in OnParts refuses any set of
    // parts.
    for (int i = 0; i < kNumParts; ++i)
        m_counts[i] = faces != nullptr ? faces->GetPartTypecount(i) : 0;
    // An empty holder that stays in place for the life of the screen. _ShowFace swaps the face
    // inside it, so the position is set only once.
    m_face = kengine::Node::create();
    m_face->setPosition(kengine::Point(120, 100));
    addChild(m_face);
    AddLabel("id (ojos-cara-pelo-barba-cejas-props)", kengine::Point(160, 440));
    m_id = AddBox("id", "0-0-0-0-0", kengine::Point(120, 410), kengine::Size(160, 15));
    for (int i = 0; i < kNumParts; ++i)
    {
        // The rows run down from y 370 in steps of 30, the last of the six at 220. The caption
        // sits 7 above its box's y.
        const float y = 370.0f - 30.0f * static_cast<float>(i);
        AddLabel(kPartBoxes[i], kengine::Point(60, y + 7));
        m_parts[i] = AddBox(kPartBoxes[i], "0", kengine::Point(120, y));
        if (m_parts[i] != nullptr)
            Listen(m_parts[i]->GetEvents().eOnKeyboardHidden, this, &CFaceMaker::OnPartEdited);
    }
    AddButton("ID", kengine::menu_selector(&CFaceMaker::OnId), kengine::Point(25, 50));
    AddButton("Aleatorio", kengine::menu_selector(&CFaceMaker::OnRandom), kengine::Point(125, 50));
    AddButton("Partes", kengine::menu_selector(&CFaceMaker::OnParts), kengine::Point(225, 50));
    CreateMenu();
}

void CFaceMaker::End()
{
    // A check queued for the next frame is cancelled here so that it cannot run on a screen that
    // has already let go of its boxes.
    if (m_checkQueued)
        unschedule(kengine::schedule_selector(&CFaceMaker::_CheckParts));
    m_checkQueued = false;
    m_face = nullptr;
    m_id = nullptr;
    m_parts.fill(nullptr);
    CDebugMenu::End();
}

void CFaceMaker::OnPartEdited(kengine::Size*)
{
    // A finished edit (the keyboard closed) checks and shows the parts once, on the next frame:
    // every box hears the keyboard go.
    if (m_checkQueued)
        return;
    m_checkQueued = true;
    // The flag set above stays up until _CheckParts runs, so further keyboard events before then
    // are absorbed by this one call.
    scheduleOnce(kengine::schedule_selector(&CFaceMaker::_CheckParts), 0.0f);
}

void CFaceMaker::_CheckParts(float)
{
    // The flag is lowered before the check starts, so an edit that ends while the check is running
    // can queue another one.
    m_checkQueued = false;
    OnParts(nullptr);
}

// Works from the id towards the boxes, the reverse of OnParts. The numbers are copied without a
// range check, and whether the id is usable is settled in _ShowFace by GetFace returning a face or
// null.
void CFaceMaker::OnId(kengine::Object*)
{
    if (m_id == nullptr)
        return;
    const std::vector<int> numbers = CFaceGenerationMgr::GetPartsFromId(m_id->GetString());
    // Only the numbers the id holds: a short id leaves the other boxes as they were.
    for (std::size_t i = 0; i < numbers.size() && i < static_cast<std::size_t>(kNumParts); ++i)
    {
        if (m_parts[i] != nullptr)
            m_parts[i]->SetString(std::to_string(numbers[i]));
    }
    // The face is built from the text in the id box and not from the part boxes just filled.
    _ShowFace();
}

void CFaceMaker::OnParts(kengine::Object*)
{
    // The parsed numbers serve only the range check. The id further down is joined from the text
    // of the boxes.
    std::array<int, kNumParts> parts{};
    for (int i = 0; i < kNumParts; ++i)
        parts[i] = ReadNumber(m_parts[i]);
    const int bad = FirstPartOutOfRange(parts, m_counts);
    if (bad >= 0)
    {
        // Only the first bad part is reported. Returning here leaves the id box and the face on
        // show as they were.
        Error(RangeMessage(bad, m_counts[bad]));
        return;
    }
    // Joining the raw text keeps a props box with several numbers whole. Boxes holding 1, 2, 3, 4,
    // 5 and "3-7-" give the id "1-2-3-4-5-3-7-".
    std::string id;
    for (int i = 0; i < kNumParts; ++i)
    {
        if (i > 0)
            id += "-";
        // A missing box contributes "0" so that the parts after it keep their place in the id.
        id += m_parts[i] != nullptr ? m_parts[i]->GetString() : std::string("0");
    }
    if (m_id != nullptr)
        m_id->SetString(id);
    _ShowFace();
}

void CFaceMaker::OnRandom(kengine::Object*)
{
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    if (random == nullptr)
        return;
    // The loop stops before the last part. The first five parts take one number apiece, while
    // props can take several and are drawn separately below.
    for (int i = 0; i < kNumParts - 1; ++i)
    {
        // A part with no types would ask for a number between 0 and -1, so it gets 0 without a
        // draw.
        const int value = m_counts[i] > 0 ? random->RandomInteger(0, m_counts[i] - 1) : 0;
        if (m_parts[i] != nullptr)
            m_parts[i]->SetString(std::to_string(value));
    }
    // Draws how many props the face gets, from 0 to 3. The draws below are independent, so the
    // same prop can come up twice.
    const int props = random->RandomInteger(0, 3);
    std::string text;
    for (int p = 0; p < props; ++p)
    {
        const int value = m_counts[kNumParts - 1] > 0 ? random->RandomInteger(0, m_counts[kNumParts - 1] - 1) : 0;
        text += std::to_string(value) + "-";
    }
    // Draws of 4 and 1 leave "4-1-" in the box, trailing dash included. With no draws the box gets
    // "0", so the props place in the id is not left blank.
    if (m_parts[kNumParts - 1] != nullptr)
        m_parts[kNumParts - 1]->SetString(text.empty() ? std::string("0") : text);
    // Going through OnParts brings the id box and the face up to date by the same path as a manual
    // edit, range check included.
    OnParts(nullptr);
}

void CFaceMaker::_ShowFace()
{
    if (m_face == nullptr)
        return;
    // The old face goes before the new one is requested, so a bad id leaves the holder empty under
    // the error and not showing a face that no longer matches.
    m_face->removeAllChildren();
    const CFaceGenerationMgr* faces = CFaceGenerationMgr::GetFaceGenerationMgr();
    // A missing manager, a missing id box and an id that yields no face all end in the same error
    // message.
    kengine::Node* face = faces != nullptr && m_id != nullptr ? faces->GetFace(m_id->GetString()) : nullptr;
    if (face == nullptr)
    {
        Error("id incorrecta");
        return;
    }
    m_face->addChild(face);
}

// --- League ---

bool CLeagueDebug::Shift(const std::array<int, 3>& delay, const std::array<int, 3>& forward, int& out)
{
    // A delay of 1 day against a forward of 2 hours gives 86400 - 7200 = 79200. No delay against a
    // forward of 30 minutes gives -1800. Negative fields are accepted here, unlike in the event
    // clock, and simply count towards the other direction.
    const long long shift =
        Seconds(delay[0], delay[1], delay[2]) - Seconds(forward[0], forward[1], forward[2]);
    // The difference can have either sign, so both ends of the int range are tested before the
    // cast.
    if (shift > INT_MAX || shift < INT_MIN)
        return false;
    out = static_cast<int>(shift);
    return true;
}

void CLeagueDebug::InitButtons()
{
    const CGamePlayerData* player = CityServices::Player();
    const CLeagueMgr* leagues = CLeagueMgr::GetInstance();
    const CLeagueData* league = leagues != nullptr ? leagues->GetLeagueData() : nullptr;
    // Without a player, a league id or league data, the screen shows one line of text and its
    // menu. The boxes and the modify button are not made, and the box and label pointers stay
    // null.
    if (player == nullptr || player->GetLeagueID().empty() || league == nullptr)
    {
        AddLabel("There is no league", kengine::Point(160, 380));
        CreateMenu();
        return;
    }
    AddLabel("League ID: " + player->GetLeagueID(), kengine::Point(160, 430));
    AddLabel("------------------------------", kengine::Point(160, 415));
    // Created empty and filled by _ShowCreation, which runs again after a successful shift.
    m_info = AddLabel("", kengine::Point(150, 400));
    _ShowCreation();
    AddLabel("Delay time to league: ", kengine::Point(160, 330));
    AddLabel("Forward time to league: ", kengine::Point(160, 250));
    const char* const names[3] = {"Delay dias", "Delay horas", "Delay mins"};
    const char* const forwardNames[3] = {"Forward dias", "Forward horas", "Forward mins"};
    for (int i = 0; i < 3; ++i)
    {
        const float x = 40.0f + 90.0f * static_cast<float>(i);
        m_delay[i] = AddBox(names[i], "0", kengine::Point(x, 310), kengine::Size(80, 15));
        m_forward[i] = AddBox(forwardNames[i], "0", kengine::Point(x, 230), kengine::Size(80, 15));
    }
    AddButton("Modificar", kengine::menu_selector(&CLeagueDebug::OnModify), kengine::Point(25, 50));
    CreateMenu();
}

void CLeagueDebug::End()
{
    m_info = nullptr;
    m_delay.fill(nullptr);
    m_forward.fill(nullptr);
    m_pending = nullptr;
    CDebugMenu::End();
}

// Fetches the league data anew on every call, so the screen holds no pointer to it between calls.
// If there is none, the label keeps its last text.
void CLeagueDebug::_ShowCreation()
{
    const CLeagueMgr* leagues = CLeagueMgr::GetInstance();
    const CLeagueData* league = leagues != nullptr ? leagues->GetLeagueData() : nullptr;
    if (league != nullptr)
        SetText(m_info, "Creation Time:" + Utils::TimeToDateString(league->GetCreation()) + " - " +
                            Utils::TimeToHourString(league->GetCreation()));
}

void CLeagueDebug::OnModify(kengine::Object*)
{
    std::array<int, 3> delay{};
    std::array<int, 3> forward{};
    for (int i = 0; i < 3; ++i)
    {
        delay[i] = ReadNumber(m_delay[i]);
        forward[i] = ReadNumber(m_forward[i]);
    }
    int seconds = 0;
    CGameCmdMgr* commands = Commands();
    // A press is ignored while an earlier shift is still awaited, so two time changes cannot
    // overlap. A shift that does not fit an int is dropped without a message. A shift of zero is
    // still sent.
    if (!Shift(delay, forward, seconds) || commands == nullptr || IsAwaiting(m_pending))
        return;
    CGameCmdDebugChangeLeagueTime::TInitInfo info;
    info.seconds = seconds;
    // The result is stored before Await is called. Should the callback run at once, its reset of
    // m_pending then stands and is not overwritten.
    m_pending = commands->RunCommand<CGameCmdDebugChangeLeagueTime>(info);
    Await(m_pending, this, &CLeagueDebug::OnShiftedCB);
}

void CLeagueDebug::OnShiftedCB(CVexaLatentObject* result)
{
    // Cleared before the outcome is looked at, so the button works again after a failure too.
    m_pending = nullptr;
    if (!result->IsSucceeded())
    {
        VexaLogger("WARN", "CLeagueDebug: the league was not moved (code %d)", result->GetErrorCode());
        return;
    }
    // The creation time is read back from the league data, so the label shows what the command did
    // and not what was typed.
    _ShowCreation();
}

// --- LED board ---

void CLedAnimationsDL::InitButtons()
{
    const kengine::Size size = WindowSize();
    // The board sits in a strip as wide as the window and 120 high, so its place on the screen is
    // set by the holder alone.
    kengine::Node* holder = kengine::Node::create();
    holder->setContentSize(kengine::Size(size.width, 120));
    holder->setPosition(kengine::Point(0, 250));
    addChild(holder);
    m_board = CBaseCCBLayer::TakeLayer<CDisplayBoard>();
    if (m_board != nullptr && m_board->Init(CDisplayBoard::TDBInitInfo("pixelencendido.png")))
        holder->addChild(m_board);
    else
    {
        // Dropping the pointer turns the text button into a no-op and makes the ID button report
        // an error.
        m_board = nullptr;
        VexaLogger("ERROR", "CLedAnimationsDL: no LED board");
    }
    AddLabel("Id de la animacion", kengine::Point(160, 220));
    m_id = AddBox("id", "id", kengine::Point(40, 190), kengine::Size(100, 15));
    m_text = AddBox("texto", "texto", kengine::Point(180, 190), kengine::Size(100, 15));
    AddButton("ID", kengine::menu_selector(&CLedAnimationsDL::OnAnimation), kengine::Point(25, 50));
    AddButton("Texto", kengine::menu_selector(&CLedAnimationsDL::OnText), kengine::Point(225, 50));
    CreateMenu();
}

void CLedAnimationsDL::End()
{
    // The board is ended while the pointer is still valid, then forgotten, so that a second call
    // skips it.
    if (m_board != nullptr)
        m_board->End();
    m_board = nullptr;
    m_id = m_text = nullptr;
    CDebugMenu::End();
}

// The board is tested before ShowAnimation is called on it. A missing board and a name the board
// refuses give the same error.
void CLedAnimationsDL::OnAnimation(kengine::Object*)
{
    CDisplayBoard::TBoardAnimInfo info;
    info.name = m_id != nullptr ? m_id->GetString() : std::string();
    if (m_board == nullptr || !m_board->ShowAnimation(info))
        Error("id incorrecta");
}

void CLedAnimationsDL::OnText(kengine::Object*)
{
    if (m_board == nullptr || m_text == nullptr)
        return;
    // One press shows the same text twice, in region 2 and in region 4, with a different move
    // value for each.
    CDisplayBoard::TTextAnimInfo first;
    first.text = m_text->GetString();
    first.region = 2;
    first.move = 3;
    m_board->ShowText(first);
    CDisplayBoard::TTextAnimInfo second;
    second.text = m_text->GetString();
    second.region = 4;
    second.move = 2;
    m_board->ShowText(second);
}

// --- Player modifier ---

const char* const CPlayerModifier::kCaptions[kNumBoxes] = {
    "Monedas:", "Premium:", "XP:",     "Fans:",       "Socios:",  "Prestigio:",
    "Tickets:", "League:",  "LastConn - Restar dias:", "Cons. Days:", "Card Xp:", "Training:"};

void CPlayerModifier::InitButtons()
{
    // The info lines take y 340 down to 260 in steps of 20, which leaves the space from 235 down
    // for the boxes.
    for (int i = 0; i < kNumLines; ++i)
        m_lines[i] = AddLabel("", kengine::Point(150, 340.0f - 20.0f * static_cast<float>(i)));
    for (int i = 0; i < kNumBoxes; ++i)
    {
        // Two columns of six rows under the info lines.
        const float x = i < 6 ? 10.0f : 165.0f;
        // Box 7, for example, goes to the right-hand column at x 165, in the second row, at 235 -
        // 25 = 210.
        const float y = 235.0f - 25.0f * static_cast<float>(i % 6);
        kengine::LabelTTF* caption = AddLabel(kCaptions[i], kengine::Point(x, y + 7));
        // Anchoring at the left edge makes captions of different lengths start at the same x.
        caption->setAnchorPoint(kengine::Point(0, 0.5f));
        m_boxes[i] = AddBox(kCaptions[i], "", kengine::Point(x + 75.0f, y), kengine::Size(70, 15));
    }
    AddButton("Modificar", kengine::menu_selector(&CPlayerModifier::OnModify), kengine::Point(25, 50));
    AddButton("All Cards", kengine::menu_selector(&CPlayerModifier::OnAllCards), kengine::Point(110, 50));
    AddButton("All Challenges", kengine::menu_selector(&CPlayerModifier::OnAllChallenges), kengine::Point(195, 50));
    CreateMenu();
    // The info labels were created empty, so they need this first fill, and they must exist before
    // it runs.
    _Refresh();
    if (const CGamePlayerData* player = CityServices::Player())
        VexaLogger("INFO", "CPlayerModifier: coins %d", player->GetCoins());
}

void CPlayerModifier::End()
{
    m_boxes.fill(nullptr);
    m_lines.fill(nullptr);
    CDebugMenu::End();
}

void CPlayerModifier::_Refresh()
{
    const CGamePlayerData* player = CityServices::Player();
    if (player == nullptr)
        return;
    // One buffer is reused for the five lines, which works only if SetText is done with the text
    // before the next snprintf. A line longer than the buffer is cut short, not written past its
    // end.
    char line[160];
    std::snprintf(line, sizeof(line), "Money: %i, Premium: %i", player->GetCoins(), player->GetPremium());
    SetText(m_lines[0], line);
    std::snprintf(line, sizeof(line), "XP: %i, Fans: %i, ", player->GetXP(), player->GetFans());
    SetText(m_lines[1], line);
    std::snprintf(line, sizeof(line), "Members: %i, Prestige: %i", player->GetMembers(), player->GetPrestige());
    SetText(m_lines[2], line);
    std::snprintf(line, sizeof(line), "Tickets: %i, League Points: %i", player->GetTickets(), player->GetLeaguePoints());
    SetText(m_lines[3], line);
    // The date labelled as the last connection is the player's reward timestamp.
    std::snprintf(line, sizeof(line), "Last Connection: %s, Cons. Days: %i",
                  Utils::TimeToDateString(player->GetRewardTs()).c_str(), player->GetConsecutiveDays());
    SetText(m_lines[4], line);
}

void CPlayerModifier::OnModify(kengine::Object*)
{
    CGameCmdMgr* commands = Commands();
    if (commands == nullptr)
        return;
    // The box numbers follow the order of kCaptions, from 0 for coins to 11 for training. Moving a
    // caption without its index here would send a typed value to the wrong field.
    CGameCmdModifyPlayer::TInitInfo info;
    info.coins = ReadNumber(m_boxes[0]);
    info.premium = ReadNumber(m_boxes[1]);
    info.xp = ReadNumber(m_boxes[2]);
    info.fans = ReadNumber(m_boxes[3]);
    info.members = ReadNumber(m_boxes[4]);
    info.prestige = ReadNumber(m_boxes[5]);
    info.tickets = ReadNumber(m_boxes[6]);
    info.leaguePoints = ReadNumber(m_boxes[7]);
    info.daysBack = ReadNumber(m_boxes[8]);
    info.consecutiveDays = ReadNumber(m_boxes[9]);
    info.cardXp = ReadNumber(m_boxes[10]);
    info.metricItemType = -1;
    Await(commands->RunCommand<CGameCmdModifyPlayer>(info), this, &CPlayerModifier::OnModifiedCB);
    // Training goes out as a command of its own, and only when it is not zero. It is sent straight
    // after the first command without waiting for that one's result, and its own result is not
    // awaited.
    const int training = ReadNumber(m_boxes[11]);
    if (training != 0)
    {
        CGameCmdDebugApplyTrainingFactor::SGCCTInitInfo factor;
        factor.factor = training;
        commands->RunCommand<CGameCmdDebugApplyTrainingFactor>(factor);
    }
}

void CPlayerModifier::OnModifiedCB(CVexaLatentObject* result)
{
    const CGamePlayerData* player = CityServices::Player();
    if (result->IsSucceeded())
        VexaLogger("INFO", "CPlayerModifier: player modified, coins %d", player != nullptr ? player->GetCoins() : 0);
    else
        VexaLogger("WARN", "CPlayerModifier: the change was refused (code %d)", result->GetErrorCode());
    // Refreshes after a refusal as well, so the lines show the player's real values in either
    // case.
    _Refresh();
}

// The result is not awaited here or in OnAllChallenges, so the info lines are not redrawn after
// these two buttons.
void CPlayerModifier::OnAllCards(kengine::Object*)
{
    if (CGameCmdMgr* commands = Commands())
        commands->RunCommand<CGameCmdDebugAddAllCards>(CGameCmdDebugAddAllCards::SGCDAACInitInfo());
}

void CPlayerModifier::OnAllChallenges(kengine::Object*)
{
    if (CGameCmdMgr* commands = Commands())
        commands->RunCommand<CGameCmdDebugUnlockAllChallenges>(CGameCommand::TInitInfoBase());
}

// --- Prizes ---

void CPrizesDL::InitButtons()
{
    m_columnX = BUTTON_SEPARATION;
    m_columnY = 200.0f;
    m_count = AddBox("Count", "Count", kengine::Point(80, 300));
    m_quality = AddBox("Quality", "Quality", kengine::Point(140, 300));
    // The tag means a box type in rows marked true and a duel difficulty in the others, and the
    // flag picks the handler that reads it that way. The box types are not in button order: the
    // second button carries 2 and the third 1.
    const struct
    {
        const char* text;
        int tag;
        bool box;
    } kButtons[] = {{"MaletinN", 0, true},  {"MaletinD", 2, true},    {"MaletinP", 1, true},
                    {"DuelEasy", 1, false}, {"DuelMedium", 2, false}, {"DuelHard", 3, false}};
    for (const auto& entry : kButtons)
    {
        kengine::MenuItem* button = _AddButton(entry.text, entry.box ? kengine::menu_selector(&CPrizesDL::OnBox)
                                                                   : kengine::menu_selector(&CPrizesDL::OnDuel));
        if (button != nullptr)
            button->setTag(entry.tag);
    }
    _AddButton("ResetItems", kengine::menu_selector(&CPrizesDL::OnResetItems));
    CreateMenu();
}

void CPrizesDL::End()
{
    m_count = m_quality = nullptr;
    CDebugMenu::End();
}

namespace
{
// Grants a single kind of item through the same command as the player modifier. An amount of zero
// or less is refused before any command is run.
bool GiveItem(int item, int amount)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr || amount <= 0)
        return false;
    CGameCmdModifyPlayer::TInitInfo info;
    info.items[item] = amount;
    info.metricItemType = -1;
    CGameCommand::TResult* result = commands->RunCommand<CGameCmdModifyPlayer>(info);
    // Tests for not failed and not for succeeded, so a result that is still undecided counts as
    // given.
    return result != nullptr && !result->IsFailed();
}
} // namespace

// Picks a box definition by type and the player's level, then draws one entry from its item list
// and grants it. The return value says which item was drawn, not how the grant went.
int CPrizesDL::OpenBox(int type)
{
    const CGamePlayerData* player = CityServices::Player();
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    if (player == nullptr || random == nullptr)
        return -1;
    const CMisteryBoxDef* box = CMisteryBoxDef::PickBox(type, player->GetLevel());
    // A missing definition becomes an empty list, so both cases leave through the one warning
    // below and the draw never gets a range of 0 to -1.
    const std::vector<int> items = box != nullptr ? box->GetItemIds() : std::vector<int>();
    if (items.empty())
    {
        VexaLogger("WARN", "CPrizesDL: no box of type %d", type);
        return -1;
    }
    // The draw picks a position in the list, so an item listed twice has two chances.
    const int item = items[static_cast<std::size_t>(random->RandomInteger(0, static_cast<int>(items.size()) - 1))];
    GiveItem(item, 1);
    return item;
}

int CPrizesDL::DrawDuelPrize(int difficulty, int quality)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CDuelDef* duel = content != nullptr ? content->GetDuelDef() : nullptr;
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    // The difficulty is checked while it is still an int, since the cast below would accept any
    // number.
    if (duel == nullptr || random == nullptr || difficulty < 0 || difficulty >= CDuelDef::eNumDifficulties)
        return -1;
    const auto level = static_cast<CDuelDef::EDifficulty>(difficulty);
    std::vector<CDuelDef::SPrizeInfo> prizes;
    duel->SelectPrizes(level, quality, prizes);
    // Four weights are used below and the chosen index goes straight into this list, so fewer than
    // four prizes cannot be drawn from.
    if (prizes.size() < 4)
        return -1;
    const CDuelDef::SDuelConfig& config = duel->GetConfig(level);
    // The first rareness probability is split evenly between the first two prizes, and the other
    // two prizes take one apiece. Probabilities of 60, 30 and 10 become weights of 30, 30, 30 and
    // 10, so the total stays the same.
    const float weights[4] = {config.rarenessProb[0] * 0.5f, config.rarenessProb[0] * 0.5f,
                              static_cast<float>(config.rarenessProb[1]), static_cast<float>(config.rarenessProb[2])};
    const int chosen = random->RandomSelect(weights, 4);
    // An index outside 0 to 3 falls back to the first prize, which keeps the access within the
    // list.
    const CDuelDef::SPrizeInfo& prize = prizes[static_cast<std::size_t>(chosen >= 0 && chosen < 4 ? chosen : 0)];
    GiveItem(prize.itemID, prize.quantity);
    return prize.itemID;
}

void CPrizesDL::OnBox(kengine::Object* sender)
{
    auto* button = dynamic_cast<kengine::Node*>(sender);
    // Zero or a negative count opens nothing, and the loop is capped at 1000 whatever was typed: a
    // count of 5000 opens 1000 boxes. Every box opened runs a command of its own.
    const int count = ReadNumber(m_count);
    for (int i = 0; button != nullptr && i < count && i < 1000; ++i)
        OpenBox(button->getTag());
}

void CPrizesDL::OnDuel(kengine::Object* sender)
{
    auto* button = dynamic_cast<kengine::Node*>(sender);
    const int count = ReadNumber(m_count);
    // Read once before the loop, so the whole batch is drawn with the same quality. The cap of
    // 1000 applies here too.
    const int quality = ReadNumber(m_quality);
    for (int i = 0; button != nullptr && i < count && i < 1000; ++i)
        DrawDuelPrize(button->getTag(), quality);
}

void CPrizesDL::OnResetItems(kengine::Object*)
{
    // Empties the items directly on the player data, without a command.
    if (CGamePlayerData* player = CityServices::Player())
        player->RemoveAllItems();
}

// --- Quests ---

void CQuestDL::InitButtons()
{
    m_quest = AddBox("ID de quest", "ID de quest", kengine::Point(120, 200));
    AddButton("Activar", kengine::menu_selector(&CQuestDL::OnActivate), kengine::Point(120, 150));
    CreateMenu();
}

void CQuestDL::End()
{
    m_quest = nullptr;
    CDebugMenu::End();
}

void CQuestDL::OnActivate(kengine::Object*)
{
    const int id = ReadNumber(m_quest);
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    CQuestMgr* quests = CQuestMgr::GetInstance();
    if (content == nullptr || quests == nullptr)
        return;
    // The id is tried as an ordinary quest first and as a daily quest only when that finds
    // nothing, because the two kinds are started by different calls. An id known to neither does
    // nothing.
    if (content->FindDefinition<CQuestDef>(id) != nullptr)
        quests->AddNewQuest(id);
    else if (content->FindDefinition<CDailyQuestDef>(id) != nullptr)
        quests->CreateDailyQuest(id);
}

// --- Test layers ---

CTestLayer::~CTestLayer()
{
    // In a destructor a virtual call stops at this class, so an override of End in a subclass
    // would not be reached from here.
    End();
}

namespace
{
// Walks the tree depth first and initialises the shadow labels at any depth, telling them to keep
// the text given in the layout. Nodes of other types are only passed through.
void InitShadowLabels(kengine::Node* node)
{
    if (node == nullptr)
        return;
    if (auto* label = dynamic_cast<CShadowLabel*>(node))
    {
        CShadowLabel::TShadowLabelInitInfo info;
        info.useLayoutText = true;
        info.autoHeight = false;
        label->Init(info);
    }
    // The children are listed after the node's own Init, so children a label adds to itself in
    // Init are visited as well.
    for (kengine::Node* child : node->getChildren())
        InitShadowLabels(child);
}
} // namespace

bool CTestLayer::Init(const CSceneLayer::TInitInfo& info)
{
    // The base comes first because the walk below needs the layout's nodes in place. If it fails,
    // the labels are left alone.
    if (!CBaseCCBLayer::Init(info))
        return false;
    InitShadowLabels(this);
    return IsInitialised();
}

const CBaseCCBLayer::TMemberTable* CTestLayer::GetMemberTable() const
{
    // The table is empty because this layer ties no layout node to a field. It is static because
    // the caller receives a pointer to it.
    static const TMemberTable kMembers = {};
    return &kMembers;
}

bool CTestLayer::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    // A touch the base declines is declined here too and does not close the layer.
    if (!CBaseCCBLayer::ccTouchBegan(touch, event))
        return false;
    // Nothing after the pop uses a member, which matters if popping releases this layer. Without a
    // scene the touch is still claimed, but nothing closes.
    if (CGameScene* scene = OpeningScene())
        scene->PopLayer(CSceneLayer::eEntryAnimNone);
    return true;
}

CTestConvertSprite::~CTestConvertSprite()
{
    End();
}

void CTestConvertSprite::onEnter()
{
    CBaseCCBLayer::onEnter();
    CShaderMgr* shaders = CShaderMgr::GetInstance();
    // The manager is tested in the loop condition, so without one no pair is processed.
    for (int i = 0; i < kNumNodes && shaders != nullptr; ++i)
    {
        // A pair with either node absent from the layout is skipped, and the remaining pairs are
        // still converted.
        if (m_nodes[i] == nullptr || m_targets[i] == nullptr)
            continue;
        if (kengine::Sprite* sprite = shaders->ConvertToSprite(m_nodes[i]))
            m_targets[i]->addChild(sprite);
    }
}

const CBaseCCBLayer::TMemberTable* CTestConvertSprite::GetMemberTable() const
{
    // The lambda runs once, on the first call. Later calls return a pointer to the same static
    // table, which stays valid after the function returns.
    static const TMemberTable kMembers = []
    {
        TMemberTable members;
        static const char* const kNodes[kNumNodes] = {"node1", "node2", "node3", "node4",
                                                      "node5", "node6", "node7", "node8"};
        static const char* const kTargets[kNumNodes] = {"rnode1", "rnode2", "rnode3", "rnode4",
                                                        "rnode5", "rnode6", "rnode7", "rnode8"};
        // Layout names count from 1 and array slots from 0: "node1" fills m_nodes[0] and "rnode1"
        // fills m_targets[0]. onEnter relies on this shared index to match a source with its
        // target.
        for (std::size_t i = 0; i < kNumNodes; ++i)
        {
            members.push_back(Member(kNodes[i], &CTestConvertSprite::m_nodes, i));
            members.push_back(Member(kTargets[i], &CTestConvertSprite::m_targets, i));
        }
        return members;
    }();
    return &kMembers;
}
