// A game scene with no behaviour of its own.
#pragma once

#include "view/gui/GameScene.h"

class CGameMainScene : public CGameScene
{
};
