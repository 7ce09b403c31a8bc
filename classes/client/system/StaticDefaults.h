// Values shared by nearly every game file: the three tiers of art and the design resolution
// that screen coordinates are written for, and the choice of tier for a frame size.
#pragma once

#include <kengine/Geometry.h>

#include <string>

typedef struct tagResource
{
    kengine::Size size;
    char directory[100];
} Resource;

static const Resource smallResource = {kengine::Size(320, 480), "sd"};
static const Resource mediumResource = {kengine::Size(640, 960), "hd"};
static const Resource largeResource = {kengine::Size(1280, 1920), "uhd"};
static const kengine::Size designResolutionSize = kengine::Size(320, 480);

namespace StaticDefaults
{
struct SResolution
{
    const Resource* tier = nullptr;
    // The tier's height over the design height: 1 for "sd", 2 for "hd".
    float contentScaleFactor = 1.0f;
    // The design area: 320 x 480 at least, grown in one direction to the frame's aspect ratio.
    kengine::Size designSize;
    // "common/effects/" + the tier's directory + "/".
    std::string effectsFolder;
};

// Whether a frame takes the large tier: never (no such art is shipped).
bool IsUltraHighDefinition(const kengine::Size& frameSize);
// The large tier is never chosen; frames up to 480 pixels high take "sd", all larger "hd".
// An empty frame gives the small tier and the design resolution itself.
SResolution ChooseResolution(const kengine::Size& frameSize);
// Chooses for the GL view's frame and sets the design size (show-all policy) and the
// director's content scale factor.
SResolution ApplyResolution();
} // namespace StaticDefaults
