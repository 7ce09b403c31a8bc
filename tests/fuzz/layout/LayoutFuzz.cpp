// The layout reader, with the game's classes registered, on any text: a node graph or a refusal, never a crash; what it read is
// released again.
#include "FuzzInput.h"

#include "view/gui/GameViewDirector.h"

#include "kengine/Director.h"
#include "kengine/FileUtils.h"
#include "kengine/EGLView.h"
#include "kengine/LayoutReader.h"
#include "kengine/Object.h"

using namespace kengine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static NodeLoaderLibrary* library = []
    {
        EGLView::getInstance()->setFrameSize(320, 480);
        FileUtils::getInstance()->setResourceRoot(KESTROVA_SOURCE_DIR "/assets/");
        Director::getInstance();
        // The game's own layout classes next to the engine's.
        auto* views = new CGameViewDirector();
        views->Init(CSceneDirector::TInitInfo());
        return views->GetNodeLoaderLibrary();
    }();
    auto* reader = new LayoutReader(library);
    Node* root = reader->readNodeGraphFromData(fuzzsupport::Text(data, size), nullptr, Size(320, 480));
    if (root != nullptr)
        Director::getInstance()->mainLoop(1.0f / 60); // runs auto-played timelines one step
    reader->release();
    AutoreleasePool::getInstance()->drain();
    return 0;
}
