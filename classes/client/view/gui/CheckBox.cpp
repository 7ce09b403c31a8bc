/*
 * Keeps a ticked flag and the mark's visibility in step, from the init record at first and then on
 * each tap.
 */
#include "view/gui/CheckBox.h"

#include "kengine/Sprite.h"

CCheckBox::~CCheckBox()
{
    m_event.Clear();
    End();
}

const CBaseCCBLayer::TMemberTable* CCheckBox::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("check", &CCheckBox::m_check),
    };
    return &kMembers;
}

bool CCheckBox::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const SCBInitInfo*>(&info);
    // A record of any other type gives an unticked box.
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
    // Fired last, so listeners that read m_ticked see the new state.
    m_event(this);
}
