// Pixel formats of the sprite manager, the five shader programs from the sample resources,
// applying them to nodes, and rendering a node into a sprite.
#include "MediaTestSupport.h"

#include "system/ShaderMgr.h"

#include <kengine/Node.h>
#include <kengine/Scale9Sprite.h>
#include <kengine/ShaderCache.h>
#include <kengine/Sprite.h>

#include <string>

namespace
{
TEST(SpriteMgr, FormatsPerKindOfAsset)
{
    CSpriteMgr sprites;
    ASSERT_TRUE(sprites.Init());
    // The instance is the local object itself, so code that goes through GetInstance reaches the
    // manager made here.
    EXPECT_EQ(CSpriteMgr::GetInstance(), &sprites);
    EXPECT_EQ(sprites.GetImageFormat(), kengine::kPixelFormatRGBA8888);
    EXPECT_EQ(sprites.GetAnimationFormat(), kengine::kPixelFormatRGBA4444);
    EXPECT_EQ(sprites.GetFontFormat(), kengine::kPixelFormatRGBA4444);
    EXPECT_TRUE(sprites.Purgue());
    sprites.End();
    EXPECT_FALSE(sprites.IsInitialised());
}

// Sets the resource root to the assets folder, because Init of the shader manager reads the shader
// sources from there. The default shaders are loaded first, as kind zero falls back to one of
// them, and the shared cache is purged afterwards so that each test builds its programs anew.
class Shaders : public mediatest::MediaTest
{
protected:
    Shaders() : MediaTest(KESTROVA_SOURCE_DIR "/assets") {}
    void SetUp() override
    {
        MediaTest::SetUp();
        kengine::ShaderCache::getInstance()->loadDefaultShaders();
        ASSERT_TRUE(shaders.Init());
    }
    void TearDown() override
    {
        shaders.End();
        kengine::ShaderCache::getInstance()->purge();
        MediaTest::TearDown();
    }
    static kengine::GLProgram* Program(const std::string& key)
    {
        return kengine::ShaderCache::getInstance()->programForKey(key);
    }

    CShaderMgr shaders;
};

TEST_F(Shaders, FiveProgramsBuiltFromTheShippedSources)
{
    const char* keys[] = {"BW_shader", "Burn_shader", "Blur_shader", "Desaturare_shader", "Foil_shader"};
    // Kinds start at 1, because 0 means no special shader, so the key of a kind stands at index
    // kind - 1.
    for (int kind = 1; kind <= 5; ++kind)
    {
        EXPECT_EQ(CShaderMgr::GetKey(kind), keys[kind - 1]);
        kengine::GLProgram* program = Program(keys[kind - 1]);
        ASSERT_NE(program, nullptr) << keys[kind - 1];
        EXPECT_TRUE(program->isLinked()) << keys[kind - 1] << " has both sources";
        EXPECT_TRUE(program->areUniformsUpdated());
        // The attribute slots are the same in all five programs, so a node can change its program
        // without its vertex data being bound differently.
        EXPECT_EQ(program->getAttributes().at("a_position"), 0u);
        EXPECT_EQ(program->getAttributes().at("a_color"), 1u);
        EXPECT_EQ(program->getAttributes().at("a_texCoord"), 2u);
        EXPECT_NE(program->getFragmentSource().find("gl_FragColor"), std::string::npos);
        EXPECT_NE(program->getVertexSource().find("a_texCoord"), std::string::npos);
    }
    // Numbers without a program give an empty key instead of reading outside the table.
    EXPECT_EQ(CShaderMgr::GetKey(0), "");
    EXPECT_EQ(CShaderMgr::GetKey(7), "");
    EXPECT_EQ(CShaderMgr::GetKey(-1), "");
}

TEST_F(Shaders, KindZeroGivesBackTheDefaultProgramAndRecursionReachesChildren)
{
    kengine::Node* card = kengine::Node::create();
    kengine::Node* child = kengine::Node::create();
    kengine::Node* grandchild = kengine::Node::create();
    card->addChild(child);
    child->addChild(grandchild);
    // Without recursion only the node itself changes, so the child still has no program of its
    // own.
    CShaderMgr::ApplyShader(card, CShaderMgr::eShaderFoil, false);
    EXPECT_EQ(card->getShaderProgram(), Program("Foil_shader"));
    EXPECT_EQ(child->getShaderProgram(), nullptr) << "not recursive";
    CShaderMgr::ApplyShader(card, CShaderMgr::eShaderBW, true);
    EXPECT_EQ(grandchild->getShaderProgram(), Program("BW_shader"));
    // Kind zero sets the engine's default program and does not restore what was there before: the
    // grandchild began with null and ends with the default.
    CShaderMgr::ApplyShader(card, CShaderMgr::eShaderNone, true);
    EXPECT_EQ(card->getShaderProgram(), Program(kengine::kShaderPositionTextureColor));
    EXPECT_EQ(grandchild->getShaderProgram(), Program(kengine::kShaderPositionTextureColor));
    // A null node must be ignored; the test passes if the call simply returns.
    CShaderMgr::ApplyShader(nullptr, CShaderMgr::eShaderBW, true);
}

TEST_F(Shaders, NineSliceChangesItsInnerBatchOnly)
{
    // The root moves to the fixtures only now, after SetUp has built the programs from the assets
    // folder; the panel's image lies in the fixtures.
    kengine::FileUtils::getInstance()->setResourceRoot(KESTROVA_FIXTURES_DIR "/media");
    kengine::Scale9Sprite* panel = kengine::Scale9Sprite::create("GUI/background.png");
    ASSERT_NE(panel, nullptr);
    kengine::GLProgram* before = panel->getShaderProgram();
    // The panel is drawn by its inner batch node, so the program goes there and the panel's own
    // program stays as it was.
    CShaderMgr::ApplyShader(panel, CShaderMgr::eShaderDesaturate, false);
    EXPECT_EQ(panel->getBatchNode()->getShaderProgram(), Program("Desaturare_shader"));
    EXPECT_EQ(panel->getShaderProgram(), before);
}

TEST_F(Shaders, EmptyNodeBecomesAnEightyPointSprite)
{
    kengine::Node* node = kengine::Node::create();
    kengine::Node* child = kengine::Node::create();
    node->addChild(child);
    // A node without a size cannot be rendered, so it is given 80 by 80 points and a centred
    // anchor, and its child is moved to the middle, 80 / 2 = 40. These changes stay on the node
    // after the call.
    kengine::Sprite* sprite = shaders.ConvertToSprite(node);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(shaders.IsConverting());
    EXPECT_EQ(node->getContentSize(), kengine::Size(80, 80));
    EXPECT_EQ(node->getAnchorPoint(), kengine::Point(0.5f, 0.5f));
    EXPECT_EQ(child->getPosition(), kengine::Point(40, 40));
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->getContentSize(), kengine::Size(80, 80));
    // The rendered picture lies upside down in its texture, so the sprite has to flip it.
    EXPECT_TRUE(sprite->isFlipY());
}

TEST_F(Shaders, ScaledNodeGivesABiggerTextureAndIsLeftAsItWas)
{
    kengine::Node* parent = kengine::Node::create();
    kengine::Node* node = kengine::Node::create();
    parent->addChild(node);
    node->setContentSize(kengine::Size(30, 20));
    node->setAnchorPoint(kengine::Point(0, 0));
    node->setScale(2.0f);
    node->setPosition(kengine::Point(100, 50));
    kengine::Sprite* sprite = shaders.ConvertToSprite(node);
    ASSERT_NE(sprite, nullptr);
    // The texture takes the scaled size: 30 x 2 = 60 by 20 x 2 = 40.
    EXPECT_EQ(sprite->getTexture()->getContentSize(), kengine::Size(60, 40));
    EXPECT_EQ(node->getParent(), parent);
    EXPECT_EQ(node->getPosition(), kengine::Point(100, 50));
    EXPECT_EQ(node->getContentSize(), kengine::Size(30, 20));
    // The sprite takes over position and anchor, so it can stand in the node's place. It is not
    // added to the parent, whose child count stays at 1; that is left to the caller.
    EXPECT_EQ(sprite->getPosition(), kengine::Point(100, 50));
    EXPECT_EQ(sprite->getAnchorPoint(), kengine::Point(0, 0));
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(kengine::EGLView::getInstance()->scissorDepth(), 0u) << "the scissor state is popped";
}
} // namespace
