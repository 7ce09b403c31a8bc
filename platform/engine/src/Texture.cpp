/*
 * Caches textures by full path, reading each image file just to find its pixel size in the PNG or
 * JPEG header. A texture records that size, its format and its size in points. Asynchronous
 * requests are queued and then loaded one after another, on the calling thread, when
 * completePendingLoads() runs. The cache owns one reference per texture, so removing an entry
 * destroys the texture only if nobody else holds it.
 */
#include "kengine/Texture.h"

#include "kengine/Director.h"
#include "kengine/FileUtils.h"
#include "kengine/Log.h"

#include <cstdio>

namespace kengine
{
namespace
{
// Applies to images loaded from now on; cached textures keep the format they were given.
PixelFormat g_defaultFormat = kPixelFormatRGBA8888;
bool g_pvrPremultiplied = false;

unsigned int Big16(const std::string& b, std::size_t at)
{
    // Without the casts, a byte of 0x80 or more could be sign-extended where char is signed. The
    // bytes 0x01 0x2C give 300. The caller must make sure that both bytes exist.
    return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}

unsigned int Big32(const std::string& b, std::size_t at)
{
    return (Big16(b, at) << 16) | Big16(b, at + 2);
}
} // namespace

bool ReadImageSize(const std::string& bytes, unsigned int& width, unsigned int& height)
{
    static const char kPng[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes cover the 8-byte signature, the chunk's length and type at 4 bytes each, and the
    // width and height at 4 bytes each.
    if (bytes.size() >= 24 && bytes.compare(0, 8, kPng, 8) == 0 && bytes.compare(12, 4, "IHDR") == 0)
    {
        width = Big32(bytes, 16);
        height = Big32(bytes, 20);
        return true;
    }
    if (bytes.size() >= 4 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8)
    {
        std::size_t at = 2;
        // Walks the JPEG segments, each made of 0xFF, a marker and a two-byte length, until a
        // frame header turns up. The condition keeps those four bytes in range.
        while (at + 4 <= bytes.size())
        {
            if (static_cast<unsigned char>(bytes[at]) != 0xFF)
                return false;
            unsigned char marker = static_cast<unsigned char>(bytes[at + 1]);
            // Extra 0xFF bytes may pad the space before a marker, so move on by one and look
            // again.
            if (marker == 0xFF)
            {
                ++at;
                continue;
            }
            unsigned int length = Big16(bytes, at + 2);
            // The markers 0xC0 to 0xCF start a frame, except 0xC4, 0xC8 and 0xCC, which have other
            // uses and hold no image size.
            bool frame =
                marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame)
            {
                // Marker, length, one byte of precision, height and width take 9 bytes together.
                // Height comes before width in JPEG, the reverse of PNG.
                if (at + 9 > bytes.size())
                    return false;
                height = Big16(bytes, at + 5);
                width = Big16(bytes, at + 7);
                return true;
            }
            // The length includes its own two bytes, so a smaller value is malformed.
            if (length < 2)
                return false;
            // Adds the marker's two bytes, which the length leaves out: a segment at 2 with length
            // 16 is followed by one at 20.
            at += 2 + length;
        }
    }
    return false;
}

Texture2D* Texture2D::create(unsigned int pixelsWide, unsigned int pixelsHigh, PixelFormat format)
{
    Texture2D* texture = new Texture2D();
    texture->initWithSize(pixelsWide, pixelsHigh, format, std::string());
    return createAutoreleased(texture);
}

void Texture2D::initWithSize(unsigned int pixelsWide, unsigned int pixelsHigh, PixelFormat format,
                             const std::string& path)
{
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    m_format = format;
    m_path = path;
    // The scale is read once, so the size in points does not follow a later change of the factor.
    // An image 200 pixels wide at a factor of 2 is 100 points wide.
    float scale = Director::getInstance()->getContentScaleFactor();
    m_contentSize = Size(static_cast<float>(pixelsWide) / scale, static_cast<float>(pixelsHigh) / scale);
}

unsigned int Texture2D::bitsPerPixel() const
{
    switch (m_format)
    {
    case kPixelFormatRGBA8888:
        return 32;
    case kPixelFormatRGB888:
        return 24;
    case kPixelFormatA8:
    case kPixelFormatI8:
        return 8;
    case kPixelFormatPVRTC4:
        return 4;
    case kPixelFormatPVRTC2:
        return 2;
    // Formats not listed above count as 16 bits per pixel.
    default:
        return 16;
    }
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format)
{
    g_defaultFormat = format;
}

PixelFormat Texture2D::defaultAlphaPixelFormat()
{
    return g_defaultFormat;
}

void Texture2D::PVRImagesHavePremultipliedAlpha(bool premultiplied)
{
    g_pvrPremultiplied = premultiplied;
}

bool Texture2D::arePVRImagesPremultiplied()
{
    return g_pvrPremultiplied;
}

TextureCache::~TextureCache()
{
    purge();
}

TextureCache* TextureCache::getInstance()
{
    static TextureCache cache;
    return &cache;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    if (path.empty())
        return nullptr;
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    // Records every non-empty request as it was spelled, including repeats, cache hits and loads
    // that then fail.
    m_loadedPaths.push_back(path);
    auto it = m_textures.find(full);
    if (it != m_textures.end())
        return it->second;
    std::string bytes;
    unsigned int width = 0, height = 0;
    if (!FileUtils::getInstance()->getFileData(full, "rb", bytes))
    {
        Log("TextureCache: cannot read %s", full.c_str());
        return nullptr;
    }
    // Failures are not cached, so the next request for the path reads the file again.
    if (!ReadImageSize(bytes, width, height))
    {
        Log("TextureCache: %s is not a PNG or JPEG image", full.c_str());
        return nullptr;
    }
    Texture2D* texture = new Texture2D();
    texture->initWithSize(width, height, g_defaultFormat, full);
    // The reference from new becomes the cache's own. The caller gets a borrowed pointer and must
    // retain it to keep the texture past a removal.
    m_textures[full] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, Object* target, SEL_CallFuncO selector)
{
    Pending pending;
    pending.path = path;
    pending.target = target;
    pending.selector = selector;
    // Keeps the target alive until its selector has run or purge() drops the request.
    if (target != nullptr)
        target->retain();
    m_pending.push_back(std::move(pending));
}

void TextureCache::addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback)
{
    Pending pending;
    pending.path = path;
    pending.callback = callback;
    m_pending.push_back(std::move(pending));
}

void TextureCache::completePendingLoads()
{
    std::vector<Pending> pending;
    // Takes the queue out first, so a callback that requests another image adds to the now empty
    // m_pending instead of changing the vector being walked. Such requests wait for the next call.
    pending.swap(m_pending);
    for (Pending& p : pending)
    {
        Texture2D* texture = addImage(p.path);
        if (p.target != nullptr)
        {
            // The texture is null if the load failed; the selector or callback still runs, so it
            // must handle that.
            if (p.selector != nullptr)
                (p.target->*p.selector)(texture);
            p.target->release();
        }
        else if (p.callback)
            p.callback(texture);
    }
}

Texture2D* TextureCache::textureForKey(const std::string& path) const
{
    auto it = m_textures.find(FileUtils::getInstance()->fullPathForFilename(path));
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& path)
{
    auto it = m_textures.find(FileUtils::getInstance()->fullPathForFilename(path));
    if (it == m_textures.end())
        return;
    it->second->release();
    m_textures.erase(it);
}

void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it)
    {
        // The pointer is only compared until it is found, so null or a texture that is not cached
        // changes nothing.
        if (it->second == texture)
        {
            texture->release();
            m_textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = m_textures.begin(); it != m_textures.end();)
    {
        // A count of 1 means that only the cache still holds the texture.
        if (it->second->retainCount() == 1)
        {
            it->second->release();
            it = m_textures.erase(it);
        }
        else
            ++it;
    }
}

void TextureCache::removeAllTextures()
{
    for (auto& entry : m_textures)
        entry.second->release();
    m_textures.clear();
}

std::string TextureCache::dumpCachedTextureInfo() const
{
    std::string out;
    unsigned long totalBytes = 0;
    char line[1024];
    for (const auto& entry : m_textures)
    {
        const Texture2D* t = entry.second;
        // A 1024 x 1024 texture at 32 bits per pixel comes to 4194304 bytes, listed as 4096 KB.
        unsigned long bytes =
            static_cast<unsigned long>(t->getPixelsWide()) * t->getPixelsHigh() * t->bitsPerPixel() / 8;
        totalBytes += bytes;
        std::snprintf(line, sizeof(line), "\"%s\" rc=%u %u x %u @ %u bpp => %lu KB\n", entry.first.c_str(),
                      t->retainCount(), t->getPixelsWide(), t->getPixelsHigh(), t->bitsPerPixel(),
                      bytes / 1024);
        out += line;
    }
    std::snprintf(line, sizeof(line), "TextureCache: %zu textures, %.2f MB\n", m_textures.size(),
                  static_cast<double>(totalBytes) / (1024.0 * 1024.0));
    out += line;
    // The text goes in as an argument, so a percent sign in a file name is not taken as a format.
    Log("%s", out.c_str());
    return out;
}

void TextureCache::purge()
{
    // Gives back the targets retained for loads that never ran; their callbacks are not called.
    for (Pending& p : m_pending)
        if (p.target != nullptr)
            p.target->release();
    m_pending.clear();
    removeAllTextures();
    m_loadedPaths.clear();
    m_reloads = 0;
}
} // namespace kengine
