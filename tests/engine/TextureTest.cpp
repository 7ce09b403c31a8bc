/*
 * Checks how an image's size is read from its first bytes, and how the texture cache shares,
 * formats and frees textures. The size cases build their bytes in memory, while the cache tests
 * load files by name through the shared cache instance. Those tests compare pointers and retain
 * counts as well as sizes and formats, since they pin down who holds a texture and for how long.
 */
#include "MediaFixture.h"

#include "kengine/Texture.h"

#include <string>

using namespace kengine;

namespace
{
struct SizeCase
{
    const char* name;
    std::string bytes;
    bool readable;
    unsigned int width, height;
};

// Stops after width and height, 24 bytes in all, so the size must be readable with no further
// image data.
std::string Png(unsigned int w, unsigned int h)
{
    // The length is given because the literal holds zero bytes, where a plain C string would end.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (unsigned int v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            b += static_cast<char>((v >> shift) & 0xFF);
    return b;
}

class ImageSizes : public ::testing::TestWithParam<SizeCase>
{
};
} // namespace

TEST_P(ImageSizes, HeaderGivesThePixelSize)
{
    unsigned int w = 0, h = 0;
    EXPECT_EQ(ReadImageSize(GetParam().bytes, w, h), GetParam().readable);
    if (GetParam().readable)
    {
        EXPECT_EQ(w, GetParam().width);
        EXPECT_EQ(h, GetParam().height);
    }
}

// PngCutShort keeps 20 bytes, which end after the width. The JPEG frame stores height before
// width, so 00 4b 00 28 means 40 wide and 75 high. The bad segment claims length 1, less than the
// two bytes of the length field itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageSizes,
    ::testing::Values(
        SizeCase{"Png", Png(640, 1136), true, 640, 1136},
        SizeCase{"PngCutShort", Png(64, 64).substr(0, 20), false, 0, 0},
        SizeCase{"JpegFrameAfterApp0",
                 std::string("\xff\xd8\xff\xe0\x00\x04\x00\x00\xff\xc0\x00\x0b\x08\x00\x4b\x00\x28", 17),
                 true, 40, 75},
        SizeCase{"JpegWithBadSegment", std::string("\xff\xd8\xff\xe0\x00\x01", 6), false, 0, 0},
        SizeCase{"Text", "not an image", false, 0, 0}, SizeCase{"Empty", "", false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

using TextureTest = MediaTest;

TEST_F(TextureTest, CacheLoadsOnceAndRecordsThePixelFormat)
{
    TextureCache* cache = TextureCache::getInstance();
    Texture2D::setDefaultAlphaPixelFormat(kPixelFormatRGBA4444);
    Texture2D* sheet = cache->addImage("sheet.png");
    // The default applies at load time: it reaches photo.jpg and leaves the loaded sheet alone.
    Texture2D::setDefaultAlphaPixelFormat(kPixelFormatRGB565);
    Texture2D* photo = cache->addImage("photo.jpg");
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(sheet->getPixelFormat(), kPixelFormatRGBA4444);
    EXPECT_EQ(photo->getPixelFormat(), kPixelFormatRGB565);
    EXPECT_EQ(photo->getContentSize(), Size(75, 40));
    EXPECT_EQ(cache->addImage("sheet.png"), sheet) << "the first load's texture and format stay";
    EXPECT_EQ(sheet->getPixelFormat(), kPixelFormatRGBA4444);
    EXPECT_EQ(cache->addImage("absent.png"), nullptr);
    EXPECT_EQ(cache->addImage("sheet.plist"), nullptr) << "not an image";
    std::string dump = cache->dumpCachedTextureInfo();
    EXPECT_NE(dump.find("64 x 32 @ 16 bpp"), std::string::npos) << dump;
    EXPECT_NE(dump.find("2 textures"), std::string::npos) << dump;
}

TEST_F(TextureTest, AsyncLoadCompletesOnALaterFrame)
{
    Texture2D* loaded = nullptr;
    int calls = 0;
    TextureCache::getInstance()->addImageAsync("sheet.png",
                                               [&](Texture2D* t)
                                               {
                                                   loaded = t;
                                                   ++calls;
                                               });
    // A missing file still gets its callback, with null: 1 + 10 makes 11, while a texture would
    // make 101.
    TextureCache::getInstance()->addImageAsync("absent.png",
                                               [&](Texture2D* t) { calls += t == nullptr ? 10 : 100; });
    EXPECT_EQ(calls, 0);
    step(1);
    EXPECT_EQ(calls, 11);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getPixelsHigh(), 32u);
    step(1);
    EXPECT_EQ(calls, 11);
}

TEST_F(TextureTest, RemoveUnusedKeepsTexturesInUse)
{
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* kept = cache->addImage("sheet.png");
    // A second reference beside the cache's own; photo.jpg has only the cache's and is dropped.
    kept->retain();
    cache->addImage("photo.jpg");
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->textureCount(), 1u);
    EXPECT_EQ(cache->textureForKey("sheet.png"), kept);
    cache->removeTextureForKey("sheet.png");
    EXPECT_EQ(cache->textureCount(), 0u);
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();
}
