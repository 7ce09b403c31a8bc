#include "view/gui/CheckBox.h"

#include "view/gui/LayoutMembers.h"

#include "kengine/Sprite.h"

CCheckBox::~CCheckBox()
{
    m_event.Clear();
    End();
}

bool CCheckBox::onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node)
{
    if (!layoutmembers::Is(name, "check"))
        return false;
    m_check = dynamic_cast<kengine::Sprite*>(node);
    return m_check != nullptr;
}

bool CCheckBox::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const SCBInitInfo*>(&info);
    m_ticked = record != nullptr && record->ticked;
    if (m_check != nullptr)
        m_check->setVisible(m_ticked);
    return IsInitialised();
}

void CCheckBox::ccTouchEnded(kengine::Touch*, kengine::Event*)
{
    m_ticked = !m_ticked;
    if (m_check != nullptr)
        m_check->setVisible(m_ticked);
    m_event(this);
}
