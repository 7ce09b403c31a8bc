// One animation played on the dot-matrix board: the sprite moves its frame across the board's
// window (its position is in dots), advances the frames on the game clock and, when drawn, puts
// one copy of its dot image on every lit dot inside the window, mirrored when asked.
#pragma once

#include "view/gui/boardanimation/BoardAnimation.h"

#include "system/core/VexaLatentResult.h"
#include "system/core/VexaTimeMgr.h"

#include "kengine/Sprite.h"

#include <string>
#include <vector>

class CBoardLedSprite : public kengine::Sprite, public IVexaUpdatable
{
public:
    // The layer that owns the sprites: the board's size in dots.
    class IBoard
    {
    public:
        virtual ~IBoard() = default;
        virtual int GetBoardWidth() const = 0;
        virtual int GetBoardHeight() const = 0;
    };

    struct TInitInfo
    {
        // A sprite-frame name.
        std::string dotImage;
        IBoard* board = nullptr;
    };

    // Hidden, anchored at its origin, autoreleased; null when the dot image is missing.
    static CBoardLedSprite* CreateAndInit(const TInitInfo& info);

    ~CBoardLedSprite() override;

    bool Init(const TInitInfo& info);
    void End();

    // The play result: succeeded once the animation's time is up (or on Stop); the shared failed
    // result (code -1) while a play is pending or without an animation with frames.
    CVexaLatentResult* Play(const CBoardAnimation* animation, float delay, bool mirrored);
    void Stop();
    void Update(float dt) override;
    void draw() override;

    // The dot rectangles the last draw put on the board, in the board's space.
    const std::vector<kengine::Rect>& GetDrawnDots() const { return m_drawn; }
    // The dots the current frame puts on the board now (what draw records).
    std::vector<kengine::Rect> ComputeDots() const;
    // The same into out (emptied first, its room kept).
    void ComputeDots(std::vector<kengine::Rect>& out) const;
    int GetFrameIndex() const { return m_frameIndex; }
    float GetEndTime() const { return m_endTime; }
    const kengine::Rect& GetWindow() const { return m_window; }
    bool IsPlaying() const { return m_result.IsPending(); }

private:
    const TBoardFrame* m_currentFrame = nullptr;
    kengine::Rect m_window;
    IBoard* m_board = nullptr;
    const CBoardAnimation* m_animation = nullptr;
    bool m_initialised = false;
    float m_frameClock = 0;
    float m_totalClock = 0;
    float m_endTime = 0;
    int m_frameIndex = 0;
    bool m_mirrored = false;
    bool m_registered = false;
    CVexaLatentResult m_result;
    std::vector<kengine::Rect> m_drawn;
};
