// The exported-animation loader on any text: an export or a refusal, never a crash; an export
// that loads renders some of its frames.
#include "FuzzInput.h"

#include "system/core/SWFLoader.h"

#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/FileUtils.h"
#include "kengine/Node.h"
#include "kengine/Object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = []
    {
        kengine::EGLView::getInstance()->setFrameSize(320, 480);
        kengine::FileUtils::getInstance()->setResourceRoot(KESTROVA_SOURCE_DIR "/assets/");
        kengine::Director::getInstance();
        return true;
    }();
    (void)ready;
    SWFLoader loader;
    if (loader.loadJSON(fuzzsupport::Text(data, size)))
    {
        kengine::Node* node = kengine::Node::create();
        for (int frame : {-1, 0, 1, loader.GetFrames(), loader.GetFrames() + 7})
        {
            node->removeAllChildrenWithCleanup(true);
            loader.renderFrame(node, frame, SWFLoader::RenderOptions());
        }
        loader.FindLabel("");
    }
    kengine::AutoreleasePool::getInstance()->drain();
    return 0;
}
