/*
 * Turns sprite sheets into named frames and builds sprites that show a whole texture, a part of
 * one, or a frame. The frame cache reads a sheet's plist, gets the image from the texture cache
 * and stores one frame per new name; a sprite later copies the rectangle and sizes out of a frame.
 * The frame cache holds one reference to each frame, and a sprite holds its own to its frame and
 * texture, so clearing the cache does not take away what a sprite shows. Objects from the create
 * methods are autoreleased, so a caller must retain one to keep it.
 */
#include "kengine/Sprite.h"

#include "kengine/Director.h"
#include "kengine/FileUtils.h"
#include "kengine/Log.h"
#include "kengine/PropertyList.h"
#include "kengine/ShaderCache.h"

#include <algorithm>

namespace kengine
{
namespace
{
// The trailing slash is kept so that a file name can be appended directly: "ui/menu.plist" gives
// "ui/", and a bare "menu.plist" gives an empty string.
std::string DirectoryOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

Rect RectFrom(const std::string& text)
{
    // Resizing to four makes the indexing below valid for empty or short text: missing numbers
    // become 0 and extra ones are dropped.
    std::vector<float> n = ParseBracedNumbers(text);
    n.resize(4, 0.0f);
    return Rect(n[0], n[1], n[2], n[3]);
}

Point PointFrom(const std::string& text)
{
    std::vector<float> n = ParseBracedNumbers(text);
    n.resize(2, 0.0f);
    return Point(n[0], n[1]);
}
} // namespace

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                 const Size& originalSize)
{
    SpriteFrame* frame = new SpriteFrame();
    // The frame holds its own reference to the texture until its destructor. The texture can be
    // null when the image of a sheet failed to load.
    setRetained(frame->m_texture, texture);
    frame->m_rect = rect;
    frame->m_rotated = rotated;
    frame->m_offset = offset;
    frame->m_originalSize = originalSize;
    return createAutoreleased(frame);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect)
{
    return create(texture, rect, false, Point(), rect.size);
}

SpriteFrame::~SpriteFrame()
{
    if (m_texture != nullptr)
        m_texture->release();
}

SpriteFrameCache::~SpriteFrameCache()
{
    purge();
}

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    static SpriteFrameCache cache;
    return &cache;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const
{
    return m_sheets.count(FileUtils::getInstance()->fullPathForFilename(plist)) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    // Sheets are recorded by full path, so different spellings that resolve to the same file count
    // as one sheet.
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    if (m_sheets.count(full) != 0)
        return true;
    Dictionary* sheet = Dictionary::createWithContentsOfFile(full);
    // An unreadable plist leaves nothing in m_sheets, so a later call tries the file again.
    if (!sheet->wasRead())
        return false;
    std::string textureFile;
    if (const PlistValue* metadata = sheet->objectForKey("metadata"))
        textureFile = metadata->getString("textureFileName");
    // Without a texture name in the metadata, the image is taken to be a .png next to the plist:
    // "ui/menu.plist" becomes "ui/menu.png" and then "menu.png".
    if (textureFile.empty())
    {
        std::string base = plist;
        std::size_t dot = base.find_last_of('.');
        textureFile = (dot == std::string::npos ? base : base.substr(0, dot)) + ".png";
        // The directory is cut off here because the full one is put in front below; keeping both
        // would double it.
        textureFile = textureFile.substr(DirectoryOf(textureFile).size());
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(DirectoryOf(full) + textureFile);
    // A missing texture is only logged. The frames are still registered, so their names,
    // rectangles and sizes can be looked up.
    if (texture == nullptr)
        Log("SpriteFrameCache: the frames of %s have no texture", plist.c_str());
    return addSpriteFramesWithFile(plist, texture);
}

// Does not stop at a sheet that is already loaded: the plist is read again and just the names not
// yet cached are added.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    Dictionary* sheet = Dictionary::createWithContentsOfFile(full);
    if (!sheet->wasRead())
        return false;
    // Indexing creates the entry, which marks the sheet as loaded even if it has no frames. The
    // list records which names this sheet contributed, for removeSpriteFramesFromFile().
    std::vector<std::string>& names = m_sheets[full];
    const PlistValue* frames = sheet->objectForKey("frames");
    if (frames == nullptr || !frames->isDictionary())
        return true;
    float scale = Director::getInstance()->getContentScaleFactor();
    for (std::size_t i = 0; i < frames->keys().size(); ++i)
    {
        const std::string& name = frames->keys()[i];
        const PlistValue& entry = frames->values()[i];
        // The first sheet to define a name wins. The name is not put on this sheet's list either,
        // so unloading this sheet leaves the other sheet's frame alone.
        if (m_frames.count(name) != 0)
            continue;
        Rect rect = RectFrom(entry.getString("frame"));
        Point offset = PointFrom(entry.getString("offset"));
        const PlistValue* rotated = entry.get("rotated");
        std::string source = entry.getString("sourceSize");
        // Without a sourceSize the frame counts as untrimmed, and its original size is that of its
        // rectangle.
        Size original = rect.size;
        if (!source.empty())
        {
            Point s = PointFrom(source);
            original = Size(s.x, s.y);
        }
        // Sheets are in pixels; frames are in points.
        Rect points(rect.origin / scale, rect.size / scale);
        // With a content scale factor of 2, a 64 x 32 pixel rectangle cut from a 70 x 40 source is
        // stored as 32 x 16 points with an original size of 35 x 20.
        SpriteFrame* frame = SpriteFrame::create(texture, points, rotated != nullptr && rotated->asBool(),
                                                 offset / scale, original / scale);
        addSpriteFrame(frame, name);
        names.push_back(name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame == nullptr)
        return;
    // Must come before the release of the old entry, which may be this very frame being added
    // again.
    frame->retain();
    frame->setName(name);
    auto it = m_frames.find(name);
    if (it != m_frames.end())
        it->second->release();
    m_frames[name] = frame;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto sheet = m_sheets.find(FileUtils::getInstance()->fullPathForFilename(plist));
    if (sheet == m_sheets.end())
        return;
    // Removal goes by name, so a frame that has since replaced the sheet's own under the same name
    // goes too. Names that are already gone are skipped.
    for (const std::string& name : sheet->second)
        removeSpriteFrameByName(name);
    m_sheets.erase(sheet);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    auto it = m_frames.find(name);
    if (it == m_frames.end())
        return;
    it->second->release();
    m_frames.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    for (auto it = m_frames.begin(); it != m_frames.end();)
    {
        // A count of 1 means the cache holds the last reference, so no sprite or other owner is
        // using the frame.
        if (it->second->retainCount() == 1)
        {
            it->second->release();
            // erase() returns the next entry; advancing the erased iterator instead would be
            // undefined.
            it = m_frames.erase(it);
        }
        else
            ++it;
    }
}

void SpriteFrameCache::removeSpriteFrames()
{
    for (auto& entry : m_frames)
        entry.second->release();
    m_frames.clear();
    // Forgetting the sheets as well lets addSpriteFramesWithFile() load them again instead of
    // returning early.
    m_sheets.clear();
}

// The frame is borrowed from the cache; retain it if it must outlive a removal.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const
{
    auto it = m_frames.find(name);
    if (it == m_frames.end())
    {
        Log("SpriteFrameCache: no frame named %s", name.c_str());
        return nullptr;
    }
    return it->second;
}

void SpriteFrameCache::purge()
{
    removeSpriteFrames();
}

Sprite::Sprite()
{
    m_anchorPoint = Point(0.5f, 0.5f);
    // As every constructor call asks for this program, creating the first sprite can also be what
    // loads the built-in shaders.
    setShaderProgram(ShaderCache::getInstance()->programForKey(kShaderPositionTextureColor));
}

Sprite::~Sprite()
{
    if (m_texture != nullptr)
        m_texture->release();
    if (m_frame != nullptr)
        m_frame->release();
}

Sprite* Sprite::create()
{
    Sprite* sprite = new Sprite();
    sprite->initWithTexture(nullptr, Rect());
    return createAutoreleased(sprite);
}

Sprite* Sprite::create(const std::string& file)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    // A failed load gives null instead of a blank sprite, so callers must check the result.
    // createWithTexture() does accept a null texture and gives a sprite with an empty rectangle.
    if (texture == nullptr)
        return nullptr;
    return createWithTexture(texture);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (texture == nullptr)
        return nullptr;
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    Rect rect;
    if (texture != nullptr)
        rect.size = texture->getContentSize();
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    Sprite* sprite = new Sprite();
    sprite->initWithTexture(texture, rect);
    return createAutoreleased(sprite);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    if (frame == nullptr)
        return nullptr;
    Sprite* sprite = new Sprite();
    sprite->initWithSpriteFrame(frame);
    return createAutoreleased(sprite);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(name));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithFile(const std::string& file)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (texture == nullptr)
        return false;
    return initWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

// Tells how many copies of the image the texture rectangle spans on each axis. For an image 100
// wide, a rectangle 300 wide gives 3 if the texture repeats in x and 1 if it does not; a rectangle
// 50 wide gives 0.5 either way.
Size Sprite::getImageRepeats() const
{
    if (m_texture == nullptr)
        return Size();
    const Size& image = m_texture->getContentSize();
    const auto share = [](float length, float imageLength, bool repeats)
    {
        // Avoids dividing by zero for a texture without a size.
        if (imageLength <= 0.0f)
            return 0.0f;
        const float copies = length / imageLength;
        return repeats ? copies : std::min(copies, 1.0f);
    };
    return Size(share(m_rect.size.width, image.width, m_texture->isRepeatingX()),
                share(m_rect.size.height, image.height, m_texture->isRepeatingY()));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (frame == nullptr)
        return false;
    setDisplayFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture)
{
    setRetained(m_texture, texture);
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    m_rect = rect;
    m_rectRotated = rotated;
    // The content size is the untrimmed size, not that of the rectangle, so trimming a frame in
    // its sheet does not change the sprite's layout size.
    setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (frame == nullptr)
        return;
    // The sprite keeps the frame itself too, so the frame stays alive while its texture and
    // rectangle are read below.
    setRetained(m_frame, frame);
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    // Compares what is on show rather than m_frame, because setTexture() and setTextureRect()
    // change the picture without touching m_frame. Two frames with the same texture and rectangle
    // therefore count as the same.
    return frame != nullptr && frame->getTexture() == m_texture && frame->getRect().equals(m_rect);
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file)
{
    // Unlike Sprite::create(), a failed load still yields an object here: a batch without a
    // texture.
    return createWithTexture(TextureCache::getInstance()->addImage(file));
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture)
{
    SpriteBatchNode* batch = new SpriteBatchNode();
    batch->setTexture(texture);
    return createAutoreleased(batch);
}

SpriteBatchNode::~SpriteBatchNode()
{
    if (m_texture != nullptr)
        m_texture->release();
}
} // namespace kengine
