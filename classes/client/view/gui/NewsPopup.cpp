#include "view/gui/NewsPopup.h"

CNewsPopup* CNewsPopup::ms_pInstance = nullptr;

CNewsPopup::~CNewsPopup()
{
    End();
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CNewsPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    ms_pInstance = this;
    return IsInitialised();
}

void CNewsPopup::End()
{
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
    if (!IsInitialised())
        return;
    CBaseCCBLayer::End();
}
