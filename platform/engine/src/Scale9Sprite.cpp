/*
 * Cuts a source rectangle into a 3 by 3 grid of sprites under one batch node and stretches them to
 * the content size: the corners keep their size, the edges stretch along one axis and the centre
 * along both. init() builds the parts, setCapInsets() gives each its piece of the texture and
 * layout() places and scales them. Before init() has run there is no batch and no part, so the
 * setters just store their values.
 */
#include "kengine/Scale9Sprite.h"

#include <algorithm>

namespace kengine
{
Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (texture == nullptr)
        return nullptr;
    Scale9Sprite* sprite = new Scale9Sprite();
    Rect source = rect.size.width > 0 ? rect : Rect(Point(), texture->getContentSize());
    sprite->init(texture, source, false, capInsets);
    return createAutoreleased(sprite);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file)
{
    return create(file, Rect(), Rect());
}

Scale9Sprite* Scale9Sprite::create()
{
    auto* sprite = new Scale9Sprite();
    sprite->m_anchorPoint = Point(0.5f, 0.5f);
    sprite->m_cascadeOpacity = true;
    sprite->m_cascadeColor = true;
    return createAutoreleased(sprite);
}

Scale9Sprite::~Scale9Sprite()
{
    setRetained(m_frame, static_cast<SpriteFrame*>(nullptr));
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (frame == nullptr)
        return;
    setRetained(m_frame, frame);
    // init() resets the content size to the frame's, so a size already in force is saved and set
    // again; a sprite without a batch and with no size takes the frame's own.
    const Size keep = m_contentSize;
    const bool sized = m_batch != nullptr || keep.width > 0 || keep.height > 0;
    if (m_batch != nullptr)
    {
        removeChild(m_batch, true);
        m_batch = nullptr;
        // The parts hang below the batch just removed, so their pointers go with it.
        for (Sprite*& part : m_parts)
            part = nullptr;
    }
    init(frame->getTexture(), frame->getRect(), frame->isRotated(), Rect());
    if (sized)
        setContentSize(keep);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (frame == nullptr)
        return nullptr;
    Scale9Sprite* sprite = new Scale9Sprite();
    sprite->init(frame->getTexture(), frame->getRect(), frame->isRotated(), capInsets);
    setRetained(sprite->m_frame, frame);
    return createAutoreleased(sprite);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(name), capInsets);
}

// The parts must exist before setCapInsets(), which otherwise stores the insets and cuts nothing.
// The size is set through Node to skip this class's own layout, and the explicit layout() then
// applies it.
bool Scale9Sprite::init(Texture2D* texture, const Rect& rect, bool, const Rect& capInsets)
{
    m_anchorPoint = Point(0.5f, 0.5f);
    m_cascadeOpacity = true;
    m_cascadeColor = true;
    m_texture = texture;
    m_sourceRect = rect;
    m_originalSize = rect.size;
    m_batch = SpriteBatchNode::createWithTexture(texture);
    addChild(m_batch);
    for (int i = 0; i < 9; ++i)
    {
        m_parts[i] = Sprite::createWithTexture(texture, Rect());
        m_parts[i]->setAnchorPoint(Point(0, 0));
        m_batch->addChild(m_parts[i]);
    }
    setCapInsets(capInsets);
    Node::setContentSize(m_originalSize);
    layout();
    return true;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets)
{
    if (m_parts[0] == nullptr)
    {
        m_capInsets = capInsets;
        return;
    }
    const Size& o = m_originalSize;
    // Empty insets mean thirds: a 30 by 60 source gets a centre of 10 by 20 at (10, 20).
    if (capInsets.size.width <= 0 || capInsets.size.height <= 0)
        m_capInsets = Rect(o.width / 3, o.height / 3, o.width / 3, o.height / 3);
    else
        m_capInsets = capInsets;
    // Parts of the source: columns left, centre, right; rows bottom, centre, top.
    float xs[4] = {0, m_capInsets.getMinX(), m_capInsets.getMaxX(), o.width};
    float ys[4] = {0, m_capInsets.getMinY(), m_capInsets.getMaxY(), o.height};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            m_parts[row * 3 + column]->setTextureRect(
                Rect(m_sourceRect.origin.x + xs[column], m_sourceRect.origin.y + ys[row],
                     std::max(0.0f, xs[column + 1] - xs[column]), std::max(0.0f, ys[row + 1] - ys[row])));
    layout();
}

void Scale9Sprite::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    if (m_batch != nullptr)
        layout();
}

// With a 30 wide source cut in thirds and a content width of 100, the columns are 10, 80 and 10
// wide and the centre is scaled by 8. Below 20 the centre shrinks to nothing while the borders
// keep their size, so the sprite reaches past its content size.
void Scale9Sprite::layout()
{
    const Size& o = m_originalSize;
    float left = m_capInsets.getMinX(), right = o.width - m_capInsets.getMaxX();
    float bottom = m_capInsets.getMinY(), top = o.height - m_capInsets.getMaxY();
    float centreW = std::max(0.0f, m_contentSize.width - left - right);
    float centreH = std::max(0.0f, m_contentSize.height - bottom - top);
    float widths[3] = {left, centreW, right};
    float heights[3] = {bottom, centreH, top};
    float y = 0;
    for (int row = 0; row < 3; ++row)
    {
        float x = 0;
        for (int column = 0; column < 3; ++column)
        {
            Sprite* part = m_parts[row * 3 + column];
            const Size& source = part->getContentSize();
            part->setPosition(x, y);
            // An empty piece gets scale 0 rather than a division by zero.
            part->setScaleX(source.width > 0 ? widths[column] / source.width : 0.0f);
            part->setScaleY(source.height > 0 ? heights[row] / source.height : 0.0f);
            x += widths[column];
        }
        y += heights[row];
    }
}

void Scale9Sprite::setOpacity(GLubyte opacity)
{
    NodeRGBA::setOpacity(opacity);
    // Parts are null on a sprite from the plain create() until setSpriteFrame() builds them.
    for (Sprite* part : m_parts)
        if (part != nullptr)
            part->setOpacity(opacity);
}

void Scale9Sprite::setColor(const Color3B& color)
{
    NodeRGBA::setColor(color);
    for (Sprite* part : m_parts)
        if (part != nullptr)
            part->setColor(color);
}
} // namespace kengine
