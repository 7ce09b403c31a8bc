// Sprites whose shown size is set freely: instead of scaling the image they show a texture
// rectangle of the size asked for, placed by a texture offset. The tiled kind repeats its image
// over that rectangle (list backgrounds, the "tileableSprite" layout node); the clamped kind
// leaves the image's texture settings alone and takes only uniform scales.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "kengine/Sprite.h"

#include <string>

class CDeformableSprite : public kengine::Sprite
{
public:
    // A new sprite of T over the image, initialised with the size and autoreleased; null when
    // the image cannot be loaded.
    template <class T> static T* CreateAndInit(const std::string& file, const kengine::Size& size)
    {
        T* sprite = new T();
        if (!sprite->initWithFile(file))
        {
            sprite->release();
            return nullptr;
        }
        sprite->Init(size);
        return kengine::createAutoreleased(sprite);
    }

    virtual void Init(const kengine::Size& size);
    virtual void End() { m_initialised = false; }
    // The texture settings of the kind.
    virtual void SetTextureParams() = 0;

    // The size to show, in the parent's units.
    void SetSize(const kengine::Size& size);
    // The size in the sprite's own units: the wanted size over the scale.
    const kengine::Size& GetSize() const { return m_size; }
    const kengine::Size& GetWantedSize() const { return m_wantedSize; }
    // Which point of the image lies at the texture position.
    void SetTextureAnchor(const kengine::Point& anchor) { m_textureAnchor = anchor; }
    const kengine::Point& GetTextureAnchor() const { return m_textureAnchor; }
    // Moves the image under the sprite by p, in displayed units.
    void SetTexturePosition(const kengine::Point& position);
    const kengine::Point& GetTexturePosition() const { return m_texturePosition; }
    bool IsInitialised() const { return m_initialised; }

    // Keeps the displayed size: the texture rectangle grows or shrinks instead.
    void setScale(float scale) override;

protected:
    kengine::Size ImageSize() const;

private:
    kengine::Size m_wantedSize;
    kengine::Point m_texturePosition;
    kengine::Point m_textureAnchor;
    kengine::Size m_size;
    bool m_initialised = false;
};

class CTileableSprite : public CDeformableSprite
{
public:
    // Repeat wrapping with mipmaps: a rectangle larger than the image tiles it.
    void SetTextureParams() override;
};

class CClampeableSprite : public CDeformableSprite
{
public:
    void SetTextureParams() override {}
    // Only the uniform setScale applies.
    void setScaleX(float) override {}
    void setScaleY(float) override {}
    // Whether the point lies on the image where the texture position puts it.
    bool textureContainsPoint(const kengine::Point& point) const;
};

// The layout node "tileableSprite": a tiled image over the layer's whole content size.
class CTiableSpriteContainer : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "tileableSprite";
    static constexpr const char* kCCBFile = "";

    ~CTiableSpriteContainer() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    // "spriteName": the image.
    bool HandleCustomStringProp(const char* name, const char* value) override;

    CTileableSprite* GetSprite() const { return m_sprite; }
    const std::string& GetSpriteName() const { return m_spriteName; }

private:
    // Replaces the tiled sprite by one of the current content size.
    void MakeSprite();

    CTileableSprite* m_sprite = nullptr;
    std::string m_spriteName;
};
