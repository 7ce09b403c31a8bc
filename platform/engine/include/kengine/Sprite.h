// Sprite frames (rectangles of a texture, from sprite sheets), the frame cache, sprites and
// sprite batches.
#pragma once

#include "kengine/BlendFunc.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Texture.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kengine
{
class SpriteFrame : public Object
{
public:
    // Rectangles and sizes in points. The texture may be null when the sheet's image is missing.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                               const Size& originalSize);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return m_texture; }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Point& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

private:
    Texture2D* m_texture = nullptr;
    Rect m_rect;
    bool m_rotated = false;
    Point m_offset;
    Size m_originalSize;
    std::string m_name;
};

class SpriteFrameCache
{
public:
    static SpriteFrameCache* getInstance();
    ~SpriteFrameCache();

    // Adds the frames of a sprite sheet (see docs/engine.md); its image is the sheet's
    // "metadata" → "textureFileName" next to the sheet, or the sheet's name with ".png".
    // A sheet read before is not read again. False when the sheet cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    // Null (and a log line) when there is no frame of the name.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return m_frames.count(name) != 0; }
    std::size_t frameCount() const { return m_frames.size(); }
    bool isSheetLoaded(const std::string& plist) const;

    void purge();

private:
    std::map<std::string, SpriteFrame*> m_frames;
    // Sheet full path → the names its frames were added under.
    std::map<std::string, std::vector<std::string>> m_sheets;
};

class Sprite : public NodeRGBA
{
public:
    Sprite();
    ~Sprite() override;
    static Sprite* create();
    // Null when the image cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    // A texture may be null: the sprite then only has the rectangle's size.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when the frame cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);
    // The whole image of the file; false (and no texture) when it cannot be loaded.
    bool initWithFile(const std::string& file);

    Texture2D* getTexture() const { return m_texture; }
    virtual void setTexture(Texture2D* texture);
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    // How many copies of the image the texture rectangle shows across and down: the rectangle's
    // size over the image's on an axis whose texture repeats, at most 1 on the others (the image
    // once, its edge drawn on). Zero without a texture.
    Size getImageRepeats() const;
    bool isTextureRectRotated() const { return m_rectRotated; }
    void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // The frame shown, when the sprite was made from or given one.
    SpriteFrame* displayFrame() const { return m_frame; }
    void setFlipX(bool flip) { m_flipX = flip; }
    void setFlipY(bool flip) { m_flipY = flip; }
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }
    // Recorded: nothing is drawn.
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setOpacityModifyRGB(bool modify) { m_opacityModifyRGB = modify; }
    bool isOpacityModifyRGB() const { return m_opacityModifyRGB; }

protected:
    BlendFunc m_blendFunc;
    bool m_opacityModifyRGB = false;
    Texture2D* m_texture = nullptr;
    SpriteFrame* m_frame = nullptr;
    Rect m_rect;
    bool m_rectRotated = false;
    bool m_flipX = false;
    bool m_flipY = false;
};

// A node whose sprite children share one texture.
class SpriteBatchNode : public Node
{
public:
    static SpriteBatchNode* create(const std::string& file);
    static SpriteBatchNode* createWithTexture(Texture2D* texture);
    ~SpriteBatchNode() override;
    Texture2D* getTexture() const { return m_texture; }
    void setTexture(Texture2D* texture) { setRetained(m_texture, texture); }

private:
    Texture2D* m_texture = nullptr;
};
} // namespace kengine
