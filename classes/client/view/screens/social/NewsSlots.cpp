/*
 * Binds a news row's two labels and fills them from the text keys that each TNewsSlot variant
 * passes to _Fill, once the base slot's Init has succeeded; if that fails, no text is set.
 */
#include "view/screens/social/NewsSlots.h"

#include "view/gui/Labels.h"

CNewsSlotBase::~CNewsSlotBase()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CNewsSlotBase::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tituloLbl", &CNewsSlotBase::m_title),
        Member("textLbl", &CNewsSlotBase::m_text),
    };
    return &kMembers;
}

bool CNewsSlotBase::_Fill(const CSceneLayer::TInitInfo& info, const char* title, const char* text)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    SetLocalizedText(m_title, title);
    SetLocalizedText(m_text, text);
    return IsInitialised();
}
