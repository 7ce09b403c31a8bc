// The exported-animation player: reading an export (and refusing a bad one), the shared loaders
// with their user counts, the node's frame clock, nested sprites, tints and matrices, buttons,
// additive shapes and high content scales, and the bump allocator the parser draws from.
#include "LayoutFixture.h"

#include "system/ResourceMgr.h"
#include "system/core/SWFLoader.h"

#include "kengine/Label.h"
#include "kengine/Sprite.h"

#include "support/LogCapture.h"

#include <cmath>

namespace
{
// bitmaps: one frame of the sample sheet; characters: 0 a shape, 1 a sprite of two frames
// (the shape, then nothing), 2 a text; the root places the sprite at base frame 30 and the shape
// tinted half-transparent red.
const char* kExport = R"({
  "background": 3, "fps": 24, "rect": [0, 0, 100, 50], "frames": 40,
  "bitmaps": ["bird_01.png"],
  "characters": [
    {"type": "Shape", "bitmap": 0, "matrix": [1, 0, 0, 0, 1, 0]},
    {"type": "Sprite", "timeline": [[{"depth": 1, "id": 0, "flags": 0, "matrix": [1, 0, 0, 0, 1, 0], "tint": "4294967295"}], []]},
    {"type": "Text", "text": "Gol", "font": "x", "size": 27, "colour": "2164195328", "align": 2, "rect": [0, 0, 60, 20]},
    {"type": "Morph"}
  ],
  "timeline": [
    [{"depth": 2, "id": 1, "flags": 0, "baseframe": 30, "matrix": [2, 0, 20, 0, 2, -40], "tint": "4294967295"},
     {"depth": 1, "id": 0, "flags": 0, "matrix": [1, 0, 0, 0, 1, 0], "tint": "2164195328"},
     {"depth": 3, "id": 2, "flags": 0, "matrix": [1, 0, 0, 0, 1, 0], "tint": "4294967295"}]
  ],
  "labels": {"loop": [10, 20]}
})";

// Puts the sample sheet's frames in the sprite-frame cache, because the loader finds an export's
// bitmaps there by name and leaves out those it cannot find.
class AnimationPlayerTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("birds.json.plist");
    }
    void TearDown() override
    {
        // The manager is shared by the whole process. A loader left behind would raise the user
        // counts that a later test compares exactly.
        SWFManager::UnloadAll();
        LayoutTest::TearDown();
    }
};

TEST_F(AnimationPlayerTest, ReadsAnExportAndItsLabels)
{
    SWFLoader loader;
    ASSERT_TRUE(loader.loadJSON(kExport));
    EXPECT_EQ(loader.GetFps(), 24);
    EXPECT_EQ(loader.GetBackground(), 3);
    // The "Morph" entry counts as well. Placements refer to characters by their position in this
    // list, so dropping an entry would shift the ids after it.
    ASSERT_EQ(loader.GetCharacters().size(), 4u);
    EXPECT_EQ(loader.GetCharacters()[1].timeline.size(), 2u);
    EXPECT_EQ(loader.GetCharacters()[2].align, 2);
    EXPECT_EQ(loader.GetTimeline()[0][0].baseFrame, 30);
    EXPECT_EQ(loader.GetTimeline()[0][1].baseFrame, 0) << "baseframe defaults to 0";
    EXPECT_EQ(loader.FindLabel("loop")->firstFrame, 10);
    // An unknown, null or empty name gives the built-in label "all" instead of null, so the result
    // can be used directly. It ends at 40, the export's "frames" value.
    EXPECT_EQ(loader.FindLabel("missing")->name, "all");
    EXPECT_EQ(loader.FindLabel(nullptr)->endFrame, 40);
    EXPECT_EQ(loader.FindLabel("")->name, "all");
}

// An export text that must be refused, with the name its test case shows.
struct BadExport
{
    const char* name;
    const char* text;
};

class BadExports : public AnimationPlayerTest, public ::testing::WithParamInterface<BadExport>
{
};

// A refusal has to leave the loader as if nothing had been read, even when the fault comes after
// parts that parsed well, such as a bitmap list followed by a bad character.
TEST_P(BadExports, AreRefusedWithNothingKept)
{
    SWFLoader loader;
    EXPECT_FALSE(loader.loadJSON(GetParam().text));
    EXPECT_FALSE(loader.IsInitialised());
    EXPECT_TRUE(loader.GetCharacters().empty());
}

// The range cases sit at or beyond the edge: bitmap 1 in a list of one, bitmap -1, id 0 with no
// characters, and id 5 inside a nested timeline. The others break the form: an unclosed object, an
// array at the top, a number too large for an int, a colour that is not decimal digits, and a
// matrix of two numbers instead of six.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadExports,
    ::testing::Values(
        BadExport{"NotJson", "{\"fps\": 24"}, BadExport{"NotAnObject", "[1, 2]"},
        BadExport{"BitmapOutOfRange", R"({"bitmaps": ["a"], "characters": [{"type": "Shape", "bitmap": 1}]})"},
        BadExport{"NegativeBitmap", R"({"bitmaps": ["a"], "characters": [{"type": "Button", "bitmap": -1}]})"},
        BadExport{"CharacterOutOfRange", R"({"characters": [], "timeline": [[{"id": 0}]]})"},
        BadExport{"NestedCharacterOutOfRange",
                  R"({"characters": [{"type": "Sprite", "timeline": [[{"id": 5}]]}], "timeline": []})"},
        BadExport{"FpsOutOfRange", R"({"fps": 1e300})"}, BadExport{"ColourNotDigits", R"({"timeline": [[{"id": 0, "tint": "red"}]], "characters": [{"type": "Shape"}]})"},
        BadExport{"MatrixTooShort", R"({"bitmaps": ["a"], "characters": [{"type": "Shape", "bitmap": 0, "matrix": [1, 2]}]})"}),
    [](const ::testing::TestParamInfo<BadExport>& info) { return std::string(info.param.name); });

TEST_F(AnimationPlayerTest, AMissingExportLoadsNothing)
{
    // A failed load leaves no entry behind, so the lookup by the same name gives null too.
    EXPECT_EQ(SWFManager::Load("absent.json"), nullptr);
    EXPECT_EQ(SWFManager::GetLoader("absent.json"), nullptr);
    testsupport::LogCapture log;
    // Creating a node by name does not load the export. It asks the manager, logs when the name is
    // unknown, and returns null.
    EXPECT_EQ(SWFNode::CreateNode("absent.json", nullptr, 0), nullptr);
    EXPECT_TRUE(log.Contains("SWFNode::CreateNode - swfLoader absent.json, not found in manager. pre load It"));
}

// Two loads of one name give the same loader and a count of 2. The first unload brings it to 1 and
// the loader stays; the second, by pointer this time, brings it to 0 and the name is forgotten.
TEST_F(AnimationPlayerTest, TheManagerSharesLoadersByName)
{
    SWFLoader* first = SWFManager::Load("birds.json");
    ASSERT_NE(first, nullptr) << "the sample export under the effects folder";
    EXPECT_EQ(SWFManager::Load("birds.json"), first);
    EXPECT_EQ(SWFManager::GetUserCount("birds.json"), 2);
    SWFManager::Unload("birds.json");
    EXPECT_EQ(SWFManager::GetLoader("birds.json"), first);
    SWFManager::Unload(first);
    EXPECT_EQ(SWFManager::GetLoader("birds.json"), nullptr);
}

TEST_F(AnimationPlayerTest, EffectResourcesLoadTheirAnimation)
{
    CResourceMgr* resources = CResourceMgr::GetInstance();
    ASSERT_NE(resources, nullptr);
    CResourcesList list;
    // The name given to the resources list is also the key under which the animation manager files
    // the loader.
    list.AddEffect("birds.json");
    list.LoadAll();
    EXPECT_NE(SWFManager::GetLoader("birds.json"), nullptr);
    EXPECT_NE(kengine::SpriteFrameCache::getInstance()->spriteFrameByName("bird_02.png"), nullptr);
    list.UnloadAll();
    resources->Update(0);
}

TEST_F(AnimationPlayerTest, ALoopingLabelWrapsByItsLengthAndLongFramesAreCapped)
{
    StartScene();
    auto* loader = new SWFLoader();
    ASSERT_TRUE(loader->loadJSON(kExport));
    SWFNode* node = SWFNode::CreateNode(loader, m_scene, nullptr);
    ASSERT_NE(node, nullptr);
    node->playLabel("loop", true, false);
    EXPECT_EQ(node->GetPosition(), 10);
    node->SetPosition(19.9f);
    node->update(0.05f);
    EXPECT_NEAR(node->GetPosition(), 11.1f, 1e-4f);
    // Counted in full, 0.5 s would move 12 frames. Capped at 0.05 s it moves 1.2, from 11.1 to
    // 12.3.
    node->update(0.5f);
    EXPECT_NEAR(node->GetPosition(), 12.3f, 1e-4f) << "0.5 s counts as 0.05 s";

    // Without looping, 19.5 + 1.2 passes the end at 20, so the node stops there. The last argument
    // asks for it to be hidden as well.
    node->playLabel("loop", false, true);
    node->SetPosition(19.5f);
    node->update(0.05f);
    EXPECT_TRUE(node->IsStopped());
    EXPECT_FALSE(node->isVisible()) << "hidden at the end when asked";
    EXPECT_FALSE(node->GetContainer()->getChildren().empty()) << "the last frame stays";
    // The node was created on this loader, which the test owns, so the node has to go before the
    // loader is deleted.
    SWFNode::DestroyNode(node);
    delete loader;
}

// The root timeline has one entry, shown for each frame number rendered here. The nested sprite
// still moves on, because its own frame is the root frame less its base frame, wrapped by its two
// frames: 30 gives 0, 31 gives 1, 32 gives 0 again.
TEST_F(AnimationPlayerTest, FramesCarryNestedSpritesTintsAndMatrices)
{
    SWFLoader loader;
    ASSERT_TRUE(loader.loadJSON(kExport));
    kengine::Node* root = kengine::Node::create();
    // create gives an autoreleased node; the extra reference keeps it for the whole test and is
    // returned at the end.
    root->retain();
    auto render = [&](int frame) {
        // Emptying the root first makes the child indexes below refer to the frame just drawn.
        root->removeAllChildrenWithCleanup(true);
        loader.renderFrame(root, frame, SWFLoader::RenderOptions());
    };
    render(30);
    ASSERT_EQ(root->getChildren().size(), 3u);
    // z order: the shape (depth 1), the nested sprite (2), the text (3).
    kengine::Node* shape = root->getChildren()[0];
    // In the sprite's matrix the third and sixth numbers are the translation. It is halved and its
    // y turned round, so 20 and -40 become (10, 20).
    kengine::Node* nested = root->getChildren()[1];
    ASSERT_EQ(shape->getChildren().size(), 1u);
    auto* sprite = dynamic_cast<kengine::Sprite*>(shape->getChildren()[0]);
    ASSERT_NE(sprite, nullptr);
    // The tint 2164195328 is 0x80FF0000, read as alpha, red, green and blue bytes: opacity 128 and
    // pure red.
    EXPECT_EQ(sprite->getColor(), kengine::Color3B(255, 0, 0));
    EXPECT_EQ(sprite->getOpacity(), 128);
    EXPECT_EQ(sprite->getBlendFunc().dst, 0x0303);
    // Shapes hang from their top left corner, which is y 1 in the engine's upward axis.
    EXPECT_EQ(shape->getAnchorPoint(), kengine::Point(0, 1));
    // Matrix (2, 0, 20, 0, 2, -40): position (10, 20), scale 2, no rotation.
    EXPECT_EQ(nested->getPosition(), kengine::Point(10, 20));
    EXPECT_FLOAT_EQ(nested->getScaleX(), 2);
    EXPECT_FLOAT_EQ(nested->getRotation(), 0);
    EXPECT_EQ(nested->getChildren().size(), 1u) << "root frame 30 is the sprite's own frame 0";
    // The text: a node of its rectangle holding a copy of the label made with the exports' font
    // ("common/Fonts/font.fnt"), centred, coloured by "colour" (alpha 128, red 255).
    kengine::Node* text = root->getChildren()[2];
    EXPECT_EQ(text->getContentSize(), kengine::Size(60, 20));
    ASSERT_EQ(text->getChildren().size(), 1u) << "the shipped font is found";
    auto* label = dynamic_cast<kengine::LabelBMFont*>(text->getChildren()[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getString(), "Gol");
    // Align 2 shows as the horizontal anchor 0.5; the vertical one is the top, as for shapes.
    EXPECT_EQ(label->getAnchorPoint(), kengine::Point(0.5f, 1));
    EXPECT_EQ(label->getColor(), kengine::Color3B(255, 0, 0));
    EXPECT_EQ(label->getOpacity(), 128);
    render(31);
    EXPECT_EQ(root->getChildren()[1]->getChildren().size(), 0u) << "its frame 1 is empty";
    render(32);
    EXPECT_EQ(root->getChildren()[1]->getChildren().size(), 1u) << "and it repeats every two frames";
    render(-1);
    EXPECT_EQ(root->getChildren().size(), 3u) << "frames wrap, negative ones too";
    root->release();
}

// Covers the two pieces of arithmetic behind a placement: splitting a matrix into rotation and
// scale, and multiplying tints.
TEST_F(AnimationPlayerTest, AMatrixTurnsByItsDecomposedAngle)
{
    kengine::Node* node = kengine::Node::create();
    // A pure quarter turn with no translation. Both axes keep length 1, so the scales stay 1 and
    // the whole matrix goes into the angle, -90.
    const float quarter[6] = {0, -1, 0, 1, 0, 0};
    SWFLoader::ApplyMatrix(node, quarter);
    EXPECT_NEAR(node->getRotation(), -90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1);
    // Tints multiply byte by byte, with 255 standing for one, so opaque white changes nothing.
    EXPECT_EQ(SWFLoader::CombineTint(0xFFFFFFFFu, 0x80FF0000u), 0x80FF0000u);
    // Alpha is 0x80 * 0x80 / 255 = 64 or 0x40, red is 0x80 * 0xFF / 255 = 0x80, and green and blue
    // stay 0.
    EXPECT_EQ(SWFLoader::CombineTint(0x80808080u, 0x80FF0000u), 0x40800000u);
}

// Blocks hold at least 65536 bytes, and requests are served from the first block with enough room.
// Nothing is freed singly; FreeAll drops the blocks together, and with them the memory behind each
// pointer handed out.
TEST(SWFBumpAllocatorTest, RoundsRequestsAndGrowsByBlocks)
{
    SWFBumpAllocator allocator;
    void* small = allocator.Alloc(100);
    ASSERT_NE(small, nullptr);
    ASSERT_EQ(allocator.GetBlocks().size(), 1u);
    EXPECT_EQ(allocator.GetBlocks()[0].size, 65536u);
    EXPECT_EQ(allocator.GetBlocks()[0].used, 104u) << "rounded up to 8";
    EXPECT_EQ(static_cast<unsigned char*>(allocator.Alloc(8)), static_cast<unsigned char*>(small) + 104);
    // Used so far is 104 + 8 = 112, so this request fills the block to 65520 and leaves exactly 16
    // bytes.
    allocator.Alloc(65536 - 112 - 16);
    // It does not fit in those 16 bytes, and twice its size, 80000, is above the usual 65536. The
    // new block goes to the front of the list, which makes the older one index 1.
    allocator.Alloc(40000);
    ASSERT_EQ(allocator.GetBlocks().size(), 2u);
    EXPECT_EQ(allocator.GetBlocks()[0].size, 80000u) << "a large request gets twice its size, first";
    // Both blocks could take these 16 bytes. That only the front one grows, from 40000 to 40016,
    // shows the search order.
    allocator.Alloc(16);
    EXPECT_EQ(allocator.GetBlocks()[0].used, 40016u) << "the first block with room serves";
    EXPECT_EQ(allocator.GetBlocks()[1].used, 65520u);
    allocator.FreeAll();
    EXPECT_TRUE(allocator.GetBlocks().empty());
}
// A button keeps its bitmap's own colours whatever its placement's tint; an additive render adds
// its shapes onto what lies below; above content scale 2 positions shrink by 2 / scale; a bitmap
// the sprite-frame cache lacks is named in the log and left out.
TEST_F(AnimationPlayerTest, ButtonsIgnoreTintsAdditiveShapesAddAndHighScalesPullPositionsIn)
{
    SWFLoader loader;
    ASSERT_TRUE(loader.loadJSON(R"({"fps": 24, "frames": 1, "bitmaps": ["bird_01.png", "nowhere.png"],
      "characters": [{"type": "Button", "bitmap": 0, "selected": 0, "disabled": 0, "matrix": [1, 0, 0, 0, 1, 0]},
                     {"type": "Shape", "bitmap": 0, "matrix": [1, 0, 0, 0, 1, 0]},
                     {"type": "Shape", "bitmap": 1, "matrix": [1, 0, 0, 0, 1, 0]}],
      "timeline": [[{"depth": 1, "id": 0, "flags": 0, "matrix": [1, 0, 60, 0, 1, -30], "tint": "2164195328"},
                    {"depth": 2, "id": 1, "flags": 0, "matrix": [1, 0, 60, 0, 1, -30], "tint": "2164195328"},
                    {"depth": 3, "id": 2, "flags": 0, "matrix": [1, 0, 0, 0, 1, 0], "tint": "4294967295"}]]})"));
    kengine::Node* root = kengine::Node::create();
    root->retain();
    // Gives the sprite inside the holder at an index, or null when the index is out of range, the
    // holder is empty, or its content is no sprite. A bitmap that was left out still has its
    // holder, so the later indexes do not shift.
    auto spriteOf = [&](std::size_t child) {
        const auto& holders = root->getChildren();
        return child < holders.size() && !holders[child]->getChildren().empty()
                   ? dynamic_cast<kengine::Sprite*>(holders[child]->getChildren()[0])
                   : nullptr;
    };
    SWFLoader::RenderOptions additive;
    additive.additive = true;
    // The capture has to exist before the render, which writes the line about the bitmap it could
    // not find.
    testsupport::LogCapture log;
    loader.renderFrame(root, 0, additive);
    ASSERT_EQ(root->getChildren().size(), 3u);
    kengine::Sprite* button = spriteOf(0);
    kengine::Sprite* shape = spriteOf(1);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(shape, nullptr);
    // The button and the shape are placed with the same half-transparent red tint, so the
    // difference between them comes from the character type alone.
    EXPECT_EQ(button->getColor(), kengine::Color3B(255, 255, 255));
    EXPECT_EQ(button->getOpacity(), 255);
    EXPECT_EQ(shape->getColor(), kengine::Color3B(255, 0, 0));
    EXPECT_EQ(shape->getBlendFunc().src, 1);
    EXPECT_EQ(shape->getBlendFunc().dst, 1) << "additive";
    EXPECT_EQ(spriteOf(2), nullptr);
    EXPECT_TRUE(log.Contains("Bitmap nowhere.png is not loader"));
    EXPECT_EQ(root->getChildren()[0]->getPosition(), kengine::Point(30, 15));

    kengine::Director* director = kengine::Director::getInstance();
    // The scale belongs to the shared director. It is put back straight after the render and
    // before the next ASSERT, which could leave the test early and pass a scale of 4 on to later
    // tests.
    const float scale = director->getContentScaleFactor();
    director->setContentScaleFactor(4);
    root->removeAllChildrenWithCleanup(true);
    loader.renderFrame(root, 0, SWFLoader::RenderOptions());
    director->setContentScaleFactor(scale);
    ASSERT_EQ(root->getChildren().size(), 3u);
    EXPECT_EQ(root->getChildren()[0]->getPosition(), kengine::Point(15, 7.5f)) << "2 / 4 of (30, 15)";
    ASSERT_NE(spriteOf(1), nullptr);
    EXPECT_EQ(spriteOf(1)->getBlendFunc().dst, 0x0303) << "one minus source alpha when not additive";
    root->release();
}

} // namespace
