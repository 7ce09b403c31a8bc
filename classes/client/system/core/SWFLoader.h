// The player of exported vector animations: SWFLoader reads one export (bitmaps of a sprite
// sheet, characters, a root timeline of placements and named frame ranges), SWFManager shares
// the loaded exports by name with user counts, and SWFNode plays a label of one, rebuilding the
// current frame's child nodes every engine frame. Parsing draws its memory from a bump allocator
// freed in one go.
#pragma once

#include "kengine/Node.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kengine
{
class LabelBMFont;
}

struct SWFLabel
{
    std::string name;
    int firstFrame = 0;
    int endFrame = 0;
};

// The parser's allocations while a file is read: requests rounded up to 8 bytes, served from the
// first block with room; a new block (64 KiB, or twice a request of 32 KiB or more) goes first.
class SWFBumpAllocator
{
public:
    struct TBlock
    {
        unsigned char* memory = nullptr;
        std::size_t size = 0;
        std::size_t used = 0;
    };

    static constexpr std::size_t kBlockSize = 64 * 1024;
    static constexpr std::size_t kLargeRequest = 32 * 1024;

    SWFBumpAllocator() = default;
    ~SWFBumpAllocator() { FreeAll(); }
    SWFBumpAllocator(const SWFBumpAllocator&) = delete;
    SWFBumpAllocator& operator=(const SWFBumpAllocator&) = delete;

    // Null only when the system has no memory left.
    void* Alloc(std::size_t size);
    void FreeAll();
    const std::vector<TBlock>& GetBlocks() const { return m_blocks; }

private:
    std::vector<TBlock> m_blocks;
};

class SWFLoader
{
public:
    struct RenderOptions
    {
        // Shapes are drawn with additive blending.
        bool additive = false;
    };

    struct SWFSpriteFrame
    {
        int depth = 0;
        int id = 0;
        int baseFrame = 0;
        int flags = 0;
        float matrix[6] = {1, 0, 0, 0, 1, 0};
        uint32_t tint = 0xFFFFFFFFu;
    };

    using TTimeline = std::vector<std::vector<SWFSpriteFrame>>;

    struct SWFSprite
    {
        int bitmap = -1;
        float matrix[6] = {1, 0, 0, 0, 1, 0};
        // 0 or more for a button.
        int selected = -1;
        int disabled = 0;
        std::string text;
        // Made at load for a text character; owned by the loader (null when the font is missing).
        kengine::LabelBMFont* label = nullptr;
        std::string font;
        float size = 0;
        uint32_t colour = 0xFFFFFFFFu;
        int align = 0;
        float rect[4] = {0, 0, 0, 0};
        TTimeline timeline;
    };

    // The bitmap font of the exports' texts.
    static constexpr const char* kFontFile = "common/Fonts/font.fnt";

    // A new loader with the export read; null when it cannot be read.
    static SWFLoader* CreateSWFLoader(const std::string& name);

    SWFLoader() = default;
    virtual ~SWFLoader();
    SWFLoader(const SWFLoader&) = delete;
    SWFLoader& operator=(const SWFLoader&) = delete;

    // Reads the export under the effects folder; false for a missing file, a text that is not an
    // export, or an index (character, bitmap) out of range.
    bool Init(const std::string& name);
    void End();
    // Parses an export's text; false (and nothing kept) when it is not a valid export.
    bool loadJSON(const std::string& text);

    // The label of that name; "all" (the whole root timeline) for null, empty or unknown names.
    const SWFLabel* FindLabel(const char* name) const;
    // Renders a frame of the root timeline into the node, with an opaque white tint.
    void renderFrame(kengine::Node* node, int frame, const RenderOptions& options) const;

    bool IsInitialised() const { return m_initialised; }
    int GetFps() const { return m_fps; }
    int GetFrames() const { return m_frames; }
    int GetBackground() const { return m_background; }
    const std::vector<std::string>& GetBitmaps() const { return m_bitmaps; }
    const std::vector<SWFSprite>& GetCharacters() const { return m_characters; }
    const TTimeline& GetTimeline() const { return m_timeline; }
    const std::vector<SWFLabel>& GetLabels() const { return m_labels; }

    // The matrix (a, b, x, c, d, y) on a node: position, scales and rotation.
    static void ApplyMatrix(kengine::Node* node, const float matrix[6]);
    // Channel by channel (alpha, red, green, blue): a * b / 255.
    static uint32_t CombineTint(uint32_t a, uint32_t b);

private:
    void renderTimelineFrame(kengine::Node* node, const TTimeline& timeline, int frame, uint32_t tint,
                             const RenderOptions& options, int depth) const;
    kengine::Node* renderTimelineSprite(const SWFSpriteFrame& placement, int frame, uint32_t tint,
                                        const RenderOptions& options, int depth) const;
    kengine::Node* renderText(const SWFSprite& character) const;
    kengine::Node* makeBitmapNode(const SWFSprite& character) const;

    int m_background = 0;
    int m_fps = 0;
    float m_rect[4] = {0, 0, 0, 0};
    int m_frames = 0;
    std::vector<std::string> m_bitmaps;
    std::vector<SWFSprite> m_characters;
    TTimeline m_timeline;
    std::vector<SWFLabel> m_labels;
    SWFLabel m_defaultLabel{"all", 0, 0};
    bool m_initialised = false;
};

class SWFManager
{
public:
    // The loader of that name with one more user, or a new one; null when it cannot be read.
    static SWFLoader* Load(const std::string& name);
    // Without counting; null when not loaded.
    static SWFLoader* GetLoader(const std::string& name);
    static void Unload(const std::string& name);
    static void Unload(const SWFLoader* loader);
    static void UnloadAll();
    static int GetUserCount(const std::string& name);

private:
    struct TEntry
    {
        SWFLoader* loader = nullptr;
        int users = 0;
        std::string name;
    };
    static std::vector<TEntry>& Entries();
    static void UnloadAt(std::size_t index);
};

class SWFNode : public kengine::Node
{
public:
    static SWFNode* CreateNode(const std::string& name, kengine::Node* parent, int zOrder);
    static SWFNode* CreateNode(SWFLoader* loader, kengine::Node* parent, const int* zOrder);
    static void DestroyNode(SWFNode* node);

    bool Init(SWFLoader* loader);
    void End();
    void playLabel(const char* name, bool loop, bool hideAtEnd);
    void setVisible(bool visible) override;
    void update(float dt) override;

    int getFps() const;
    const SWFLabel* FindLabel(const char* name) const;
    void setAdditive(bool additive) { m_options.additive = additive; }

    float GetPosition() const { return m_position; }
    void SetPosition(float frames) { m_position = frames; }
    bool IsStopped() const { return m_stopped; }
    kengine::Node* GetContainer() const { return m_container; }

private:
    bool m_initialised = false;
    bool m_hideAtEnd = false;
    bool m_stopped = true;
    bool m_loop = false;
    SWFLoader::RenderOptions m_options;
    SWFLoader* m_loader = nullptr;
    float m_position = 0;
    kengine::Node* m_container = nullptr;
    SWFLabel m_label;
};
