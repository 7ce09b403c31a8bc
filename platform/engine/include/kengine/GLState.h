// GL state calls made after a lost context; counted so that tests see them.
#pragma once

namespace kengine
{
class GLState
{
public:
    static void invalidateStateCache() { ++s_invalidations; }
    static void initDrawPrimitives() { ++s_primitiveInits; }
    static unsigned int invalidationCount() { return s_invalidations; }
    static unsigned int primitiveInitCount() { return s_primitiveInits; }
    static void reset() { s_invalidations = s_primitiveInits = 0; }

private:
    static unsigned int s_invalidations;
    static unsigned int s_primitiveInits;
};
} // namespace kengine
