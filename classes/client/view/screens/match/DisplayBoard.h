// The stadium's LED board ("planelDisplay"): a panel of dots on which named LED animations and
// scrolling texts play, several at once, each on its own LED sprite. The panel and its borders
// fade in with the first layer and out when the last one has finished.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/boardanimation/BoardLedSprite.h"

#include "kengine/RGBAProtocol.h"

#include <string>
#include <vector>

namespace kengine
{
class Scale9Sprite;
}
class CBoardAnimation;
class CBoardTextAnimation;
class CTiableSpriteContainer;

class CDisplayBoard : public CBaseCCBLayer, public CBoardLedSprite::IBoard
{
public:
    static constexpr const char* kCCBClassName = "planelDisplay";
    static constexpr const char* kCCBFile = "common/resources/layout/game/components/panelDisplay.ccbi";
    static constexpr float kFadeTime = 0.3f;

    class TDBInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        explicit TDBInitInfo(const std::string& dotImage = std::string()) : dotImage(dotImage) {}
        // The sprite frame of one lit dot.
        std::string dotImage;
    };

    struct TBoardAnimInfo
    {
        std::string name;
        float delay = 0.0f;
        bool mirrored = false;
    };

    struct TTextAnimInfo
    {
        std::string unused;
        float delay = 0.0f;
        bool mirrored = false;
        std::string text;
        // 0 the whole board, 1 to 4 the four half-width bands.
        int region = 0;
        // 0 static, 1 from below, 2 from the right, 3 from the left, 4 static.
        int move = 0;
        float totalTime = 0.0f;
    };

    ~CDisplayBoard() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void update(float dt) override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    // False, changing nothing, when no animation has that name.
    bool ShowAnimation(const TBoardAnimInfo& info);
    void ShowText(const TTextAnimInfo& info);
    // Stops every layer and hides the background.
    void Hide();

    // The board's size in dots.
    int GetBoardWidth() const override { return m_columns; }
    int GetBoardHeight() const override { return m_rows; }
    bool IsEmpty() const { return m_layers.empty(); }
    std::size_t GetNumLayers() const { return m_layers.size(); }
    bool IsBackgroundShown() const { return m_bgShown; }
    // The crop rectangle in dots of a region (after mirroring).
    kengine::Rect GetRegionRect(int region, bool mirrored) const;
    // The layer's LED sprite and the animation it plays (for the board's viewers and tests).
    CBoardLedSprite* GetLedSprite(std::size_t index) const;
    const CBoardAnimation* GetLayerAnimation(std::size_t index) const;

    void _ShowBG(bool show);
    CBoardLedSprite* _InstanceLedSprite();
    void _ClearAnimations();

private:
    struct TLayer
    {
        const CBoardAnimation* animation = nullptr;
        // Set for a text animation, which the board gives back to the manager.
        CBoardTextAnimation* text = nullptr;
        CBoardLedSprite* sprite = nullptr;
    };

    void _ReleaseLayer(TLayer& layer);
    void _FadeBackground(kengine::GLubyte opacity, float time);
    void _StepFade(float dt);

    // The background's fade: the panel's sprite and the two borders, from their opacities when
    // it began to one target.
    static constexpr int kFadedNodes = 3;
    struct TFade
    {
        kengine::RGBAProtocol* nodes[kFadedNodes] = {nullptr, nullptr, nullptr};
        kengine::GLubyte from[kFadedNodes] = {0, 0, 0};
        kengine::GLubyte to = 0;
        float time = 0.0f;
        float elapsed = 0.0f;
        bool running = false;
    };

    CTiableSpriteContainer* m_panel = nullptr;
    kengine::Scale9Sprite* m_borderTop = nullptr;
    kengine::Scale9Sprite* m_borderBottom = nullptr;
    std::string m_dotImage;
    int m_columns = 0;
    int m_rows = 0;
    bool m_bgShown = false;
    TFade m_fade;
    std::vector<TLayer> m_layers;
};
