// The layer a game scene holds while it waits for its resources. It shows nothing of its own.
#pragma once

#include "view/gui/SceneLayer.h"

#include <string>

class CLoadingLayer : public CSceneLayer
{
public:
    class TLoadingInitInfo : public CSceneLayer::TInitInfo
    {
    public:
        std::string firstText;
        std::string secondText;
        bool flag = false;
    };

    // The progress of a load; nothing happens here.
    virtual void OnLoadStep(int step);
};
