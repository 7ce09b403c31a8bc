// An LED board authoring image: any bytes as a PNG file through the dot coding, refused or coded
// into rows the board's own decoding reads back, each as wide as the first. The input is the
// file's bytes.
#include "FuzzInput.h"

#include "view/gui/boardanimation/BoardAnimation.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string coded;
    std::string error;
    if (!CBoardAnimationMgr::CodeImage(fuzzsupport::Text(data, size), coded, error))
    {
        if (error.empty())
            abort(); // a refusal without its reason
        return 0;
    }
    TBoardFrame frame;
    CBoardAnimationMgr::InitFrame(frame, coded);
    if (frame.empty() || frame.size() > static_cast<size_t>(CBoardAnimationMgr::kMaxImageSide))
        abort();
    for (const std::vector<bool>& row : frame)
        if (row.size() != frame.front().size() || row.empty())
            abort(); // the rows of one image differ in width
    return 0;
}
