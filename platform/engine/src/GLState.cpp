/*
 * Defines two static counters, both starting at zero.
 */
#include "kengine/GLState.h"

namespace kengine
{
unsigned int GLState::s_invalidations = 0;
unsigned int GLState::s_primitiveInits = 0;
} // namespace kengine
