// CMatchEventGenerator: the game object of the match's event drawing. It has no behaviour of its
// own (the base's construction, Init and End); the drawing itself lives in CMatch
// (MatchDrawing.cpp).
#pragma once

#include "system/core/GameObject.h"

class CMatchEventGenerator : public CGameObject
{
};
