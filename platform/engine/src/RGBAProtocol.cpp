/*
 * Works out the opacity and color a node is shown with by scaling its own values by those of its
 * cascading ancestors, and creates the node and layer types that carry such values. The results
 * are computed on each call, so a change in a parent takes effect without being pushed down.
 */
#include "kengine/RGBAProtocol.h"

namespace kengine
{
namespace
{
// Null means the node's own value stands: there is no parent, the parent has no color support, or
// it does not cascade. A plain node in between therefore ends the chain.
const RGBAProtocol* CascadingParent(const RGBAProtocol* rgba, bool opacity)
{
    const Node* parent = rgba->rgbaNode()->getParent();
    const RGBAProtocol* parentRgba = dynamic_cast<const RGBAProtocol*>(parent);
    if (parentRgba == nullptr)
        return nullptr;
    bool cascades = opacity ? parentRgba->isCascadeOpacityEnabled() : parentRgba->isCascadeColorEnabled();
    return cascades ? parentRgba : nullptr;
}
} // namespace

GLubyte RGBAProtocol::getDisplayedOpacity() const
{
    const RGBAProtocol* parent = CascadingParent(this, true);
    if (parent == nullptr)
        return getOpacity();
    // The product is computed as int, so it cannot overflow a byte before the division. 128 under
    // a parent shown at 128 gives 16384 / 255 = 64, and a parent at 255 changes nothing.
    return static_cast<GLubyte>(getOpacity() * parent->getDisplayedOpacity() / 255);
}

Color3B RGBAProtocol::getDisplayedColor() const
{
    const RGBAProtocol* parent = CascadingParent(this, false);
    if (parent == nullptr)
        return getColor();
    // The parent's value already includes its own ancestors. Each channel is scaled alone: 200
    // under 100 gives 78.
    Color3B p = parent->getDisplayedColor();
    const Color3B& c = getColor();
    return Color3B(static_cast<GLubyte>(c.r * p.r / 255), static_cast<GLubyte>(c.g * p.g / 255),
                   static_cast<GLubyte>(c.b * p.b / 255));
}

NodeRGBA* NodeRGBA::create()
{
    NodeRGBA* node = new NodeRGBA();
    node->init();
    return createAutoreleased(node);
}

LayerRGBA* LayerRGBA::create()
{
    LayerRGBA* layer = new LayerRGBA();
    layer->init();
    return createAutoreleased(layer);
}

LayerColor* LayerColor::create()
{
    LayerColor* layer = new LayerColor();
    layer->initWithColor(Color4B(0, 0, 0, 0));
    return createAutoreleased(layer);
}

LayerColor* LayerColor::create(const Color4B& color)
{
    LayerColor* layer = new LayerColor();
    layer->initWithColor(color);
    return createAutoreleased(layer);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    LayerColor* layer = new LayerColor();
    layer->initWithColor(color, width, height);
    return createAutoreleased(layer);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    Layer::init();
    m_color = Color3B(color.r, color.g, color.b);
    m_opacity = color.a;
    setContentSize(Size(width, height));
    return true;
}

// Unlike the overload above, this one does not set a content size itself.
bool LayerColor::initWithColor(const Color4B& color)
{
    Layer::init();
    m_color = Color3B(color.r, color.g, color.b);
    m_opacity = color.a;
    return true;
}
LayerGradient* LayerGradient::create()
{
    return create(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end)
{
    LayerGradient* layer = new LayerGradient();
    // The layer's opacity comes from the start color's alpha; the end color contributes only red,
    // green and blue.
    layer->initWithColor(start);
    layer->m_startColor = Color3B(start.r, start.g, start.b);
    layer->m_endColor = Color3B(end.r, end.g, end.b);
    return createAutoreleased(layer);
}
} // namespace kengine
