// Moves image, sprite-sheet and font textures in and out of the engine's caches for the
// resource manager, with one texture pixel format per kind of asset.
#pragma once

#include <kengine/Texture.h>

class CImageResource;
class CAtlasResource;

class CSpriteMgr
{
public:
    static CSpriteMgr* GetInstance() { return ms_pInstance; }

    CSpriteMgr();
    virtual ~CSpriteMgr();
    CSpriteMgr(const CSpriteMgr&) = delete;
    CSpriteMgr& operator=(const CSpriteMgr&) = delete;

    bool Init();
    void End();
    bool Purgue() { return true; }

    // Loads the resource's texture with the resource's pixel format, then restores the image
    // format as the engine's default. Asynchronous loads complete in a later frame.
    bool LoadImage(CImageResource* resource, bool async);
    bool UnloadImage(CImageResource* resource);
    // The image, then (synchronous loads) the sheet's frames.
    bool LoadFrames(CAtlasResource* resource, bool async);
    bool UnLoadFrames(CAtlasResource* resource);

    kengine::PixelFormat GetImageFormat() const { return m_imageFormat; }
    kengine::PixelFormat GetAnimationFormat() const { return m_animationFormat; }
    kengine::PixelFormat GetFontFormat() const { return m_fontFormat; }
    bool IsInitialised() const { return m_bInitialised; }

private:
    bool m_bInitialised = false;
    kengine::PixelFormat m_imageFormat = kengine::kPixelFormatRGBA8888;
    kengine::PixelFormat m_animationFormat = kengine::kPixelFormatRGBA4444;
    kengine::PixelFormat m_fontFormat = kengine::kPixelFormatRGBA4444;

    static CSpriteMgr* ms_pInstance;
};
