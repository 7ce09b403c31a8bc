/*
 * Checks how sprite frames are read from a property-list sheet into the shared frame cache and how
 * sprites are then made from them by name. Sizes are compared in points, so a denser image used
 * with a content scale factor of 2 must give the same numbers. The cache is one shared instance,
 * so the frame counts asserted here hold only when it starts empty. Further tests cover removal by
 * sheet, sheets that cannot be loaded, and the property-list reader underneath.
 */
#include "MediaFixture.h"

#include "kengine/PropertyList.h"
#include "kengine/Sprite.h"

using namespace kengine;

using SpriteFrameTest = MediaTest;

TEST_F(SpriteFrameTest, SheetFramesKeepTheirSizesAndTurn)
{
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    SpriteFrame* ball = SpriteFrameCache::getInstance()->spriteFrameByName("ball.png");
    ASSERT_NE(ball, nullptr);
    // The rectangle is the trimmed part, 16 x 20, while the original picture is 20 x 24. The
    // sprite below must take the latter, or trimming would change its size.
    EXPECT_EQ(ball->getRect(), Rect(32, 0, 16, 20));
    EXPECT_TRUE(ball->isRotated());
    EXPECT_EQ(ball->getOffset(), Point(2, -2));
    EXPECT_EQ(ball->getOriginalSize(), Size(20, 24));
    ASSERT_NE(ball->getTexture(), nullptr);
    EXPECT_EQ(ball->getTexture()->getPixelsWide(), 64u);

    Sprite* sprite = Sprite::createWithSpriteFrameName("ball.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 24)) << "a trimmed frame keeps its untrimmed size";
    EXPECT_TRUE(sprite->isFrameDisplayed(ball));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
}

TEST_F(SpriteFrameTest, DoubleDensitySheetGivesTheSamePoints)
{
    // Folder and scale are set before the sheet is loaded, as loading looks up the image. Its 128
    // pixels divided by 2 give a texture 64 points wide.
    FileUtils::getInstance()->setResourceDirectory("hd");
    director()->setContentScaleFactor(2.0f);
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    SpriteFrame* shield = SpriteFrameCache::getInstance()->spriteFrameByName("shield.png");
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->getRect().size, Size(32, 32));
    EXPECT_EQ(shield->getTexture()->getPixelsWide(), 128u) << "the hd folder's image is taken";
    EXPECT_EQ(shield->getTexture()->getContentSize(), Size(64, 32));
}

TEST_F(SpriteFrameTest, RemovingASheetDropsOnlyItsFrames)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    SpriteFrame* own = SpriteFrame::create(nullptr, Rect(0, 0, 5, 5));
    cache->addSpriteFrame(own, "own.png");
    cache->addSpriteFramesWithFile("sheet.plist");
    // One frame added by hand plus two from the sheet; removing the sheet must leave the first.
    EXPECT_EQ(cache->frameCount(), 3u);
    cache->removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(cache->frameCount(), 1u);
    EXPECT_TRUE(cache->hasSpriteFrame("own.png"));
    EXPECT_FALSE(cache->isSheetLoaded("sheet.plist"));
}

TEST_F(SpriteFrameTest, BrokenSheetAddsNothing)
{
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("broken.plist"));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("absent.plist"));
    EXPECT_EQ(SpriteFrameCache::getInstance()->frameCount(), 0u);
    Dictionary* dictionary = Dictionary::createWithContentsOfFile("broken.plist");
    // An unreadable file still gives a dictionary, an empty one, so callers must ask wasRead
    // instead of testing the pointer.
    ASSERT_NE(dictionary, nullptr);
    EXPECT_FALSE(dictionary->wasRead());
    EXPECT_EQ(dictionary->count(), 0u);
    EXPECT_EQ(dictionary->valueForKey("frames"), "");
}

TEST_F(SpriteFrameTest, PropertyListKeepsTypesAndFileOrder)
{
    Dictionary* dictionary = Dictionary::createWithContentsOfFile("values.plist");
    ASSERT_TRUE(dictionary->wasRead());
    // Here zeta stands before alpha, so a container sorted by key would fail.
    EXPECT_EQ(dictionary->allKeys(), (std::vector<std::string>{"zeta", "alpha", "ratio", "on", "list"}));
    EXPECT_EQ(dictionary->valueForKey("zeta"), "last & first");
    EXPECT_EQ(dictionary->objectForKey("alpha")->asInt(), -7);
    EXPECT_FLOAT_EQ(dictionary->objectForKey("ratio")->asFloat(), 0.25f);
    EXPECT_TRUE(dictionary->objectForKey("on")->asBool());
    const PlistValue* list = dictionary->objectForKey("list");
    ASSERT_TRUE(list->isArray());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_FALSE(list->values()[1].get("inner")->asBool());
    EXPECT_EQ(ParseBracedNumbers("{{1.5,-2},{30,4}}"), (std::vector<float>{1.5f, -2, 30, 4}));
}

TEST_F(SpriteFrameTest, SpriteFlipsAndFramesChange)
{
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("shield.png");
    // The flip is set before the frame changes, to check that a new frame brings its own size but
    // leaves the flip alone.
    sprite->setFlipY(true);
    sprite->setDisplayFrame(SpriteFrameCache::getInstance()->spriteFrameByName("ball.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(20, 24));
    EXPECT_TRUE(sprite->isFlipY());
    EXPECT_EQ(sprite->displayFrame()->getName(), "ball.png");
    EXPECT_NE(sprite->getShaderProgram(), nullptr) << "sprites start with the default textured program";
}
