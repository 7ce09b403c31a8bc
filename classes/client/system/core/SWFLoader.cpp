/*
 * Loads an animation export from JSON and builds the scene nodes of one frame on request. Init
 * reads the file, and loadJSON turns it into bitmaps, characters, a main timeline and labels,
 * checking each placement's id against the character list. renderFrame then walks the main
 * timeline; renderTimelineFrame and renderTimelineSprite call each other for nested sprites and
 * pass down the combined tint and the depth. Parsing uses a temporary allocator that is freed
 * whole, so nothing the loader keeps may point into the cJSON tree.
 */
#include "system/core/SWFLoader.h"

#include "system/LocalizationMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/SceneDirector.h"

#include "kengine/Director.h"
#include "kengine/Label.h"
#include "kengine/Scheduler.h"
#include "kengine/Sprite.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

namespace
{
// Nested sprites deeper than this are not drawn (an export whose sprite holds itself).
constexpr int kMaxNesting = 16;
constexpr const char* kDefaultEffectsFolder = "common/effects/sd/";

// The cJSON hooks take no context argument, so the allocator in use is reached through this
// global. Only one parse at a time can own it.
SWFBumpAllocator* g_parseAllocator = nullptr;

void* BumpMalloc(std::size_t size)
{
    return g_parseAllocator != nullptr ? g_parseAllocator->Alloc(size) : nullptr;
}

// Single frees do nothing; the memory goes back all at once in FreeAll.
void BumpFree(void*) {}

// Switches cJSON to a bump allocator for its lifetime, then back to the defaults.
class CScopedParseAllocator
{
public:
    // The hooks are global to cJSON: while this object lives, other cJSON work in the process
    // would draw from the same allocator.
    explicit CScopedParseAllocator(SWFBumpAllocator& allocator)
    {
        g_parseAllocator = &allocator;
        cJSON_Hooks hooks{&BumpMalloc, &BumpFree};
        cJSON_InitHooks(&hooks);
    }
    ~CScopedParseAllocator()
    {
        cJSON_InitHooks(nullptr);
        g_parseAllocator = nullptr;
    }
    CScopedParseAllocator(const CScopedParseAllocator&) = delete;
    CScopedParseAllocator& operator=(const CScopedParseAllocator&) = delete;
};

// An absent key counts as success and keeps the value already in out; false means the key is there
// but is not a number from low to high. The range is tested on the double, before the cast cuts
// the fraction: with high 3, 2.9 gives 2 and 3.5 is refused.
bool ReadInt(const cJSON* object, const char* key, int& out, int low, int high)
{
    const cJSON* item = cJSON_GetObjectItem(object, key);
    if (item == nullptr)
        return true;
    if (!cJSON_IsNumber(item) || !std::isfinite(item->valuedouble) || item->valuedouble < low ||
        item->valuedouble > high)
        return false;
    out = static_cast<int>(item->valuedouble);
    return true;
}

bool ReadFloat(const cJSON* item, float& out)
{
    if (!cJSON_IsNumber(item) || !std::isfinite(item->valuedouble) ||
        std::fabs(item->valuedouble) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(item->valuedouble);
    return true;
}

// An absent key passes and leaves out as it was. An array longer than count is accepted and its
// tail ignored, a shorter one fails. When an element is bad the earlier ones are already written,
// so the caller must drop the result on false.
bool ReadFloats(const cJSON* object, const char* key, float* out, int count)
{
    const cJSON* array = cJSON_GetObjectItem(object, key);
    if (array == nullptr)
        return true;
    if (!cJSON_IsArray(array) || cJSON_GetArraySize(array) < count)
        return false;
    const cJSON* element = array->child;
    for (int i = 0; i < count; ++i, element = element->next)
        if (!ReadFloat(element, out[i]))
            return false;
    return true;
}

// A 32-bit colour written as decimal digits (or as a number).
bool ReadColour(const cJSON* object, const char* key, uint32_t& out)
{
    const cJSON* item = cJSON_GetObjectItem(object, key);
    if (item == nullptr)
        return true;
    // A node that is neither text nor number keeps -1 and fails the range test below.
    double value = -1;
    if (cJSON_IsString(item))
    {
        const std::string text = item->valuestring;
        // The digit test shuts out the signs, spaces and exponents that strtod would take. Ten
        // digits hold 4294967295; 9999999999 also gets past here but fails the range test.
        if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
            return false;
        value = std::strtod(text.c_str(), nullptr);
    }
    else if (cJSON_IsNumber(item))
        value = item->valuedouble;
    if (!(value >= 0 && value <= 4294967295.0))
        return false;
    out = static_cast<uint32_t>(value);
    return true;
}

std::string ReadString(const cJSON* object, const char* key)
{
    const cJSON* item = cJSON_GetObjectItem(object, key);
    return cJSON_IsString(item) ? item->valuestring : "";
}

constexpr int kIntLimit = 1 << 30;

// The outer array holds one entry per frame and the inner one that frame's placements. An empty
// inner array is still stored, so later frames keep their numbers. An absent timeline passes and
// leaves out empty.
bool ReadTimeline(const cJSON* array, SWFLoader::TTimeline& out)
{
    if (array == nullptr)
        return true;
    if (!cJSON_IsArray(array))
        return false;
    const cJSON* frame = nullptr;
    cJSON_ArrayForEach(frame, array)
    {
        if (!cJSON_IsArray(frame))
            return false;
        std::vector<SWFLoader::SWFSpriteFrame> placements;
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, frame)
        {
            if (!cJSON_IsObject(item))
                return false;
            SWFLoader::SWFSpriteFrame p;
            // Whether id names a character is left to TimelineIndicesValid, because a sprite's
            // timeline is read before the character list is complete.
            if (!ReadInt(item, "depth", p.depth, -kIntLimit, kIntLimit) || !ReadInt(item, "id", p.id, -1, kIntLimit) ||
                !ReadInt(item, "flags", p.flags, -kIntLimit, kIntLimit) ||
                !ReadInt(item, "baseframe", p.baseFrame, -kIntLimit, kIntLimit) ||
                !ReadFloats(item, "matrix", p.matrix, 6) || !ReadColour(item, "tint", p.tint))
                return false;
            placements.push_back(p);
        }
        out.push_back(std::move(placements));
    }
    return true;
}

bool TimelineIndicesValid(const SWFLoader::TTimeline& timeline, std::size_t characters)
{
    for (const auto& frame : timeline)
        for (const SWFLoader::SWFSpriteFrame& p : frame)
            if (p.id < 0 || static_cast<std::size_t>(p.id) >= characters)
                return false;
    return true;
}

int Channel(uint32_t colour, int shift)
{
    // From 0x80FF4020, shift 24 gives 128 and shift 16 gives 255.
    return static_cast<int>((colour >> shift) & 0xFFu);
}
} // namespace

// ---------------------------------------------------------------- SWFBumpAllocator

void* SWFBumpAllocator::Alloc(std::size_t size)
{
    // Refusing more than a quarter of the size range keeps the rounding and the doubling below
    // from overflowing.
    if (size > std::numeric_limits<std::size_t>::max() / 4)
        return nullptr;
    // Rounds up to a multiple of 8 so that the next address in the block stays aligned: 13 + 7 is
    // 20, and clearing the low three bits gives 16.
    const std::size_t request = (size + 7) & ~static_cast<std::size_t>(7);
    for (TBlock& block : m_blocks)
        if (block.size - block.used >= request)
        {
            void* memory = block.memory + block.used;
            block.used += request;
            return memory;
        }
    TBlock block;
    // A small request opens a standard block; a large one gets a block of twice its size, whose
    // other half serves later requests. kLargeRequest must not exceed kBlockSize, or a request
    // could outgrow its block.
    block.size = request < kLargeRequest ? kBlockSize : 2 * request;
    block.memory = static_cast<unsigned char*>(std::malloc(block.size));
    if (block.memory == nullptr)
        return nullptr;
    block.used = request;
    // The new block goes first because it has the most chance of room for the next search.
    // Shifting the records does not move the memory they point to, so pointers already handed out
    // stay valid.
    m_blocks.insert(m_blocks.begin(), block);
    return block.memory;
}

void SWFBumpAllocator::FreeAll()
{
    for (TBlock& block : m_blocks)
        std::free(block.memory);
    m_blocks.clear();
}

// ---------------------------------------------------------------- SWFLoader

SWFLoader* SWFLoader::CreateSWFLoader(const std::string& name)
{
    // The caller owns the loader that is returned; a failed Init leaves nothing behind.
    auto* loader = new SWFLoader();
    if (!loader->Init(name))
    {
        delete loader;
        return nullptr;
    }
    return loader;
}

SWFLoader::~SWFLoader()
{
    End();
}

bool SWFLoader::Init(const std::string& name)
{
    End();
    CSceneDirector* director = CSceneDirector::GetCurrent();
    // The file name is appended directly, so the folder must end with a slash as the default one
    // does.
    const std::string folder = director != nullptr && !director->GetEffectsFolder().empty()
                                   ? director->GetEffectsFolder()
                                   : std::string(kDefaultEffectsFolder);
    std::string text;
    if (!Utils::ReadFileContents(folder + name, text))
        return false;
    if (!loadJSON(text))
    {
        VexaLogger("ERROR", "SWFLoader: %s%s is not a valid animation export", folder.c_str(), name.c_str());
        return false;
    }
    return true;
}

void SWFLoader::End()
{
    // Gives back the reference that loadJSON took on each label, before the characters holding the
    // pointers are cleared.
    for (SWFSprite& character : m_characters)
        if (character.label != nullptr)
            character.label->release();
    m_bitmaps.clear();
    m_characters.clear();
    m_timeline.clear();
    m_labels.clear();
    m_initialised = false;
}

// Accepts the export whole or not at all: on failure End empties the lists and false is returned.
// The flag ok carries the first failure past the remaining steps, so the tree and the allocator
// are still released at the bottom.
bool SWFLoader::loadJSON(const std::string& text)
{
    End();
    SWFBumpAllocator allocator;
    cJSON* root = nullptr;
    bool ok = false;
    {
        CScopedParseAllocator scope(allocator);
        root = cJSON_ParseWithLength(text.c_str(), text.size());
        // A failed parse gives null, which is not an object, so it takes the same path as a root
        // of the wrong type.
        ok = cJSON_IsObject(root);
        if (ok)
        {
            ok = ReadInt(root, "background", m_background, std::numeric_limits<int>::min(),
                         std::numeric_limits<int>::max()) &&
                 ReadInt(root, "fps", m_fps, 0, 1000) && ReadFloats(root, "rect", m_rect, 4) &&
                 ReadInt(root, "frames", m_frames, 0, kIntLimit);
        }
        if (ok)
        {
            const cJSON* bitmaps = cJSON_GetObjectItem(root, "bitmaps");
            const cJSON* bitmap = nullptr;
            if (bitmaps != nullptr && !cJSON_IsArray(bitmaps))
                ok = false;
            cJSON_ArrayForEach(bitmap, bitmaps)
            {
                if (!cJSON_IsString(bitmap))
                {
                    ok = false;
                    break;
                }
                m_bitmaps.emplace_back(bitmap->valuestring);
            }
        }
        const cJSON* characters = ok ? cJSON_GetObjectItem(root, "characters") : nullptr;
        if (characters != nullptr && !cJSON_IsArray(characters))
            ok = false;
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, characters)
        {
            if (!ok)
                break;
            if (!cJSON_IsObject(item))
            {
                ok = false;
                break;
            }
            SWFSprite c;
            const std::string type = ReadString(item, "type");
            // Without bitmaps the limit is -1, which makes the range from 0 to -1 empty and
            // refuses any bitmap number.
            const int bitmapLimit = static_cast<int>(m_bitmaps.size()) - 1;
            // Shapes and buttons must name a bitmap. ReadInt passes an absent key, hence the extra
            // test that the key exists.
            if (type == "Shape")
                ok = ReadInt(item, "bitmap", c.bitmap, 0, bitmapLimit) &&
                     cJSON_GetObjectItem(item, "bitmap") != nullptr &&
                     ReadFloats(item, "matrix", c.matrix, 6);
            else if (type == "Button")
            {
                // A value of 0 or more is what marks a character as a button in the label loop
                // below and in renderTimelineSprite, so it is set even when the export has no such
                // key.
                c.selected = 0;
                ok = ReadInt(item, "bitmap", c.bitmap, 0, bitmapLimit) &&
                     cJSON_GetObjectItem(item, "bitmap") != nullptr &&
                     ReadInt(item, "selected", c.selected, 0, kIntLimit) &&
                     ReadInt(item, "disabled", c.disabled, -kIntLimit, kIntLimit) &&
                     ReadFloats(item, "matrix", c.matrix, 6);
            }
            else if (type == "Text")
            {
                c.text = ReadString(item, "text");
                c.font = ReadString(item, "font");
                const cJSON* size = cJSON_GetObjectItem(item, "size");
                ok = (size == nullptr || ReadFloat(size, c.size)) && ReadColour(item, "colour", c.colour) &&
                     ReadInt(item, "align", c.align, -kIntLimit, kIntLimit) && ReadFloats(item, "rect", c.rect, 4);
            }
            else if (type == "Sprite")
                ok = ReadTimeline(cJSON_GetObjectItem(item, "timeline"), c.timeline);
            // Characters of an unknown type are added too: placement ids are positions in this
            // list, and leaving one out would shift those after it.
            m_characters.push_back(std::move(c));
        }
        ok = ok && ReadTimeline(cJSON_GetObjectItem(root, "timeline"), m_timeline) &&
             TimelineIndicesValid(m_timeline, m_characters.size());
        for (const SWFSprite& c : m_characters)
            ok = ok && TimelineIndicesValid(c.timeline, m_characters.size());
        const cJSON* labels = ok ? cJSON_GetObjectItem(root, "labels") : nullptr;
        if (labels != nullptr && !cJSON_IsObject(labels))
            ok = false;
        const cJSON* label = nullptr;
        cJSON_ArrayForEach(label, labels)
        {
            // The key of a label is its name and its first two numbers are cut toward zero, so 5
            // and 12.7 are stored as 5 and 12. The limit is tested before the cast, which is
            // undefined for a float outside the int range.
            float range[2] = {0, 0};
            if (!cJSON_IsArray(label) || cJSON_GetArraySize(label) < 2 ||
                !ReadFloat(cJSON_GetArrayItem(label, 0), range[0]) ||
                !ReadFloat(cJSON_GetArrayItem(label, 1), range[1]) || std::fabs(range[0]) > kIntLimit ||
                std::fabs(range[1]) > kIntLimit)
            {
                ok = false;
                break;
            }
            m_labels.push_back(SWFLabel{label->string, static_cast<int>(range[0]), static_cast<int>(range[1])});
        }
        // Deleted while BumpFree is still installed: the default free would be handed pointers
        // that malloc never returned.
        cJSON_Delete(root);
    }
    // Names and texts were copied into std::string above, so the parser's memory can go in one
    // step.
    allocator.FreeAll();
    if (!ok)
    {
        End();
        return false;
    }
    // Texts are localised and their labels made now, outside the parser's memory.
    const CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
    for (SWFSprite& c : m_characters)
    {
        // Only text characters go on to get a label; buttons, bitmaps and nested sprites are
        // passed over.
        if (c.text.empty() || c.selected >= 0 || c.bitmap >= 0 || !c.timeline.empty())
            continue;
        // A localisation id is localised; plain text stays as it is (the localiser would mark it
        // as a missing id).
        if (localization != nullptr && c.text.rfind("##", 0) == 0)
            c.text = localization->Localize(c.text);
        // The size only decides whether to warn; the label below is made from kFontFile whatever
        // the size.
        if (c.size != 27.0f)
            VexaLogger("WARN",
                       "Warning:SWFLoader No hay spriteSheet para fuente con size %f cargamos fuente por defecto",
                       static_cast<double>(c.size));
        c.label = kengine::LabelBMFont::create(c.text.c_str(), kFontFile, 0, kengine::kTextAlignmentLeft);
        // Takes the reference that End releases. A label that could not be made stays null, and
        // renderText then answers an empty node.
        if (c.label != nullptr)
            c.label->retain();
    }
    // The fallback of FindLabel, running from 0 to the export's own frame count.
    m_defaultLabel = SWFLabel{"all", 0, m_frames};
    m_initialised = true;
    return true;
}

// Never answers null: an unknown, empty or null name gives the default label, and of two labels
// with one name the first wins. The pointer leads into the loader, so it must not be used after
// End or another load.
const SWFLabel* SWFLoader::FindLabel(const char* name) const
{
    if (name != nullptr && name[0] != '\0')
        for (const SWFLabel& label : m_labels)
            if (label.name == name)
                return &label;
    return &m_defaultLabel;
}

void SWFLoader::ApplyMatrix(kengine::Node* node, const float m[6])
{
    // The six values are two rows of three, with the translation last in each row. Translation is
    // halved and its y negated; the scales are the lengths of the rows' first two values. For 2,
    // 0, 100, 0, 2, 40 the node lands at (50, -20) with scale 2 and no rotation.
    node->setPosition(kengine::Point(m[2] / 2, -(m[5] / 2)));
    node->setScaleX(std::sqrt(m[0] * m[0] + m[1] * m[1]));
    node->setScaleY(std::sqrt(m[3] * m[3] + m[4] * m[4]));
    // The factor turns radians into degrees, and the minus sign reverses the direction of turning:
    // m[3] = 1 with m[4] = 0 gives -90.
    node->setRotation(-57.29578f * std::atan2(m[3], m[4]));
}

// Multiplies the colours channel by channel with 255 standing for one, so 0xFFFFFFFF leaves the
// other colour unchanged and 128 with 128 gives 16384 / 255 = 64.
uint32_t SWFLoader::CombineTint(uint32_t a, uint32_t b)
{
    uint32_t out = 0;
    for (int shift = 24; shift >= 0; shift -= 8)
        out |= static_cast<uint32_t>(Channel(a, shift) * Channel(b, shift) / 255) << shift;
    return out;
}

void SWFLoader::renderFrame(kengine::Node* node, int frame, const RenderOptions& options) const
{
    // The walk starts with the neutral tint and at depth 0.
    renderTimelineFrame(node, m_timeline, frame, 0xFFFFFFFFu, options, 0);
}

void SWFLoader::renderTimelineFrame(kengine::Node* node, const TTimeline& timeline, int frame, uint32_t tint,
                                    const RenderOptions& options, int depth) const
{
    // The test for an empty timeline also keeps the remainder below from dividing by zero.
    if (node == nullptr || timeline.empty() || depth > kMaxNesting)
        return;
    const int count = static_cast<int>(timeline.size());
    // The remainder keeps the sign of frame, so a negative one is lifted into range: -1 of 10
    // frames gives 9. Nested sprites reach this when their baseFrame lies after the parent's
    // frame.
    int index = frame % count;
    if (index < 0)
        index += count;
    const float scale = kengine::Director::getInstance()->getContentScaleFactor();
    for (const SWFSpriteFrame& placement : timeline[static_cast<std::size_t>(index)])
    {
        // The unwrapped frame is passed on, so a nested sprite loops at its own length: at frame
        // 25 a parent of 10 frames shows index 5, while its child of 7 frames with baseFrame 0
        // shows index 4.
        kengine::Node* child = renderTimelineSprite(placement, frame, tint, options, depth);
        if (child == nullptr)
            continue;
        ApplyMatrix(child, placement.matrix);
        child->setAnchorPoint(kengine::Point(0, 1));
        // Has to follow ApplyMatrix, which sets the position being scaled. At a content scale of
        // 4, (50, -20) becomes (25, -10); up to 2 it stays.
        if (scale > 2)
            child->setPosition(child->getPosition() * (2 / scale));
        node->addChild(child, placement.depth);
    }
}

kengine::Node* SWFLoader::makeBitmapNode(const SWFSprite& character) const
{
    // Two matrices apply to a bitmap: the character's own goes on the sprite and the placement's
    // on this holder. When the bitmap cannot be found the holder comes back empty, not null.
    kengine::Node* holder = kengine::Node::create();
    if (character.bitmap < 0 || static_cast<std::size_t>(character.bitmap) >= m_bitmaps.size())
        return holder;
    const std::string& name = m_bitmaps[static_cast<std::size_t>(character.bitmap)];
    kengine::SpriteFrame* frame = kengine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (frame == nullptr)
    {
        VexaLogger("ERROR", "Bitmap %s is not loader", name.c_str());
        return holder;
    }
    kengine::Sprite* sprite = kengine::Sprite::createWithSpriteFrame(frame);
    ApplyMatrix(sprite, character.matrix);
    sprite->setAnchorPoint(kengine::Point(0, 1));
    holder->addChild(sprite);
    return holder;
}

kengine::Node* SWFLoader::renderTimelineSprite(const SWFSpriteFrame& placement, int frame, uint32_t tint,
                                               const RenderOptions& options, int depth) const
{
    if (placement.id < 0 || static_cast<std::size_t>(placement.id) >= m_characters.size())
        return nullptr;
    const SWFSprite& character = m_characters[static_cast<std::size_t>(placement.id)];
    // Buttons return before the tint is combined, so they are drawn without tint, opacity or blend
    // settings.
    if (character.selected >= 0)
        return makeBitmapNode(character);
    const uint32_t combined = CombineTint(tint, placement.tint);
    if (character.bitmap < 0)
    {
        if (!character.timeline.empty())
        {
            kengine::Node* node = kengine::Node::create();
            // Subtracting baseFrame gives the child's own time: parent frame 12 with baseFrame 10
            // asks for child frame 2. The depth grows by one per level, which ends the recursion
            // of a sprite that contains itself.
            renderTimelineFrame(node, character.timeline, frame - placement.baseFrame, combined, options, depth + 1);
            return node;
        }
        if (!character.text.empty())
            return renderText(character);
        // Nothing to draw; the caller skips a null child.
        return nullptr;
    }
    kengine::Node* holder = makeBitmapNode(character);
    // The holder is empty when the sprite frame was not in the cache. Otherwise its one child is
    // the sprite made by makeBitmapNode, which is what makes the cast valid.
    if (!holder->getChildren().empty())
    {
        auto* sprite = static_cast<kengine::Sprite*>(holder->getChildren().front());
        sprite->setOpacityModifyRGB(true);
        // The top byte of the tint is the opacity and the next three are red, green and blue:
        // 0x80FF0000 gives full red at opacity 128.
        sprite->setColor(kengine::Color3B(static_cast<kengine::GLubyte>(Channel(combined, 16)),
                                          static_cast<kengine::GLubyte>(Channel(combined, 8)),
                                          static_cast<kengine::GLubyte>(Channel(combined, 0))));
        sprite->setOpacity(static_cast<kengine::GLubyte>(Channel(combined, 24)));
        sprite->setBlendFunc(options.additive ? kengine::BlendFunc{1, 1} : kengine::BlendFunc{1, 0x0303});
    }
    return holder;
}

kengine::Node* SWFLoader::renderText(const SWFSprite& character) const
{
    kengine::Node* node = kengine::Node::create();
    // The last two values of rect serve as width and height, and the node has this size even when
    // it gets no label.
    node->setContentSize(kengine::Size(character.rect[2], character.rect[3]));
    if (character.label == nullptr)
        return node;
    // Each frame's node gets its own copy: the loader's label serves every placement of the text.
    kengine::LabelBMFont* label = kengine::LabelBMFont::create(character.label->getString(), kFontFile, 0,
                                                               kengine::kTextAlignmentLeft);
    if (label == nullptr)
        return node;
    // The label hangs from its right edge for 1, from its centre for 2 and from its left edge for
    // any other value, so an unexpected number falls back to left.
    if (character.align == 1)
    {
        label->setAnchorPoint(kengine::Point(1, 1));
        node->setAnchorPoint(kengine::Point(-1, 0));
    }
    else if (character.align == 2)
    {
        label->setAnchorPoint(kengine::Point(0.5f, 1));
        node->setAnchorPoint(kengine::Point(-0.5f, 0));
    }
    else
    {
        label->setAnchorPoint(kengine::Point(0, 1));
        node->setAnchorPoint(kengine::Point(0, 0));
    }
    // Text takes its colour and opacity from the character alone; the placement's tint is not
    // passed to this method.
    label->setColor(kengine::Color3B(static_cast<kengine::GLubyte>(Channel(character.colour, 16)),
                                     static_cast<kengine::GLubyte>(Channel(character.colour, 8)),
                                     static_cast<kengine::GLubyte>(Channel(character.colour, 0))));
    label->setOpacity(static_cast<kengine::GLubyte>(Channel(character.colour, 24)));
    node->addChild(label);
    return node;
}
