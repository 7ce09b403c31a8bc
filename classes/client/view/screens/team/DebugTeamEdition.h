// The team editor's panel on the line-up screen while the developer team editor is on: an id box
// with "Load" (a design team into the player's selected team) and "Save" (the selected team back
// into its definition and the teams file).
#pragma once

#include "kengine/Node.h"

#include <string>

class CTextInput;

class CDebugTeamEdition : public kengine::Node
{
public:
    static constexpr int kTouchPriority = 200;

    // A new autoreleased panel; null when it cannot be made.
    static CDebugTeamEdition* CreateAndInit();
    ~CDebugTeamEdition() override;

    bool Init();
    void End();
    void onEnter() override;

    void OnLoad(kengine::Object* sender);
    void OnSave(kengine::Object* sender);
    // The message "Load" shows with an empty box; it never reads an id of an empty map.
    static std::string MissingIdText();

    bool IsInitialised() const { return m_initialised; }
    CTextInput* GetIdBox() const { return m_id; }

private:
    bool m_initialised = false;
    CTextInput* m_id = nullptr;
};
