// Deformable sprites: a tiled image over any size that keeps its shown size at any scale, the
// clamped kind that takes only uniform scales, and the layout node of a tiled image.
#include "LayoutFixture.h"

#include "view/gui/DeformableSprite.h"

#include "kengine/LayoutReader.h"
#include "kengine/Texture.h"

using kengine::Point;
using kengine::Size;

namespace
{
// Creates sprites from fixture images, changes their scale, size and texture position, and reads
// back the texture rectangle. The first two tests build sprites directly; the third goes through
// Read, which turns a JSON layout into a node using the director's loader library. In the tiled
// kind the rectangle shrinks as the scale grows, so their product is the shown size.
const std::string kFixtures = KESTROVA_FIXTURES_DIR;

class SpritesTest : public LayoutTest
{
protected:
    kengine::Node* Read(const std::string& json)
    {
        auto* reader = new kengine::LayoutReader(m_director->GetNodeLoaderLibrary());
        kengine::Node* root = reader->readNodeGraphFromData(json, nullptr, Size(320, 480));
        reader->release();
        return root;
    }
};
} // namespace

TEST_F(SpritesTest, TiledSpriteRepeatsItsImageAndKeepsItsShownSizeAtAnyScale)
{
    StartScene();
    const std::string image = kFixtures + "/engine/tile32.png";
    auto* sprite = CDeformableSprite::CreateAndInit<CTileableSprite>(image, Size(100, 64));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getTexture()->isRepeatingX());
    EXPECT_TRUE(sprite->getTexture()->hasMipmaps());
    // The tile is 32 wide and high: 100 / 32 = 3.125 and 64 / 32 = 2.
    EXPECT_FLOAT_EQ(sprite->getImageRepeats().width, 3.125f) << "a little over three times across";
    EXPECT_FLOAT_EQ(sprite->getImageRepeats().height, 2.0f) << "twice down";
    EXPECT_EQ(sprite->getAnchorPoint(), Point(0, 0));

    sprite->setScale(2.0f);
    EXPECT_EQ(sprite->GetSize(), Size(50, 32));
    EXPECT_EQ(sprite->getTextureRect().size, Size(50, 32)) << "the rectangle shrinks instead";
    EXPECT_EQ(sprite->getContentSize() * sprite->getScale(), Size(100, 64)) << "the shown size stays";

    const float x0 = sprite->getTextureRect().origin.x;
    // x0 is the baseline because the initial origin need not be zero. At scale 2 the shift is 10 /
    // 2 = 5; back at scale 1 the kept position counts in full, 10 / 1 = 10.
    sprite->SetTexturePosition(Point(10, 0));
    EXPECT_FLOAT_EQ(sprite->getTextureRect().origin.x, x0 - 5.0f) << "10 shown units are 5 of the image";
    sprite->setScale(1.0f);
    EXPECT_FLOAT_EQ(sprite->getTextureRect().origin.x, x0 - 10.0f);
    sprite->SetSize(Size(40, 40));
    EXPECT_EQ(sprite->GetSize(), Size(40, 40));
    EXPECT_EQ(CDeformableSprite::CreateAndInit<CTileableSprite>("missing.png", Size(1, 1)), nullptr);
}

TEST_F(SpritesTest, ClampedSpriteTakesOnlyUniformScalesAndLeavesItsTextureAlone)
{
    StartScene();
    auto* sprite = CDeformableSprite::CreateAndInit<CClampeableSprite>(kFixtures + "/engine/button.png", Size(60, 60));
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->getTexture()->isRepeatingX());
    // Setting the axes one at a time would pass through an unequal scale, so both calls are
    // ignored although they ask for the same factor.
    sprite->setScaleX(3.0f);
    sprite->setScaleY(3.0f);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.0f);
    sprite->setScale(2.0f);
    sprite->SetTexturePosition(Point(5, 5));
    EXPECT_TRUE(sprite->textureContainsPoint(Point(60, 60))) << "the 30 x 30 image at scale 2 from (5, 5)";
    // Scaled to 60 x 60 and moved by 5, the image ends at x = 65, so 60 is inside and 70 is
    // outside.
    EXPECT_FALSE(sprite->textureContainsPoint(Point(70, 10)));
}

TEST_F(SpritesTest, TileableSpriteNodeShowsOneTiledSpriteOfItsSize)
{
    StartScene();
    // The path is pasted into the JSON text as it is, so the fixture folder's name must not need
    // escaping.
    kengine::Node* root = Read(R"({"root": {"class": "tileableSprite", "properties": [
        {"name": "contentSize", "type": "size", "value": [90, 30]},
        {"name": "spriteName", "type": "string", "value": ")" +
                               kFixtures + R"(/engine/tile32.png"}]}})");
    auto* tiles = dynamic_cast<CTiableSpriteContainer*>(root);
    ASSERT_NE(tiles, nullptr);
    ASSERT_NE(tiles->GetSprite(), nullptr);
    EXPECT_EQ(tiles->GetSprite()->GetSize(), Size(90, 30));
    // The layout gave 90 x 30; Init has to pick up the size set since then.
    tiles->setContentSize(Size(120, 40));
    tiles->Init(CBaseCCBLayer::TCCBInitInfo());
    tiles->Init(CBaseCCBLayer::TCCBInitInfo());
    EXPECT_EQ(tiles->getChildrenCount(), 1u) << "one sprite, not one more per use";
    EXPECT_EQ(tiles->GetSprite()->GetSize(), Size(120, 40));
}
