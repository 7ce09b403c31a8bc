// Resources registered once per name and kind, resource lists counting references, stepping,
// and the unload pass on the frame after a list lets go.
#include "MediaTestSupport.h"
#include "support/LogCapture.h"
#include "system/core/SWFLoader.h"

#include <kengine/Sprite.h>
#include <kengine/Texture.h>

#include <algorithm>
#include <string>

namespace
{
using mediatest::MediaTest;
using testsupport::LogCapture;

// Counts how often the path occurs in the cache's list of loads, so a second load of the same file
// shows up as 2 even though the cache holds one texture for it.
int TimesLoaded(const std::string& path)
{
    const auto& paths = kengine::TextureCache::getInstance()->loadedPaths();
    return static_cast<int>(std::count(paths.begin(), paths.end(), path));
}

// Looks the texture up afresh and gives null when it is not cached. Tests call it again after each
// unload pass instead of keeping the pointer, which the pass may have made invalid.
kengine::Texture2D* Texture(const std::string& path)
{
    return kengine::TextureCache::getInstance()->textureForKey(path);
}

class Resources : public MediaTest
{
};

TEST_F(Resources, OneObjectPerNameAndKind)
{
    CResource* image = resources.CreateResource("GUI/background.png", CResource::eImage);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(resources.CreateResource("GUI/background.png", CResource::eImage), image);
    // The same name with another kind is a separate object, so the key of the registry is the pair
    // of name and kind.
    CResource* layout = resources.CreateResource("GUI/background.png", CResource::eCCB);
    EXPECT_NE(layout, image);
    EXPECT_EQ(resources.GetResource("GUI/background.png", CResource::eCCB), layout);
    EXPECT_EQ(resources.GetResource("GUI/other.png", CResource::eImage), nullptr);

    LogCapture log;
    // Kinds outside the defined range, above as well as below, give null, so callers have to check
    // the result for a kind they did not take from the enum.
    EXPECT_EQ(resources.CreateResource("x", 7), nullptr);
    EXPECT_EQ(resources.CreateResource("x", -1), nullptr);
    EXPECT_TRUE(log.Contains("CResourceMgr::CreateResource -  ResourceType 7 not defined"));
}

TEST_F(Resources, KindsTakeTheSpriteManagersFormats)
{
    struct Case
    {
        const char* name;
        CResource::TResourceType type;
        kengine::PixelFormat format;
    };
    // The same sheet stands here twice, as atlas and as animation, and must give two objects with
    // different formats: 8888 for the first and 4444 for the second.
    const Case cases[] = {
        {"GUI/background.png", CResource::eImage, kengine::kPixelFormatRGBA8888},
        {"GUI/cards.plist", CResource::eAtlas, kengine::kPixelFormatRGBA8888},
        {"GUI/cards.plist", CResource::eAnimation, kengine::kPixelFormatRGBA4444},
        {"fonts/digits.fnt", CResource::eFont, kengine::kPixelFormatRGBA4444},
    };
    for (const Case& c : cases)
    {
        // The cast yields null both when creation failed and when the object is not an image
        // resource, so one assertion covers both.
        auto* image = dynamic_cast<CImageResource*>(resources.CreateResource(c.name, c.type));
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(image->GetPixelFormat(), c.format) << c.name << " kind " << c.type;
    }
}

TEST_F(Resources, TextureNamesOfImagesSheetsAndFonts)
{
    struct Case
    {
        const char* name;
        CResource::TResourceType type;
        const char* texture;
    };
    const Case cases[] = {
        {"GUI/background.png", CResource::eImage, "GUI/background.png"},
        {"GUI/cards.plist", CResource::eAtlas, "GUI/cards.png"},
        // No "metadata": the texture name is the sheet's folder and the empty text.
        {"GUI/nometa.plist", CResource::eAtlas, "GUI/"},
        {"fonts/digits.fnt", CResource::eFont, "fonts/digits.png"},
    };
    for (const Case& c : cases)
    {
        auto* image = dynamic_cast<CImageResource*>(resources.CreateResource(c.name, c.type));
        ASSERT_NE(image, nullptr) << c.name;
        // The texture name is searched for the expected part rather than compared, so a folder in
        // front of it does not matter.
        EXPECT_NE(image->GetTextureName().find(c.texture), std::string::npos)
            << c.name << " gives " << image->GetTextureName();
    }
}

TEST_F(Resources, ListFormatOverridesTheDefaultAtTheNextLoad)
{
    CResourcesList list;
    list.Init();
    // The format handed to the list replaces the 8888 that images get by default.
    list.AddImage("GUI/background.png", kengine::kPixelFormatRGB565);
    ASSERT_TRUE(list.LoadAll());
    ASSERT_NE(Texture("GUI/background.png"), nullptr);
    EXPECT_EQ(Texture("GUI/background.png")->getPixelFormat(), kengine::kPixelFormatRGB565);
    // The load works through the engine's global default format, so it has to put the old value
    // back, or textures loaded later would silently become RGB565.
    EXPECT_EQ(kengine::Texture2D::defaultAlphaPixelFormat(), kengine::kPixelFormatRGBA8888)
        << "the image format is restored after the load";
    // End drops the list's reference and Update runs the unload pass. Both are needed before the
    // second half: a resource that is still loaded would be skipped and keep its RGB565 texture.
    list.End();
    resources.Update(0);
    EXPECT_EQ(Texture("GUI/background.png"), nullptr);

    // The same resource asked for again with another format.
    CResourcesList again;
    again.Init();
    again.AddImage("GUI/background.png", kengine::kPixelFormatRGBA4444);
    ASSERT_TRUE(again.LoadAll());
    EXPECT_EQ(Texture("GUI/background.png")->getPixelFormat(), kengine::kPixelFormatRGBA4444);
}

TEST_F(Resources, EmptyListIsLoadedAtOnce)
{
    CResourcesList list;
    list.Init();
    // With no resources there is nothing to divide by, so the ratio of an empty list is fixed at
    // 100. A loading screen that waits for 100 then ends at once.
    EXPECT_EQ(list.GetLoadRatio(), 100);
    EXPECT_TRUE(list.IsLoaded());
    EXPECT_TRUE(list.LoadAll());
    EXPECT_EQ(list.LoadStep(), 0);
}

TEST_F(Resources, SteppingLoadsOneResourcePerStepWithItsRatio)
{
    CResourcesList list;
    list.Init();
    list.AddImage("GUI/background.png");
    list.AddAtlas("GUI/cards.plist");
    list.AddCBB("common/resources/layout/popup.ccbi");
    EXPECT_FALSE(list.IsLoaded());
    EXPECT_EQ(list.GetLoadRatio(), 0);
    // LoadStep returns how many resources of the list are done so far. The ratio is a whole
    // percentage rounded down: 1 of 3 gives 33, 2 of 3 gives 66 and 3 of 3 gives 100.
    EXPECT_EQ(list.LoadStep(), 1);
    EXPECT_EQ(list.GetLoadRatio(), 33);
    EXPECT_NE(Texture("GUI/background.png"), nullptr);
    // The sheet is second in the list, so its frames must not be there after the first step;
    // resources load in the order they were added.
    EXPECT_FALSE(kengine::SpriteFrameCache::getInstance()->hasSpriteFrame("card_gold.png"));
    EXPECT_EQ(list.LoadStep(), 2);
    EXPECT_EQ(list.GetLoadRatio(), 66);
    EXPECT_TRUE(kengine::SpriteFrameCache::getInstance()->hasSpriteFrame("card_gold.png"));
    EXPECT_NE(Texture("GUI/cards.png"), nullptr);
    EXPECT_EQ(list.LoadStep(), 3);
    EXPECT_EQ(list.GetLoadRatio(), 100);
    EXPECT_TRUE(list.IsLoaded());
    // The kind is given as the number 6, which stands for the layout kind; for any other kind the
    // cast would not give a CCCBResource.
    auto* layout =
        dynamic_cast<CCCBResource*>(resources.GetResource("common/resources/layout/popup.ccbi", 6));
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(layout->GetData(), nullptr);
    // The data is the file's content byte for byte, including the line break at its end.
    EXPECT_EQ(*layout->GetData(), "{\"class\":\"CPopupSample\",\"children\":[]}\n");
}

TEST_F(Resources, ResourcesLoadedByAnotherListAreSkipped)
{
    CResourcesList first, second;
    first.Init();
    second.Init();
    first.AddImage("GUI/background.png");
    first.AddAtlas("GUI/cards.plist");
    ASSERT_TRUE(first.LoadAll());
    second.AddImage("GUI/background.png");
    second.AddAtlas("GUI/cards.plist");
    // Both resources are already loaded through the first list, so a single step passes over them
    // and reports 2 done. Only resources that really need loading use up a step.
    EXPECT_EQ(second.LoadStep(), 2);
    EXPECT_EQ(TimesLoaded("GUI/background.png"), 1) << "not loaded again";
}

TEST_F(Resources, LoadOfAHeldLoadedResourceRefuses)
{
    CResourcesList list;
    list.Init();
    list.AddImage("GUI/background.png");
    ASSERT_TRUE(list.LoadAll());
    CResource* image = resources.GetResource("GUI/background.png", CResource::eImage);
    // The list holds a reference and the resource is loaded, so Load returns false and touches
    // nothing. False here means that there was nothing to do, not that the file failed.
    EXPECT_FALSE(image->Load());
    EXPECT_EQ(TimesLoaded("GUI/background.png"), 1);

    // Loaded but held by nobody: loaded again.
    CResource* layout = resources.Load("common/resources/layout/popup.ccbi", CResource::eCCB);
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->Load());
}

// The count runs 0, 0, 1, 0, 0. Without the floor it would end at -2, and the next list to take
// the resource would bring it to -1 instead of 1, so it would not count as held.
TEST_F(Resources, DereferenceNeverGoesBelowZero)
{
    CResource* image = resources.CreateResource("GUI/background.png", CResource::eImage);
    image->Dereference();
    EXPECT_EQ(image->GetReferences(), 0);
    image->Reference();
    image->Dereference();
    image->Dereference();
    EXPECT_EQ(image->GetReferences(), 0);
}

// Letting go of a list unloads, on the next frame only, what no other list holds.
TEST_F(Resources, UnloadPassRunsOnTheNextUpdateAndSparesHeldResources)
{
    CResourcesList city, popup;
    city.Init();
    popup.Init();
    city.AddImage("GUI/background.png");
    city.AddAtlas("GUI/cards.plist");
    popup.AddAtlas("GUI/cards.plist");
    ASSERT_TRUE(city.LoadAll());
    ASSERT_TRUE(popup.LoadAll());

    // The sheet is held by both lists and drops from 2 references to 1, while the image drops from
    // 1 to 0. Only the image may go in the next pass.
    city.UnloadAll();
    EXPECT_TRUE(resources.IsPurgeRequested());
    EXPECT_NE(Texture("GUI/background.png"), nullptr) << "not at once";
    resources.Update(0.016f);
    EXPECT_FALSE(resources.IsPurgeRequested());
    EXPECT_EQ(Texture("GUI/background.png"), nullptr);
    // The pass frees the data but keeps the object registered, so pointers to resources stay
    // usable and can be loaded again.
    EXPECT_FALSE(resources.GetResource("GUI/background.png", CResource::eImage)->IsLoaded());
    EXPECT_NE(Texture("GUI/cards.png"), nullptr) << "still held by the popup's list";
    EXPECT_TRUE(kengine::SpriteFrameCache::getInstance()->hasSpriteFrame("card_gold.png"));

    // This was the last reference to the sheet, so the second pass must take both its texture and
    // its frames.
    popup.End();
    resources.Update(0.016f);
    EXPECT_EQ(Texture("GUI/cards.png"), nullptr);
    EXPECT_FALSE(kengine::SpriteFrameCache::getInstance()->hasSpriteFrame("card_gold.png"));
    EXPECT_EQ(city.GetCount(), 0u);
}

TEST_F(Resources, EffectHasItsSheetAsOnlyMember)
{
    CResourcesList list;
    list.Init();
    list.AddEffect("birds.json");
    auto* effect = dynamic_cast<CEffectResource*>(resources.GetResource("birds.json", CResource::eEffect));
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->GetMembers().size(), 1u);
    // The sheet's name is the full effect name with ".plist" added, so the ".json" stays in the
    // middle.
    EXPECT_EQ(effect->GetMembers()[0]->GetName(), "birds.json.plist");
    EXPECT_EQ(effect->GetMembers()[0]->GetType(), CResource::eAtlas);
    // Adding the effect to a list references the member as well. Without that the unload pass
    // would find the sheet at zero and free it under a loaded effect.
    EXPECT_EQ(effect->GetMembers()[0]->GetReferences(), 1) << "the container passes references on";
    ASSERT_TRUE(list.LoadAll());
    EXPECT_TRUE(kengine::SpriteFrameCache::getInstance()->hasSpriteFrame("bird_01.png"));
    EXPECT_EQ(SWFManager::GetUserCount("birds.json"), 1) << "the effect's animation is loaded with it";
    list.End();
    EXPECT_EQ(effect->GetMembers()[0]->GetReferences(), 0);
    resources.Update(0);
    EXPECT_FALSE(kengine::SpriteFrameCache::getInstance()->hasSpriteFrame("bird_01.png"));
    EXPECT_EQ(SWFManager::GetUserCount("birds.json"), 0) << "and goes with it";
}

// Loaded asynchronously an effect brings its sheet only; the animation waits for a load.
TEST_F(Resources, AnAsynchronousEffectLoadBringsItsSheetButNotItsAnimation)
{
    CResource* effect = resources.CreateResource("birds.json", CResource::eEffect);
    ASSERT_NE(effect, nullptr);
    effect->LoadResource(true);
    EXPECT_TRUE(kengine::SpriteFrameCache::getInstance()->hasSpriteFrame("bird_01.png"));
    EXPECT_EQ(SWFManager::GetUserCount("birds.json"), 0);
    // No list holds the effect, so Load is not refused and now brings in the animation as well.
    EXPECT_TRUE(effect->Load());
    EXPECT_EQ(SWFManager::GetUserCount("birds.json"), 1);
    // Runs the pass directly, without a request and without waiting for Update. Nothing is
    // referenced here, so the effect goes.
    resources.UnloadResources();
    EXPECT_EQ(SWFManager::GetUserCount("birds.json"), 0);
}

// A font brings its atlas image, a layout its bytes; the unload pass takes both away.
TEST_F(Resources, FontsAndLayoutsLoadTheirDataAndTheUnloadPassFreesIt)
{
    CResourcesList list;
    list.Init();
    list.AddFont("fonts/digits.fnt");
    list.AddCBB("common/resources/layout/popup.ccbi");
    auto* font = dynamic_cast<CFontResource*>(resources.GetResource("fonts/digits.fnt", CResource::eFont));
    auto* layout =
        dynamic_cast<CCCBResource*>(resources.GetResource("common/resources/layout/popup.ccbi", CResource::eCCB));
    ASSERT_NE(font, nullptr);
    ASSERT_NE(layout, nullptr);
    // Adding to a list only registers and references; no texture exists until the list is loaded.
    EXPECT_EQ(Texture(font->GetTextureName()), nullptr);
    ASSERT_TRUE(list.LoadAll());
    ASSERT_NE(Texture(font->GetTextureName()), nullptr);
    EXPECT_EQ(Texture(font->GetTextureName())->getPixelFormat(), kengine::kPixelFormatRGBA4444);
    ASSERT_NE(layout->GetData(), nullptr);

    // The font and layout pointers are used again after the pass, which is allowed because only
    // their data is freed.
    list.End();
    resources.Update(0);
    EXPECT_EQ(Texture(font->GetTextureName()), nullptr);
    EXPECT_FALSE(font->IsLoaded());
    EXPECT_EQ(layout->GetData(), nullptr);
    EXPECT_FALSE(layout->IsLoaded());
}

TEST_F(Resources, AnimationSheetIsOnlyMarkedLoaded)
{
    // An animation sheet gets the loaded flag without its texture being read, so IsLoaded on this
    // kind does not mean that there is something to draw.
    CResource* animation = resources.Load("GUI/cards.plist", CResource::eAnimation);
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->IsLoaded());
    EXPECT_EQ(Texture("GUI/cards.png"), nullptr);
}

TEST_F(Resources, LoadingAnUnregisteredObjectLogsAndGoesAhead)
{
    CImageResource stray;
    stray.Init(CResource::eImage, "GUI/background.png");
    LogCapture log;
    EXPECT_TRUE(stray.Load());
    // The line names the resource by its name and its kind, where 0 is eImage.
    EXPECT_TRUE(
        log.Contains("CResourceMgr::Load - Resource(GUI/background.png,0) not found. Resources has to be "
                     "created with CResourceMgr"));
    EXPECT_NE(Texture("GUI/background.png"), nullptr);
    // The manager does not know the stray object, so no unload pass would ever free this texture.
    // It is removed by hand, or it would remain in the shared cache for later tests.
    kengine::TextureCache::getInstance()->removeTextureForKey("GUI/background.png");
}

TEST_F(Resources, AsynchronousImageCompletesOnALaterFrame)
{
    auto* image =
        dynamic_cast<CImageResource*>(resources.CreateResource("GUI/background.png", CResource::eImage));
    // The call returns with the load still pending, and the loaded flag is set only when the
    // texture cache finishes it. Code that needs the texture has to check IsLoaded first.
    sprites.LoadImage(image, true);
    EXPECT_FALSE(image->IsLoaded());
    kengine::TextureCache::getInstance()->completePendingLoads();
    EXPECT_TRUE(image->IsLoaded());
    EXPECT_NE(Texture("GUI/background.png"), nullptr);
}

// A file that cannot be found still moves the list forward. If it did not, IsLoaded would stay
// false and whoever steps the list until it is loaded would never finish.
TEST_F(Resources, MissingFilesStillCountAsLoaded)
{
    CResourcesList list;
    list.Init();
    list.AddImage("GUI/missing.png");
    list.AddCBB("common/resources/layout/missing.ccbi");
    EXPECT_TRUE(list.LoadAll());
    EXPECT_TRUE(list.IsLoaded());
}
} // namespace
