/*
 * Loads the game's shader programs into the engine's shader cache, puts them on nodes, and renders
 * a node into a sprite. Init compiles a fixed table of programs and caches each under its key;
 * ApplyShader later turns a kind into that key and fetches the program, so Init has to run first
 * for the table's kinds. ConvertToSprite does not depend on the table and draws a node with
 * whatever shaders it carries.
 */
#include "system/ShaderMgr.h"

#include <kengine/EGLView.h>
#include <kengine/FileUtils.h>
#include <kengine/RenderTexture.h>
#include <kengine/Scale9Sprite.h>
#include <kengine/ShaderCache.h>
#include <kengine/Sprite.h>

namespace
{
struct SProgram
{
    const char* key;
    const char* vertex;
    const char* fragment;
};

// The order matters: kind 1 is the first row, kind 2 the second and so on, so a new row in the
// middle would shift the kinds after it.
const SProgram kPrograms[] = {
    {"BW_shader", "common/Shaders/grayscale_vertex.vsh", "common/Shaders/grayscale_fragment.fsh"},
    {"Burn_shader", "common/Shaders/burn_vertex.vsh", "common/Shaders/burn_fragment.fsh"},
    {"Blur_shader", "common/Shaders/blur_vertex.vsh", "common/Shaders/blur_fragment.fsh"},
    {"Desaturare_shader", "common/Shaders/desaturate_vertex.vsh", "common/Shaders/desaturate_fragment.fsh"},
    {"Foil_shader", "common/Shaders/foil_vertex.vsh", "common/Shaders/foil_fragment.fsh"},
};

const int kNumPrograms = static_cast<int>(sizeof(kPrograms) / sizeof(kPrograms[0]));
// The size given to a node that has none, so that it still renders into something.
const float kEmptyNodeSize = 80.0f;
} // namespace

CShaderMgr* CShaderMgr::ms_pInstance = nullptr;

CShaderMgr::CShaderMgr()
{
    ms_pInstance = this;
}

CShaderMgr::~CShaderMgr()
{
    End();
    // A newer manager may have taken the pointer over in its constructor; it is then left alone.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CShaderMgr::Init()
{
    End();
    for (const SProgram& program : kPrograms)
        LoadProgram(program.key, program.vertex, program.fragment);
    m_bInitialised = true;
    return true;
}

void CShaderMgr::End()
{
    // The programs stay in the shader cache; Init loads them again under the same keys.
    m_bInitialised = false;
}

std::string CShaderMgr::GetKey(int kind)
{
    return KeyOf(kind);
}

const char* CShaderMgr::KeyOf(int kind)
{
    // Kinds start at 1, hence the shift: with five rows, 5 gives the last key, while 0 and 6 give
    // an empty string.
    return kind >= 1 && kind <= kNumPrograms ? kPrograms[kind - 1].key : "";
}

void CShaderMgr::LoadProgram(const std::string& key, const std::string& vertexPath,
                             const std::string& fragmentPath)
{
    kengine::FileUtils* files = kengine::FileUtils::getInstance();
    std::string vertex, fragment;
    files->getFileData(files->fullPathForFilename(vertexPath), "r", vertex);
    files->getFileData(files->fullPathForFilename(fragmentPath), "r", fragment);
    kengine::GLProgram* program = new kengine::GLProgram();
    program->initWithVertexShaderByteArray(vertex.c_str(), fragment.c_str());
    // OpenGL applies attribute locations at link time, so they are bound before link; uniform
    // locations exist only afterwards, so updateUniforms follows it.
    program->addAttribute("a_position", 0);
    program->addAttribute("a_color", 1);
    program->addAttribute("a_texCoord", 2);
    program->link();
    program->updateUniforms();
    kengine::ShaderCache::getInstance()->addProgram(program, key);
    // Gives up the reference from new, leaving the program to the cache.
    program->release();
}

void CShaderMgr::ApplyShader(kengine::Node* node, int kind, bool recursive)
{
    if (node == nullptr)
        return;
    // A nine-slice sprite is drawn by the batch that holds its nine parts.
    if (auto* nineSlice = dynamic_cast<kengine::Scale9Sprite*>(node))
        if (!nineSlice->getChildren().empty() && nineSlice->getChildren()[0] != nullptr)
            node = nineSlice->getChildren()[0];
    kengine::ShaderCache* cache = kengine::ShaderCache::getInstance();
    // eShaderNone puts the engine's standard textured, coloured program back, which undoes an
    // earlier effect.
    const char* key = kind == eShaderNone ? kengine::kShaderPositionTextureColor : KeyOf(kind);
    node->setShaderProgram(cache->programForKey(key));
    if (!recursive)
        return;
    for (kengine::Node* child : node->getChildren())
    {
        if (child == nullptr)
            break;
        ApplyShader(child, kind, true);
    }
}

kengine::Sprite* CShaderMgr::ConvertToSprite(kengine::Node* node)
{
    if (node == nullptr)
        return nullptr;
    m_bConverting = true;
    kengine::Size size = node->getContentSize();
    // Only a node with both sides zero gets the substitute size. Its children move to the anchor
    // point, here (40, 40), the middle of the 80 by 80 area. The node keeps this size and anchor
    // after the call.
    if (size.width == 0 && size.height == 0)
    {
        size = kengine::Size(kEmptyNodeSize, kEmptyNodeSize);
        node->setAnchorPoint(kengine::Point(0.5f, 0.5f));
        node->setContentSize(size);
        for (kengine::Node* child : node->getChildren())
            child->setPosition(node->getAnchorPointInPoints());
    }
    const kengine::Point position = node->getPosition();
    kengine::Node* parent = node->getParent();

    // The target takes the scaled size, cut to whole pixels: width 100 at scale 1.5 gives 150.
    const int width = static_cast<int>(size.width * node->getScaleX());
    const int height = static_cast<int>(size.height * node->getScaleY());
    kengine::RenderTexture* target =
        kengine::RenderTexture::create(width, height, kengine::kPixelFormatRGBA8888);

    // For an unscaled node this places its lower left corner at the target's origin. Position and
    // parent are changed only for the drawing and restored below.
    node->setPosition(node->getAnchorPointInPoints());
    node->setParent(nullptr);
    kengine::EGLView* view = kengine::EGLView::getInstance();
    kengine::ScissorState noClipping;
    noClipping.enabled = false;
    // Clipping active on the screen would otherwise cut the offscreen picture; the push needs its
    // matching pop.
    view->pushScissorState(noClipping);
    target->begin();
    node->visit();
    target->end();
    view->popScissorState();
    node->setParent(parent);
    node->setPosition(position);

    kengine::Sprite* sprite = kengine::Sprite::createWithTexture(target->getTexture());
    // The rendered texture has its rows bottom up, so the sprite is flipped. It takes the node's
    // anchor and position but is not added to any parent; that is left to the caller.
    sprite->setFlipY(true);
    sprite->setAnchorPoint(node->getAnchorPoint());
    sprite->setPosition(position);
    m_bConverting = false;
    return sprite;
}
