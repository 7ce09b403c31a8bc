// Opacity and colour of the nodes that have them (sprites, labels, colour layers, menu items).
#pragma once

#include "kengine/Geometry.h"
#include "kengine/Layer.h"
#include "kengine/Node.h"

namespace kengine
{
class RGBAProtocol
{
public:
    virtual ~RGBAProtocol() = default;

    virtual void setColor(const Color3B& color) { m_color = color; }
    virtual const Color3B& getColor() const { return m_color; }
    virtual void setOpacity(GLubyte opacity) { m_opacity = opacity; }
    virtual GLubyte getOpacity() const { return m_opacity; }
    // What is drawn: the own value times that of every ancestor that cascades to its children.
    GLubyte getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    // The node that carries this protocol.
    virtual Node* rgbaNode() = 0;
    const Node* rgbaNode() const { return const_cast<RGBAProtocol*>(this)->rgbaNode(); }

protected:
    Color3B m_color;
    GLubyte m_opacity = 255;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
};

class NodeRGBA : public Node, public RGBAProtocol
{
public:
    static NodeRGBA* create();
    Node* rgbaNode() override { return this; }
};

class LayerRGBA : public Layer, public RGBAProtocol
{
public:
    static LayerRGBA* create();
    Node* rgbaNode() override { return this; }
};

// An opaque or translucent rectangle of one colour.
class LayerColor : public LayerRGBA
{
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);
    void changeWidth(float width) { setContentSize(Size(width, m_contentSize.height)); }
    void changeHeight(float height) { setContentSize(Size(m_contentSize.width, height)); }
};

// A rectangle shaded from a start colour to an end colour (layout class "CCLayerGradient",
// properties "startColor" and "endColor").
class LayerGradient : public LayerColor
{
public:
    static LayerGradient* create();
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    const Color3B& getStartColor() const { return m_startColor; }
    void setStartColor(const Color3B& color) { m_startColor = color; }
    const Color3B& getEndColor() const { return m_endColor; }
    void setEndColor(const Color3B& color) { m_endColor = color; }

private:
    Color3B m_startColor = Color3B::black();
    Color3B m_endColor = Color3B::black();
};
} // namespace kengine
