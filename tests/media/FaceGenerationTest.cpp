// Faces composed from the parts of one sprite sheet.
#include "MediaTestSupport.h"

#include "system/FaceGenerationMgr.h"

#include <kengine/Node.h>
#include <kengine/Sprite.h>

#include <string>
#include <vector>

namespace
{
// Builds faces from the frames of a sprite sheet and checks the parts, their order and their
// positions. The fixture starts the sprite and resource managers on the fixture folder, then the
// face manager on top of them, so each test begins with a parsed sheet. A part is looked up by
// type and variant number, and GetFace reads a dash-separated id whose place in the list selects
// the type.
class Faces : public mediatest::MediaTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it points the resource root at the fixtures and
        // starts the resource manager that holds the sheet.
        MediaTest::SetUp();
        ASSERT_TRUE(faces.Init());
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the face manager holds a reference to the sheet, so it ends
        // while the resource manager still runs.
        faces.End();
        MediaTest::TearDown();
    }
    // The frame names of a face's sprites, in drawing order.
    static std::vector<std::string> Frames(kengine::Node* face)
    {
        std::vector<std::string> out;
        for (kengine::Node* child : face->getChildren())
        {
            // A child that is no sprite, or a sprite without a frame, gives "?", so a wrong face
            // shows up as a list mismatch instead of a null dereference.
            auto* sprite = dynamic_cast<kengine::Sprite*>(child);
            out.push_back(sprite != nullptr && sprite->displayFrame() != nullptr
                              ? sprite->displayFrame()->getName()
                              : "?");
        }
        return out;
    }

    CFaceGenerationMgr faces;
};

TEST_F(Faces, SheetIsLoadedHeldAndParsedIntoParts)
{
    EXPECT_EQ(CFaceGenerationMgr::GetFaceGenerationMgr(), &faces);
    CResource* sheet = resources.GetResource("GUI/faces1.plist", CResource::eAtlas);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->IsLoaded());
    EXPECT_EQ(sheet->GetReferences(), 1) << "held so that purges never unload it";
    resources.UnloadResources();
    EXPECT_TRUE(sheet->IsLoaded());

    const CFacePart* face = faces.GetPart(CFacePart::eFace, 2);
    ASSERT_NE(face, nullptr);
    // The name cara_2_48-80.png carries variant 2 and the point 48-80, which halves to 24, 40.
    EXPECT_EQ(face->GetPosition(), kengine::Point(24, 40)) << "sheet units are halved";
    EXPECT_EQ(face->GetFrameName(), "cara_2_48-80.png");
    EXPECT_EQ(faces.GetPart(CFacePart::eEyes, 99), nullptr);
    EXPECT_EQ(faces.GetPart(9, 1), nullptr);
    // Nine of the ten part frames: "logo.png" is none, and hair 5 is registered once.
    EXPECT_EQ(faces.GetNumParts(), 9u);
}

TEST_F(Faces, FirstFrameOfAVariantWins)
{
    const CFacePart* hair = faces.GetPart(CFacePart::eHair, 5);
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->GetFrameName(), "pelo_5_10-10.png");
}

TEST_F(Faces, NamesOffThePatternReadAsFarAsTheyGo)
{
    // The type word is still read, but "long" is no number, so the variant and both coordinates
    // come out as 0.
    const CFacePart* odd = faces.GetPart(CFacePart::eFace, 0);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->GetFrameName(), "cara_long_name_beyond_twenty.png");
    EXPECT_EQ(odd->GetPosition(), kengine::Point(0, 0));
}

TEST_F(Faces, PartsInIdOrderWithPropsOnTop)
{
    // Places one to five mean eyes, face, hair, beard and brows, so 0 in fourth place picks
    // barba_0 and does not mean "no beard".
    kengine::Node* face = faces.GetFace("1-2-3-0-4");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(Frames(face),
              (std::vector<std::string>{"ojos_1_10-20.png", "cara_2_48-80.png", "pelo_3_0-4.png",
                                        "barba_0_6-8.png", "cejas_4_2-2.png"}));
    EXPECT_EQ(face->getAnchorPoint(), kengine::Point(0, 0));
    EXPECT_EQ(face->getChildren()[2]->getPosition(), kengine::Point(0, 2));
    EXPECT_EQ(face->getChildren()[2]->getAnchorPoint(), kengine::Point(0, 0));

    kengine::Node* withProps = faces.GetFace("1-2-3-0-4-7-8");
    ASSERT_NE(withProps, nullptr);
    // Places after the fifth are all props, here 7 and 8. The count is asserted first because the
    // next checks index children 5 and 6.
    ASSERT_EQ(withProps->getChildrenCount(), 7u);
    EXPECT_EQ(Frames(withProps)[5], "prop_7_20-30.png");
    EXPECT_EQ(Frames(withProps)[6], "prop_8_40-50.png");
}

TEST_F(Faces, MissingPartGivesNullAndTheEmptyIdAnEmptyNode)
{
    EXPECT_EQ(faces.GetFace("99-2-3-0-4"), nullptr);
    EXPECT_EQ(faces.GetFace("1-2-3-0-4-5"), nullptr) << "prop 5 does not exist";
    // An empty id lists no parts, so none can be missing and the result is a node without
    // children, not null.
    kengine::Node* empty = faces.GetFace("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
}

TEST_F(Faces, FileIdsNameAPicture)
{
    // The whole id, prefix included, is the file name: no such file here.
    EXPECT_EQ(faces.GetFace("file:GUI/background.png"), nullptr);
}

TEST(FaceParts, TypeWordsAndIds)
{
    const char* words[] = {"ojos", "cara", "pelo", "barba", "cejas", "prop"};
    // The loop index doubles as the expected type value, so the words must stay in the order of
    // the type numbers, 0 to 5.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(CFacePart::GetTypeFromString(words[i]), i);
    EXPECT_EQ(CFacePart::GetTypeFromString("nariz"), CFacePart::eUnknown);
    EXPECT_EQ(CFaceGenerationMgr::GetPartsFromId("1-2-13-0"), (std::vector<int>{1, 2, 13, 0}));
    EXPECT_TRUE(CFaceGenerationMgr::GetPartsFromId("").empty());
}
} // namespace
