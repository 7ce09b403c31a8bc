// The developer menu: a full-screen layer of plain buttons built in code, from which a developer
// opens the tool screens, switches the team editor on and runs a few one-shot actions on the
// logged player. The tool screens derive from it and share its button mechanics; the main
// header stays hidden while any of them shows.
#pragma once

#include "view/screens/city/HeaderCompMain.h"

#include "view/gui/SceneLayer.h"

#include "kengine/Menu.h"
#include "kengine/Selectors.h"

#include <string>
#include <vector>

class CTextInput;
class CVexaLatentObject;

namespace kengine
{
class LabelTTF;
}

class CDebugMenu : public CSceneLayer, public ICityHeaderConfigurator
{
public:
    static constexpr float BUTTON_HEIGHT = 30.0f;
    static constexpr float BUTTON_WIDTH = 70.0f;
    static constexpr float BUTTON_SEPARATION = 10.0f;
    // The frame interval beyond which "FrameRate" goes back to 60 a second.
    static constexpr double kSlowestInterval = 0.07;

    ~CDebugMenu() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;

    virtual void InitButtons();
    // The next place down the column (a new column 80 to the right below y 30).
    virtual kengine::MenuItem* AddButton(const char* text, kengine::SEL_MenuHandler handler);
    virtual kengine::MenuItem* AddButton(const char* text, kengine::SEL_MenuHandler handler,
                                         const kengine::Point& position);

    // A new tool screen of T pushed on the city scene (the hub); null without one.
    template <class T> static T* PushTool()
    {
        T* layer = CSceneLayer::CreateAndInit<T>(CSceneLayer::TInitInfo(true, false));
        return static_cast<T*>(_Push(layer, T::kLogName));
    }

    const std::vector<kengine::MenuItem*>& GetButtons() const { return m_buttons; }
    // The button of that text, or null.
    kengine::MenuItem* GetButton(const std::string& text) const;
    // What a host script taps: the text without its blanks ("Modif. Player" -> "Modif.Player").
    static std::string NodeName(const std::string& text);

    // The menu's actions, public for the tests.
    void OnFaceMaker(kengine::Object*);
    void OnBarGraph(kengine::Object*);
    void OnModifyPlayer(kengine::Object*);
    void OnLeds(kengine::Object*);
    void OnQuest(kengine::Object*);
    void OnHideDebug(kengine::Object*);
    void OnFrameRate(kengine::Object*);
    void OnResetPlayer(kengine::Object*);
    void OnTestLayer(kengine::Object*);
    void OnModifyLeague(kengine::Object*);
    void OnEditTeams(kengine::Object*);
    void OnDumpTextureCache(kengine::Object*);
    void OnEvents(kengine::Object*);
    void OnResetShield(kengine::Object*);
    void OnPrizes(kengine::Object*);
    void OnResetLeagueRanking(kengine::Object*);
    void OnResetPrestigeRanking(kengine::Object*);
    void OnCardPacks(kengine::Object*);
    void OnBack(kengine::Object*);

    // The next frame interval after one press of "FrameRate".
    static double NextFrameInterval(double interval);

    static constexpr const char* kLogName = "CDebugMenu";

protected:
    void CreateBg();
    // Adds "back" and puts every button into one menu at the origin.
    void CreateMenu();
    // An engine TrueType label ("helvetica", 15) centred at the point.
    kengine::LabelTTF* AddLabel(const std::string& text, const kengine::Point& position);
    // A code-made text box (80 x 15 unless given), white, font size 15; named for host scripts.
    CTextInput* AddBox(const std::string& name, const std::string& text, const kengine::Point& position,
                       const kengine::Size& size = kengine::Size(80, 15));
    // atoi of the box's text: a word reads 0.
    static int ReadNumber(const CTextInput* box);
    static kengine::Size WindowSize();
    static CSceneLayer* _Push(CSceneLayer* layer, const char* name);

    std::vector<kengine::MenuItem*> m_buttons;
    float m_nextX = 0.0f;
    float m_nextY = 0.0f;

private:
    void OnUserSavedCB(CVexaLatentObject* result);
    void _ShowNoReset();
    kengine::Menu* m_menu = nullptr;
};
