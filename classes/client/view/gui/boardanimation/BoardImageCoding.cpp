// The LED board's authoring images: a PNG file's pixels in the board's dot encoding. Only this
// file sees libpng.
#include "view/gui/boardanimation/BoardAnimation.h"

#include "system/core/VexaLogger.h"

#include "kengine/FileUtils.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace
{
// A component below this is dark.
const int kLitBelow = 127;
const int kDotsPerCharacter = 6;

// The reason libpng gave, or a plain one.
std::string Reason(const png_image& image, const char* plain)
{
    return image.message[0] != '\0' ? std::string(plain) + " (" + image.message + ")" : std::string(plain);
}
} // namespace

bool CBoardAnimationMgr::CodeImage(const std::string& png, std::string& coded, std::string& error)
{
    coded.clear();
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png.empty() || png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0)
    {
        error = Reason(image, "not a PNG image");
        png_image_free(&image);
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(kMaxImageSide) ||
        image.height > static_cast<png_uint_32>(kMaxImageSide))
    {
        error = "the image is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " pixels, more than " + std::to_string(kMaxImageSide) + " a side";
        png_image_free(&image);
        return false;
    }
    // Components as written: a 16-bit image without colour-space data is sRGB like an 8-bit one
    // (libpng would take it for linear light), and none is composed over a background.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    image.format = PNG_FORMAT_RGBA;
    const std::size_t width = image.width;
    const std::size_t height = image.height;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0)
    {
        error = Reason(image, "the image data cannot be read");
        png_image_free(&image);
        return false;
    }
    png_image_free(&image);

    const std::size_t characters = (width + kDotsPerCharacter - 1) / kDotsPerCharacter;
    coded.reserve(height * (characters + 1));
    for (std::size_t row = height; row-- > 0;)
    {
        if (row + 1 != height)
            coded += ',';
        const png_byte* line = pixels.data() + row * width * 4;
        for (std::size_t c = 0; c < characters; ++c)
        {
            int value = 0;
            for (int k = 0; k < kDotsPerCharacter; ++k)
            {
                const std::size_t x = c * kDotsPerCharacter + k;
                bool lit = false;
                if (x < width)
                {
                    // Drawn over transparent black: each component scaled by the alpha.
                    const png_byte* p = line + x * 4;
                    const int alpha = p[3];
                    for (int i = 0; i < 3 && !lit; ++i)
                        lit = p[i] * alpha / 255 < kLitBelow;
                }
                value = (value << 1) | (lit ? 1 : 0);
            }
            coded += static_cast<char>('0' + value);
        }
    }
    return true;
}

std::string CBoardAnimationMgr::GetCodedImage(const std::string& imageFile, std::string* error)
{
    std::string bytes;
    std::string reason;
    std::string coded;
    if (!kengine::FileUtils::getInstance()->getFileData(imageFile, "rb", bytes))
        reason = "the file cannot be read";
    else if (!CodeImage(bytes, coded, reason))
        coded.clear();
    if (!reason.empty())
    {
        VexaLogger("ERROR", "CBoardAnimationMgr: the image %s is not coded: %s", imageFile.c_str(), reason.c_str());
        if (error != nullptr)
            *error = reason;
    }
    return coded;
}
