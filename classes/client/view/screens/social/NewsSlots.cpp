#include "view/screens/social/NewsSlots.h"

#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"

using layoutmembers::Bind;
using layoutmembers::Is;

CNewsSlotBase::~CNewsSlotBase()
{
    End();
}

bool CNewsSlotBase::onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node)
{
    if (Is(name, "tituloLbl"))
        return Bind(m_title, node);
    if (Is(name, "textLbl"))
        return Bind(m_text, node);
    return false;
}

bool CNewsSlotBase::_Fill(const CSceneLayer::TInitInfo& info, const char* title, const char* text)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    if (m_title != nullptr)
        m_title->setString(popupopener::Localized(title));
    if (m_text != nullptr)
        m_text->setString(popupopener::Localized(text));
    return IsInitialised();
}
