// The LED board's two design files on any text (scrambled or plain): loaded or refused, never a
// crash. The input is the font, "----", the animations, "----", a text to show.
#include "FuzzInput.h"

#include "view/gui/boardanimation/BoardAnimation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> parts = fuzzsupport::Parts(fuzzsupport::Text(data, size));
    CBoardAnimationMgr mgr;
    mgr.Init();
    mgr.LoadFontsFromText(parts[0]);
    if (parts.size() > 1)
        mgr.LoadAnimationsFromText(parts[1]);
    CBoardTextAnimation::STextAnimInfo info;
    info.text = parts.size() > 2 ? parts[2] : "GOL";
    info.cropRect = kengine::Rect(0, 0, 100, 10);
    CBoardTextAnimation* text = mgr.CreateTextAnim(info);
    mgr.ReleaseTextAnim(text);
    mgr.End();
    return 0;
}
