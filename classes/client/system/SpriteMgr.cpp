/*
 * Loads a resource by putting its texture in the engine's texture cache and passing the result to
 * OnResourceLoaded, either at once or from a callback. Atlases load their image first and then add
 * frames under the resource's name; unloading removes the frames before the texture. The engine's
 * default pixel format is shared state, set for each load and then put back to m_imageFormat.
 */
#include "system/SpriteMgr.h"

#include "system/ResourceMgr.h"

#include <kengine/Sprite.h>

CSpriteMgr* CSpriteMgr::ms_pInstance = nullptr;

CSpriteMgr::CSpriteMgr()
{
    ms_pInstance = this;
}

CSpriteMgr::~CSpriteMgr()
{
    End();
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CSpriteMgr::Init()
{
    End();
    m_imageFormat = kengine::kPixelFormatRGBA8888;
    m_animationFormat = kengine::kPixelFormatRGBA4444;
    m_fontFormat = kengine::kPixelFormatRGBA4444;
    m_bInitialised = true;
    return true;
}

void CSpriteMgr::End()
{
    m_bInitialised = false;
}

bool CSpriteMgr::LoadImage(CImageResource* resource, bool async)
{
    // A null resource counts as success, so the result does not show that anything was loaded.
    if (resource == nullptr)
        return true;
    kengine::Texture2D::setDefaultAlphaPixelFormat(resource->GetPixelFormat());
    kengine::TextureCache* cache = kengine::TextureCache::getInstance();
    const std::string texture = resource->GetTextureName();
    if (async)
    {
        // The resource is held until the texture arrives.
        resource->retain();
        cache->addImageAsync(texture,
                             [resource](kengine::Texture2D* loaded)
                             {
                                 resource->OnResourceLoaded(loaded);
                                 // Released last, as this may drop the final reference to the
                                 // object used just above.
                                 resource->release();
                             });
    }
    else
    {
        resource->OnResourceLoaded(cache->addImage(texture));
    }
    kengine::Texture2D::setDefaultAlphaPixelFormat(m_imageFormat);
    return true;
}

bool CSpriteMgr::UnloadImage(CImageResource* resource)
{
    if (resource != nullptr)
        kengine::TextureCache::getInstance()->removeTextureForKey(resource->GetTextureName());
    return true;
}

bool CSpriteMgr::LoadFrames(CAtlasResource* resource, bool async)
{
    LoadImage(resource, async);
    // An asynchronous load may have no texture yet, so no frames are added here.
    if (!async && resource != nullptr)
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(resource->GetName());
    return true;
}

bool CSpriteMgr::UnLoadFrames(CAtlasResource* resource)
{
    if (resource == nullptr)
        return true;
    kengine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(resource->GetName());
    UnloadImage(resource);
    return true;
}
