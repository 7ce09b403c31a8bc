// Render targets: a texture of a given size that nodes are drawn into between begin and end.
// Only the size is real; what was drawn is counted, not kept.
#pragma once

#include "kengine/Sprite.h"

namespace kengine
{
class RenderTexture : public Node
{
public:
    // Width and height in points; the texture has them times the content scale in pixels.
    static RenderTexture* create(int width, int height, PixelFormat format = kPixelFormatRGBA8888);
    ~RenderTexture() override;

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    void clear(float r, float g, float b, float a);
    bool isRendering() const { return m_rendering; }
    // Nodes drawn between the last begin and end.
    unsigned int getDrawnNodeCount() const { return m_drawnNodes; }
    unsigned int getSnapshotCount() const { return m_snapshots; }
    // The sprite showing the texture (flipped vertically, as render targets are).
    Sprite* getSprite() const { return m_sprite; }
    Texture2D* getTexture() const { return m_texture; }

private:
    Texture2D* m_texture = nullptr;
    Sprite* m_sprite = nullptr;
    bool m_rendering = false;
    unsigned int m_visitsAtBegin = 0;
    unsigned int m_drawnNodes = 0;
    unsigned int m_snapshots = 0;
};
} // namespace kengine
