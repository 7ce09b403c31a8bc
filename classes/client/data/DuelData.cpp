#include "data/DuelData.h"

bool CDuelData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    const auto* own = dynamic_cast<const TDuelInitInfo*>(&info);
    m_type = own != nullptr ? own->duelType : 0;
    return IsInitialised();
}

float CDuelData::AssistanceModOfType(int duelType)
{
    switch (duelType)
    {
    case 1:
        return 0.2f;
    case 2:
        return 0.5f;
    case 3:
        return 0.8f;
    case 4:
        return 1.0f;
    default:
        return 0.0f;
    }
}
