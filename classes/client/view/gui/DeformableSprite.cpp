/*
 * Shows an image at a requested size by resizing the texture rectangle, not the drawing. A change
 * of size, scale or offset ends in SetTexturePosition, which recomputes that rectangle from the
 * shared members, so m_size must be current before it runs. The layout container builds its sprite
 * from the image name and its content size.
 */
#include "view/gui/DeformableSprite.h"

#include "kengine/Texture.h"

using kengine::Point;
using kengine::Size;

void CDeformableSprite::Init(const Size& size)
{
    End();
    m_initialised = true;
    setAnchorPoint(Point(0, 0));
    m_wantedSize = size;
    m_size = size;
    m_textureAnchor = Point(0, 0);
    SetTexturePosition(Point(0, 0));
    SetTextureParams();
}

Size CDeformableSprite::ImageSize() const
{
    return getTexture() != nullptr ? getTexture()->getContentSize() : Size();
}

void CDeformableSprite::SetSize(const Size& size)
{
    m_wantedSize = size;
    setScale(getScale());
}

void CDeformableSprite::setScale(float scale)
{
    kengine::Sprite::setScale(scale);
    // A wanted width of 300 at scale 2 gives 150 here, which is drawn as 300 again; a zero scale
    // skips the division.
    m_size = scale != 0.0f ? m_wantedSize / scale : m_wantedSize;
    SetTexturePosition(m_texturePosition);
}

void CDeformableSprite::SetTexturePosition(const Point& position)
{
    m_texturePosition = position;
    const Size image = ImageSize();
    const float sx = getScaleX() != 0.0f ? getScaleX() : 1.0f;
    const float sy = getScaleY() != 0.0f ? getScaleY() : 1.0f;
    Point q(position.x / sx, position.y / sy);
    q.x -= m_textureAnchor.x * image.width;
    // The vertical offset counts from the top of the rectangle. With height 100, image height 40,
    // anchor 0, scale 1 and position 10, q.y is 50, so the rectangle starts at -50 and the image's
    // lower edge lies 10 above the sprite's.
    q.y = m_size.height - (1.0f - m_textureAnchor.y) * image.height - q.y;
    setTextureRect(kengine::Rect(-q.x, -q.y, m_size.width, m_size.height));
}

void CTileableSprite::SetTextureParams()
{
    kengine::Texture2D* texture = getTexture();
    if (texture == nullptr)
        return;
    kengine::TexParams params;
    params.minFilter = kengine::kTexFilterLinearMipmapLinear;
    params.magFilter = kengine::kTexFilterLinear;
    params.wrapS = kengine::kTexWrapRepeat;
    params.wrapT = kengine::kTexWrapRepeat;
    texture->setTexParameters(params);
    // The minifying filter reads mipmaps, so they must exist. These settings belong to the
    // texture, so other sprites drawing it get them too.
    texture->generateMipmap();
}

bool CClampeableSprite::textureContainsPoint(const Point& point) const
{
    const Size image = ImageSize();
    const float w = image.width * getScale();
    const float h = image.height * getScale();
    const Point& position = GetTexturePosition();
    const Point& anchor = GetTextureAnchor();
    // An image 100 wide at scale 2, with anchor 0.5 and position 100, covers 0 to 200.
    return kengine::Rect(position.x - anchor.x * w, position.y - anchor.y * h, w, h).containsPoint(point);
}

CTiableSpriteContainer::~CTiableSpriteContainer()
{
    End();
    if (m_sprite != nullptr)
        m_sprite->release();
}

bool CTiableSpriteContainer::HandleCustomStringProp(const char* name, const char* value)
{
    if (std::string(name) != "spriteName")
        return CBaseCCBLayer::HandleCustomStringProp(name, value);
    m_spriteName = value != nullptr ? value : "";
    MakeSprite();
    return true;
}

bool CTiableSpriteContainer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    MakeSprite();
    return IsInitialised();
}

void CTiableSpriteContainer::End()
{
    CBaseCCBLayer::End();
}

void CTiableSpriteContainer::MakeSprite()
{
    // A reused layer shows one tiled sprite, of its size now, not one more per use.
    if (m_sprite != nullptr)
    {
        m_sprite->removeFromParent();
        m_sprite->release();
        m_sprite = nullptr;
    }
    if (m_spriteName.empty())
        return;
    m_sprite = CDeformableSprite::CreateAndInit<CTileableSprite>(m_spriteName, getContentSize());
    if (m_sprite == nullptr)
        return;
    // Held besides the parent's reference, so m_sprite stays valid until it is replaced or the
    // destructor releases it.
    m_sprite->retain();
    addChild(m_sprite);
}
