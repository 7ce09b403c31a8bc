// Nine-slice sprites: the corners keep their size, the edges and the centre stretch.
#pragma once

#include "kengine/Sprite.h"

namespace kengine
{
class Scale9Sprite : public NodeRGBA
{
public:
    // Cap insets are the centre rectangle of the image, in points; an empty one takes the
    // middle third each way.
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const std::string& file);
    // No image yet (a layout's nine-slice sprite before its frame property): an empty node.
    static Scale9Sprite* create();
    ~Scale9Sprite() override;
    // Takes the frame's image, keeping a content size already set.
    void setSpriteFrame(SpriteFrame* frame);
    // The frame last given (null for a sprite made from a file or with none).
    SpriteFrame* getSpriteFrame() const { return m_frame; }
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name)
    {
        return createWithSpriteFrameName(name, Rect());
    }

    // The first child: the batch that holds the nine parts.
    SpriteBatchNode* getBatchNode() const { return m_batch; }
    Sprite* getPart(int row, int column) const { return m_parts[row * 3 + column]; }
    const Size& getOriginalSize() const { return m_originalSize; }
    const Rect& getCapInsets() const { return m_capInsets; }
    void setCapInsets(const Rect& capInsets);
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return m_contentSize; }
    void setContentSize(const Size& size) override;
    void setOpacity(GLubyte opacity) override;
    void setColor(const Color3B& color) override;

private:
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets);
    void layout();

    SpriteBatchNode* m_batch = nullptr;
    SpriteFrame* m_frame = nullptr;
    Sprite* m_parts[9] = {};
    Texture2D* m_texture = nullptr;
    Rect m_sourceRect;
    Size m_originalSize;
    Rect m_capInsets;
};
} // namespace kengine
