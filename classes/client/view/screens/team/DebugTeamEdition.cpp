/*
 * Builds a small panel by hand, without a layout file, and passes its two buttons on to
 * CDebugTeamEditorMgr. CreateAndInit is the way in: it runs Init and hands out the panel only if
 * that succeeds. The panel keeps no team data of its own; OnLoad takes the id from the text box
 * and OnSave needs no id at all.
 */
#include "view/screens/team/DebugTeamEdition.h"

#include "view/gui/CustomNodes.h"
#include "view/gui/SceneLayer.h"
#include "view/gui/TextInput.h"

#include "content/TeamDefs.h"
#include "logic/DebugTeamEditorMgr.h"
#include "system/Utils.h"

#include "kengine/MessageBox.h"
#include "kengine/RGBAProtocol.h"

#include <cstdlib>

CDebugTeamEdition* CDebugTeamEdition::CreateAndInit()
{
    auto* panel = new CDebugTeamEdition();
    if (!panel->Init())
    {
        // The panel is not autoreleased yet, so a failed Init has to drop the reference from new
        // here.
        panel->release();
        return nullptr;
    }
    return kengine::createAutoreleased(panel);
}

CDebugTeamEdition::~CDebugTeamEdition()
{
    End();
}

bool CDebugTeamEdition::Init()
{
    // Clears the children of an earlier completed Init, so a second call does not stack a second
    // set.
    End();
    setName("debugTeamEdition");
    addChild(kengine::LayerColor::create(kengine::Color4B(255, 0, 0, 255), 100, 11), 0, 0);
    CTextInput::STIInitInfo info;
    info.position = kengine::Point(120, 465);
    info.size = kengine::Size(100, 10);
    info.placeHolder = "Introduce Id";
    m_id = CSceneLayer::CreateAndInit<CTextInput>(info);
    if (m_id != nullptr)
    {
        m_id->setName("teamIdBox");
        addChild(m_id, 1, 0);
    }
    // The colour layer was added first and at the lowest z order, so it is the front child; it
    // moves to the same point as the id box to lie behind it.
    if (kengine::Node* background = getChildren().empty() ? nullptr : getChildren().front())
        background->setPosition(kengine::Point(120, 465));
    kengine::MenuItem* load =
        Utils::CreateDebugButton("Load", 70, 30, this, kengine::menu_selector(&CDebugTeamEdition::OnLoad));
    kengine::MenuItem* save =
        Utils::CreateDebugButton("Save", 70, 30, this, kengine::menu_selector(&CDebugTeamEdition::OnSave));
    // The menu needs both buttons; if either is missing Init fails with m_initialised still false.
    CMenu* menu = load != nullptr && save != nullptr ? CMenu::CreateAndInit(load, save, nullptr) : nullptr;
    if (menu == nullptr)
        return false;
    load->setName("Load");
    save->setName("Save");
    load->setPosition(kengine::Point(50, 127));
    save->setPosition(kengine::Point(200, 127));
    menu->setPosition(kengine::Point(0, 0));
    menu->setContentSize(kengine::Size(0, 0));
    addChild(menu, 2, 0);
    m_initialised = true;
    return true;
}

void CDebugTeamEdition::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    // m_id only borrows the box, which is a child node, so it is cleared before the children are
    // removed.
    m_id = nullptr;
    removeAllChildren();
}

void CDebugTeamEdition::onEnter()
{
    kengine::Node::onEnter();
    Utils::ChangeTouchPriority(this, kTouchPriority);
}

std::string CDebugTeamEdition::MissingIdText()
{
    const CDebugTeamEditorMgr* editor = CDebugTeamEditorMgr::GetInstance();
    if (editor == nullptr || editor->GetTeamDefs().empty())
        return "No hay equipos en el archivo de equipos";
    // The range runs from the first key of the map to one below the next free id: with a first key
    // of 1 and a next id of 8 the text ends in "(1-7)".
    return "Introduce Id de equipo (" + std::to_string(editor->GetTeamDefs().begin()->first) + "-" +
           std::to_string(editor->GetNextId() - 1) + ")";
}

void CDebugTeamEdition::OnLoad(kengine::Object*)
{
    CDebugTeamEditorMgr* editor = CDebugTeamEditorMgr::GetInstance();
    if (m_id == nullptr || editor == nullptr)
        return;
    if (m_id->GetString().empty())
    {
        kengine::MessageBox(MissingIdText().c_str(), "Error");
        return;
    }
    // atoi reads leading digits only, so "12x" loads team 12 and text without a number asks for
    // team 0.
    editor->LoadTeam(std::atoi(m_id->GetString().c_str()));
}

void CDebugTeamEdition::OnSave(kengine::Object*)
{
    if (CDebugTeamEditorMgr* editor = CDebugTeamEditorMgr::GetInstance())
        editor->SaveTeam();
}
