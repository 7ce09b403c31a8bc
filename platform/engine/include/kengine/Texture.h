// Textures (sizes and pixel format recorded; no pixels are kept) and the texture cache.
#pragma once

#include "kengine/Geometry.h"
#include "kengine/Object.h"
#include "kengine/Selectors.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kengine
{
enum PixelFormat
{
    kPixelFormatRGBA8888 = 0,
    kPixelFormatRGB888 = 1,
    kPixelFormatRGB565 = 2,
    kPixelFormatA8 = 3,
    kPixelFormatI8 = 4,
    kPixelFormatAI88 = 5,
    kPixelFormatRGBA4444 = 6,
    kPixelFormatRGB5A1 = 7,
    kPixelFormatPVRTC4 = 8,
    kPixelFormatPVRTC2 = 9,
};

// Sampling settings of a texture, with the GL values.
constexpr unsigned int kTexFilterNearest = 0x2600;
constexpr unsigned int kTexFilterLinear = 0x2601;
constexpr unsigned int kTexFilterLinearMipmapLinear = 0x2703;
constexpr unsigned int kTexWrapRepeat = 0x2901;
constexpr unsigned int kTexWrapClampToEdge = 0x812F;

struct TexParams
{
    unsigned int minFilter = kTexFilterLinear;
    unsigned int magFilter = kTexFilterLinear;
    unsigned int wrapS = kTexWrapClampToEdge;
    unsigned int wrapT = kTexWrapClampToEdge;
};

class Texture2D : public Object
{
public:
    // A texture of the given pixel size, as render textures make.
    static Texture2D* create(unsigned int pixelsWide, unsigned int pixelsHigh, PixelFormat format);

    unsigned int getPixelsWide() const { return m_pixelsWide; }
    unsigned int getPixelsHigh() const { return m_pixelsHigh; }
    // In points: pixels divided by the director's content scale at creation.
    const Size& getContentSize() const { return m_contentSize; }
    PixelFormat getPixelFormat() const { return m_format; }
    unsigned int bitsPerPixel() const;
    // The cache key: the full path of the image file, or empty.
    const std::string& getPath() const { return m_path; }
    bool hasPremultipliedAlpha() const { return m_premultipliedAlpha; }

    // Filtering and wrapping (recorded): with repeat wrapping a texture rectangle larger than
    // the image shows it again and again.
    void setTexParameters(const TexParams& params) { m_texParams = params; }
    const TexParams& getTexParameters() const { return m_texParams; }
    bool isRepeatingX() const { return m_texParams.wrapS == kTexWrapRepeat; }
    bool isRepeatingY() const { return m_texParams.wrapT == kTexWrapRepeat; }
    void generateMipmap() { m_hasMipmaps = true; }
    bool hasMipmaps() const { return m_hasMipmaps; }

    // The format new textures get.
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat defaultAlphaPixelFormat();
    static void PVRImagesHavePremultipliedAlpha(bool premultiplied);
    static bool arePVRImagesPremultiplied();

    void initWithSize(unsigned int pixelsWide, unsigned int pixelsHigh, PixelFormat format,
                      const std::string& path);

private:
    unsigned int m_pixelsWide = 0;
    unsigned int m_pixelsHigh = 0;
    Size m_contentSize;
    PixelFormat m_format = kPixelFormatRGBA8888;
    std::string m_path;
    bool m_premultipliedAlpha = true;
    TexParams m_texParams;
    bool m_hasMipmaps = false;
};

// The pixel size of a PNG or JPEG file's bytes; false for anything else.
bool ReadImageSize(const std::string& bytes, unsigned int& width, unsigned int& height);

class TextureCache
{
public:
    static TextureCache* getInstance();
    ~TextureCache();

    // The texture of an image file (PNG or JPEG), loaded once; null when the file is missing or
    // not an image.
    Texture2D* addImage(const std::string& path);
    // The same, completed at the start of a later frame with the callback (texture as argument,
    // null when it failed). The target is held until then.
    void addImageAsync(const std::string& path, Object* target, SEL_CallFuncO selector);
    void addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback);
    std::size_t pendingAsyncCount() const { return m_pending.size(); }
    // Called by the director's frame.
    void completePendingLoads();

    Texture2D* textureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeTexture(Texture2D* texture);
    // Textures that only the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t textureCount() const { return m_textures.size(); }
    // After a lost GL context.
    void reloadAllTextures() { ++m_reloads; }
    unsigned int getReloadCount() const { return m_reloads; }
    // Logs one line per texture and the total; returns the same text.
    std::string dumpCachedTextureInfo() const;
    // Every path asked of the cache, in order (tests read it).
    const std::vector<std::string>& loadedPaths() const { return m_loadedPaths; }

    void purge();

private:
    struct Pending
    {
        std::string path;
        Object* target = nullptr;
        SEL_CallFuncO selector = nullptr;
        std::function<void(Texture2D*)> callback;
    };
    std::map<std::string, Texture2D*> m_textures;
    std::vector<Pending> m_pending;
    std::vector<std::string> m_loadedPaths;
    unsigned int m_reloads = 0;
};
} // namespace kengine
