// A blend function of the GL (source and destination factors), recorded by the nodes that draw.
#pragma once

namespace kengine
{
struct BlendFunc
{
    // GL_ONE and GL_ONE_MINUS_SRC_ALPHA: premultiplied alpha.
    int src = 1;
    int dst = 0x0303;
};
} // namespace kengine
