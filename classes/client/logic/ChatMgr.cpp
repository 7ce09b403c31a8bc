#include "logic/ChatMgr.h"

CChatMgr::~CChatMgr()
{
    CChatMgr::End();
}

void CChatMgr::End()
{
    m_startResult.End();
    m_started = false;
    CGameObject::End();
}

CVexaLatentResult* CChatMgr::StartChat()
{
    if (!IsInitialised() || m_startResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_startResult.Init();
    m_started = true;
    m_startResult.Resolve(true);
    return &m_startResult;
}
