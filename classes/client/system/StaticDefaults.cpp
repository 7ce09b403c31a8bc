/*
 * Picks the art tier for a frame, works out a design area with the frame's shape and hands both
 * results to the engine. ApplyResolution reads the GL view's frame size and passes it to
 * ChooseResolution, which touches no engine object itself.
 */
#include "system/StaticDefaults.h"

#include <kengine/Director.h>
#include <kengine/EGLView.h>

#include <algorithm>
#include <cmath>

namespace StaticDefaults
{
bool IsUltraHighDefinition(const kengine::Size&)
{
    // Ultra-high-definition art is not shipped.
    return false;
}

SResolution ChooseResolution(const kengine::Size& frameSize)
{
    SResolution out;
    if (IsUltraHighDefinition(frameSize))
        out.tier = &largeResource;
    else if (frameSize.height <= smallResource.size.height)
        out.tier = &smallResource;
    else
        out.tier = &mediumResource;
    out.contentScaleFactor = out.tier->size.height / designResolutionSize.height;
    out.effectsFolder = std::string("common/effects/") + out.tier->directory + "/";
    out.designSize = designResolutionSize;
    if (frameSize.width > 0 && frameSize.height > 0)
    {
        // The smaller ratio wins, so one side keeps its design length and the other grows. A 1080
        // x 1920 frame gives min(4, 3.375) = 3.375 and a design area of 320 x 569.
        const float s = std::min(frameSize.height / designResolutionSize.height,
                                 frameSize.width / designResolutionSize.width);
        out.designSize = kengine::Size(std::ceil(frameSize.width / s), std::ceil(frameSize.height / s));
    }
    return out;
}

SResolution ApplyResolution()
{
    kengine::EGLView* view = kengine::EGLView::getInstance();
    const SResolution out = ChooseResolution(view->getFrameSize());
    kengine::Director::getInstance()->setContentScaleFactor(out.contentScaleFactor);
    view->setDesignResolutionSize(out.designSize.width, out.designSize.height, kengine::kResolutionShowAll);
    return out;
}
} // namespace StaticDefaults
