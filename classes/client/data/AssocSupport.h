// What the association code shares: the design's association parameters and the code a failed
// latent object reports.
#pragma once

#include "content/PlayerDef.h"
#include "system/core/VexaLatentObject.h"

// The player definition's "assocParams"; their defaults without a player definition.
const CPlayerDef::SAssocParams& AssocParams();

// The object's error code, -1 when it carries none.
inline int FailureCode(const CVexaLatentObject* latent)
{
    return latent->GetErrorCode() != 0 ? latent->GetErrorCode() : -1;
}
