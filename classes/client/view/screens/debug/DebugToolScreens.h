// The screens the developer menu opens. Each is a developer menu of its own buttons (ending with
// "back"), plain labels and code-made text boxes, acting on the game through commands, managers
// or display components. The test layer and the render-to-sprite test are layout screens.
#pragma once

#include "view/screens/debug/DebugMenu.h"

#include "view/gui/BaseCCBLayer.h"

#include <array>
#include <string>
#include <vector>

class CBarGraph;
class CDisplayBoard;
class CTextInput;

namespace kengine
{
class LabelTTF;
class Node;
}

class CBarGraphDL : public CDebugMenu
{
public:
    static constexpr const char* kLogName = "CBarGraphDL";
    void InitButtons() override;
    void End() override;
    CBarGraph* GetBarGraph() const { return m_barGraph; }

private:
    void OnDefensive(kengine::Object*);
    void OnControl(kengine::Object*);
    void OnAttack(kengine::Object*);
    void OnPlusDef(kengine::Object*);
    void OnPlusCtrl(kengine::Object*);
    void OnPlusAtk(kengine::Object*);
    void OnMinusDef(kengine::Object*);
    void OnMinusCtrl(kengine::Object*);
    void OnMinusAtk(kengine::Object*);
    CBarGraph* m_barGraph = nullptr;
};

// Places its buttons from (10, 200) down, in columns 80 apart.
class CDebugColumnsMenu : public CDebugMenu
{
protected:
    kengine::MenuItem* _AddButton(const char* text, kengine::SEL_MenuHandler handler);
    float m_columnX = BUTTON_SEPARATION;
    float m_columnY = 200.0f;
};

class CCardPacksDL : public CDebugColumnsMenu
{
public:
    static constexpr const char* kLogName = "CCardPacksDL";
    static constexpr int kFirstPack = 5235;
    void InitButtons() override;
    void End() override;
    // Runs the pre-open command for the pack with the box's count; its result.
    CVexaLatentObject* _OpenPacks(int packDefId);
    CTextInput* GetCountBox() const { return m_count; }

private:
    void OnPack(kengine::Object* sender);
    void OnResetCards(kengine::Object*);
    CTextInput* m_count = nullptr;
};

class CEventModifierDL : public CDebugMenu
{
public:
    static constexpr const char* kLogName = "CEventModifierDL";
    // The seconds that days, hours and minutes add up to; false (out untouched) when a field is
    // negative or the sum does not fit the offset.
    static bool Shift(int days, int hours, int minutes, int current, int& out);
    void InitButtons() override;
    void End() override;
    // The date label's text for the server time plus the player's offset.
    static std::string DateText();
    kengine::LabelTTF* GetDateLabel() const { return m_date; }
    void OnAdvance(kengine::Object*);
    void OnReset(kengine::Object*);

private:
    void _Refresh();
    CTextInput* m_days = nullptr;
    CTextInput* m_hours = nullptr;
    CTextInput* m_minutes = nullptr;
    kengine::LabelTTF* m_date = nullptr;
};

class CFaceMaker : public CDebugMenu
{
public:
    static constexpr const char* kLogName = "CFaceMaker";
    static constexpr int kNumParts = 6;
    // The part (0 eyes ... 5 props) of the first number outside 0 .. count - 1, or -1.
    static int FirstPartOutOfRange(const std::array<int, kNumParts>& parts, const std::array<int, kNumParts>& counts);
    // The message box text for that part.
    static std::string RangeMessage(int part, int count);
    void InitButtons() override;
    void End() override;
    void OnId(kengine::Object*);
    void OnParts(kengine::Object*);
    void OnRandom(kengine::Object*);
    CTextInput* GetIdBox() const { return m_id; }
    CTextInput* GetPartBox(int part) const { return part >= 0 && part < kNumParts ? m_parts[part] : nullptr; }
    void SetCounts(const std::array<int, kNumParts>& counts) { m_counts = counts; }

private:
    void _ShowFace();
    void OnPartEdited(kengine::Size* keyboard);
    void _CheckParts(float);
    bool m_checkQueued = false;
    kengine::Node* m_face = nullptr;
    CTextInput* m_id = nullptr;
    std::array<CTextInput*, kNumParts> m_parts{};
    std::array<int, kNumParts> m_counts{};
};

class CLeagueDebug : public CDebugMenu
{
public:
    static constexpr const char* kLogName = "CLeagueDebug";
    // Delay minus forward, each as days x 86400 + hours x 3600 + minutes x 60; false when it
    // does not fit an int.
    static bool Shift(const std::array<int, 3>& delay, const std::array<int, 3>& forward, int& out);
    void InitButtons() override;
    void End() override;
    void OnModify(kengine::Object*);

private:
    void OnShiftedCB(CVexaLatentObject* result);
    void _ShowCreation();
    kengine::LabelTTF* m_info = nullptr;
    std::array<CTextInput*, 3> m_delay{};
    std::array<CTextInput*, 3> m_forward{};
    CVexaLatentObject* m_pending = nullptr;
};

class CLedAnimationsDL : public CDebugMenu
{
public:
    static constexpr const char* kLogName = "CLedAnimationsDL";
    void InitButtons() override;
    void End() override;
    CDisplayBoard* GetBoard() const { return m_board; }
    void OnAnimation(kengine::Object*);
    void OnText(kengine::Object*);

private:
    CTextInput* m_id = nullptr;
    CTextInput* m_text = nullptr;
    CDisplayBoard* m_board = nullptr;
};

class CPlayerModifier : public CDebugMenu
{
public:
    static constexpr const char* kLogName = "CPlayerModifier";
    static constexpr int kNumBoxes = 12;
    static constexpr int kNumLines = 5;
    static const char* const kCaptions[kNumBoxes];
    void InitButtons() override;
    void End() override;
    void OnModify(kengine::Object*);
    void OnAllCards(kengine::Object*);
    void OnAllChallenges(kengine::Object*);
    kengine::LabelTTF* GetLine(int i) const { return i >= 0 && i < kNumLines ? m_lines[i] : nullptr; }

private:
    void OnModifiedCB(CVexaLatentObject* result);
    void _Refresh();
    std::array<CTextInput*, kNumBoxes> m_boxes{};
    std::array<kengine::LabelTTF*, kNumLines> m_lines{};
};

class CPrizesDL : public CDebugColumnsMenu
{
public:
    static constexpr const char* kLogName = "CPrizesDL";
    void InitButtons() override;
    void End() override;
    // One mystery box of the type opened: the item drawn, or -1.
    static int OpenBox(int type);
    // One duel prize drawn and given: the item, or -1.
    static int DrawDuelPrize(int difficulty, int quality);

private:
    void OnBox(kengine::Object* sender);
    void OnDuel(kengine::Object* sender);
    void OnResetItems(kengine::Object*);
    CTextInput* m_count = nullptr;
    CTextInput* m_quality = nullptr;
};

class CQuestDL : public CDebugMenu
{
public:
    static constexpr const char* kLogName = "CQuestDL";
    void InitButtons() override;
    void End() override;
    void OnActivate(kengine::Object*);

private:
    CTextInput* m_quest = nullptr;
};

// The test layer: shows its layout's shadowed labels with their own texts; a touch pops it.
class CTestLayer : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "testLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/testLayer.ccbi";
    ~CTestLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
};

// Each "rnode" i shows, on entering the stage, the sprite rendered from "node" i.
class CTestConvertSprite : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "testConvertSprite";
    static constexpr const char* kCCBFile = "common/resources/layout/testRenderToSprite.ccbi";
    static constexpr int kNumNodes = 8;
    ~CTestConvertSprite() override;
    void onEnter() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

private:
    kengine::Node* m_nodes[kNumNodes] = {};
    kengine::Node* m_targets[kNumNodes] = {};
};
