/*
 * Keeps the node passive: Init turns touches off, and onEnter runs Init itself, before the base
 * class enters, if nobody has done so.
 */
#include "view/gui/TutorialNode.h"

CTutorialNode::~CTutorialNode()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CTutorialNode::GetMemberTable() const
{
    static const TMemberTable kMembers = {};
    return &kMembers;
}

bool CTutorialNode::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchEnabled(false);
    return true;
}

void CTutorialNode::onEnter()
{
    if (!IsInitialised())
        Init(TCCBInitInfo());
    CBaseCCBLayer::onEnter();
}
