/*
 * Pairs a texture with a vertically flipped sprite that shows it, and measures a begin()/end()
 * pass as the difference between two readings of the director's visited-node count.
 */
#include "kengine/RenderTexture.h"

#include "kengine/Director.h"

#include <algorithm>
#include <cmath>

namespace kengine
{
RenderTexture* RenderTexture::create(int width, int height, PixelFormat format)
{
    RenderTexture* target = new RenderTexture();
    float scale = Director::getInstance()->getContentScaleFactor();
    // Points become pixels by the content scale, rounded down: 101 points at scale 1.5 give 151.
    // The bound at zero matters because casting a negative float to unsigned is undefined.
    unsigned int pw =
        static_cast<unsigned int>(std::max(0.0f, std::floor(static_cast<float>(width) * scale)));
    unsigned int ph =
        static_cast<unsigned int>(std::max(0.0f, std::floor(static_cast<float>(height) * scale)));
    target->m_texture = new Texture2D();
    target->m_texture->initWithSize(pw, ph, format, std::string());
    target->m_sprite = Sprite::createWithTexture(target->m_texture);
    target->m_sprite->retain();
    target->m_sprite->setFlipY(true);
    target->setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return createAutoreleased(target);
}

RenderTexture::~RenderTexture()
{
    if (m_sprite != nullptr)
        m_sprite->release();
    if (m_texture != nullptr)
        m_texture->release();
}

void RenderTexture::begin()
{
    m_rendering = true;
    m_visitsAtBegin = Director::getInstance()->getVisitedNodeCount();
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    begin();
    clear(r, g, b, a);
}

void RenderTexture::end()
{
    // Without a matching begin() there is no start count to subtract, so the call changes nothing.
    if (!m_rendering)
        return;
    m_rendering = false;
    m_drawnNodes = Director::getInstance()->getVisitedNodeCount() - m_visitsAtBegin;
    ++m_snapshots;
}

void RenderTexture::clear(float, float, float, float) {}
} // namespace kengine
