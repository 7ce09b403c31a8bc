/*
 * Plays one board animation at a time, with the sprite's position counted in dots rather than
 * pixels. Play fixes the window, starts the movement and fade as engine actions and registers with
 * the game clock. That clock drives Update, which picks the current frame and calls Stop when the
 * end time has passed. ComputeDots joins frame, position and window into the rectangles of the lit
 * dots. The animation is held by pointer only, so it must outlive its playing.
 */
#include "view/gui/boardanimation/BoardLedSprite.h"

#include "system/core/GameTimeMgr.h"

#include "kengine/EaseActions.h"
#include "kengine/InstantActions.h"
#include "kengine/IntervalActions.h"

#include <algorithm>
#include <cmath>

namespace
{
// Seconds per dot of a scrolling text.
constexpr float kScrollTimePerDot = 0.01666f;
} // namespace

CBoardLedSprite* CBoardLedSprite::CreateAndInit(const TInitInfo& info)
{
    auto* sprite = new CBoardLedSprite();
    if (!sprite->Init(info))
    {
        delete sprite;
        return nullptr;
    }
    return kengine::createAutoreleased(sprite);
}

CBoardLedSprite::~CBoardLedSprite()
{
    End();
}

bool CBoardLedSprite::Init(const TInitInfo& info)
{
    // A sprite that is initialised again stops first, which resolves a result still pending.
    End();
    kengine::SpriteFrame* frame = kengine::SpriteFrameCache::getInstance()->spriteFrameByName(info.dotImage);
    if (frame == nullptr || !initWithSpriteFrame(frame))
        return false;
    m_board = info.board;
    setVisible(false);
    setAnchorPoint(kengine::Point(0, 0));
    m_initialised = true;
    return true;
}

void CBoardLedSprite::End()
{
    if (!m_initialised)
        return;
    Stop();
    m_initialised = false;
}

CVexaLatentResult* CBoardLedSprite::Play(const CBoardAnimation* animation, float delay, bool mirrored)
{
    // A second Play does not interrupt the first: while a result is pending it gets a failed
    // result, and the caller has to Stop before starting another animation.
    if (m_result.IsPending() || !m_initialised || animation == nullptr || animation->m_frames.empty())
        return TVexaLatentResult<bool>::FailedResult(-1);
    m_result.Init();
    m_animation = animation;
    m_frameIndex = 0;
    // The frame clock starts below zero, so the first frame is held through the delay: with a
    // delay of 1 and a frame time of 0.2, the second frame comes after 1.2 seconds. The total
    // clock starts at 0 because the end time already includes the delay.
    m_frameClock = -delay;
    m_totalClock = 0;
    m_endTime = animation->m_totalTime + delay;
    m_currentFrame = &animation->m_frames.front();
    stopAllActions();
    setOpacity(0);
    runAction(kengine::Sequence::create(kengine::DelayTime::create(delay), kengine::Show::create(),
                                        kengine::FadeIn::create(0.1f), nullptr));

    m_window = animation->m_cropRect;
    const int boardW = m_board != nullptr ? m_board->GetBoardWidth() : 0;
    const int boardH = m_board != nullptr ? m_board->GetBoardHeight() : 0;
    // A side of 0 opens the window to the whole board on that axis; without a board it stays 0.
    if (m_window.size.width == 0)
        m_window.size.width = static_cast<float>(boardW);
    if (m_window.size.height == 0)
        m_window.size.height = static_cast<float>(boardH);
    const int W = static_cast<int>(m_window.size.width);
    const int H = static_cast<int>(m_window.size.height);
    const int X = static_cast<int>(m_window.origin.x);
    const int Y = static_cast<int>(m_window.origin.y);
    const int R = static_cast<int>(m_currentFrame->size());
    const int F = R > 0 ? static_cast<int>(m_currentFrame->front().size()) : 0;
    // Room for the most dots a frame can light in the window, made now: the frames that follow
    // draw into it.
    std::size_t most = 0;
    for (const TBoardFrame& frame : animation->m_frames)
    {
        std::size_t cells = 0;
        for (const std::vector<bool>& row : frame)
            cells += row.size();
        most = std::max(most, cells);
    }
    // One is added to each side because ComputeDots counts both edges of the window as inside.
    const std::size_t window =
        static_cast<std::size_t>(std::max(0, W + 1)) * static_cast<std::size_t>(std::max(0, H + 1));
    m_drawn.reserve(std::min(most, window));

    using kengine::Point;
    if (animation->m_moveType == CBoardAnimation::eMoveFromLeft ||
        animation->m_moveType == CBoardAnimation::eMoveFromRight)
    {
        const bool fromLeft = animation->m_moveType == CBoardAnimation::eMoveFromLeft;
        // The frame is centred in the height and slides from just outside one side to just outside
        // the other.
        const float y = static_cast<float>(Y + (H - R) / 2);
        const Point start(static_cast<float>(fromLeft ? X - F : X + W), y);
        const Point middle(static_cast<float>(X + (W - F) / 2), y);
        const Point end(static_cast<float>(fromLeft ? X + W : X - F), y);
        // The speed is fixed, so the time follows from the distance. For X 0, W 100 and F 20, from
        // the left, it runs from -20 through 40 to 100: 120 dots, about 2 seconds, half before the
        // rest in the middle and half after it.
        const float t = std::fabs(end.x - start.x) * kScrollTimePerDot;
        setPosition(start);
        kengine::Sequence* moves = kengine::Sequence::create(
            kengine::DelayTime::create(delay), kengine::MoveTo::create(t / 2, middle),
            kengine::DelayTime::create(std::max(0.0f, m_endTime - t)), kengine::MoveTo::create(t / 2, end), nullptr);
        // The end time becomes the real length of the sequence; otherwise a total time shorter
        // than the scroll would stop the sprite on its way.
        m_endTime = moves->getDuration();
        runAction(moves);
    }
    else if (animation->m_moveType == CBoardAnimation::eMoveFromBelow)
    {
        // The frame is centred in the width and rises through the window, half a second in and
        // half a second out. With Y 0, H 16 and R 8 it goes from -16 to 4, rests, and leaves for
        // 32.
        const float x = static_cast<float>(X + (W - F) / 2);
        const Point start(x, static_cast<float>(Y - H));
        const Point middle(x, static_cast<float>(Y + (H - R) / 2));
        const Point end(x, static_cast<float>(Y + 2 * H));
        setPosition(start);
        kengine::Sequence* moves = kengine::Sequence::create(
            kengine::DelayTime::create(delay), kengine::EaseSineOut::create(kengine::MoveTo::create(0.5f, middle)),
            kengine::DelayTime::create(std::max(0.0f, m_endTime - 1.0f)),
            kengine::EaseSineIn::create(kengine::MoveTo::create(0.5f, end)), nullptr);
        m_endTime = moves->getDuration();
        runAction(moves);
    }
    else if (animation->m_moveType == CBoardAnimation::eMoveFree)
    {
        // Without a total time or delay, the animation lasts as long as its move.
        if (m_endTime <= 0)
            m_endTime = animation->m_moveTime;
        setPosition(Point(static_cast<float>(X), static_cast<float>(Y)) + animation->m_moveStart);
        runAction(kengine::MoveBy::create(animation->m_moveTime, animation->m_moveDespl));
    }
    else
    {
        // Without a total time or delay, a still animation would end at the first update, so it
        // gets one second.
        if (m_endTime <= 0)
            m_endTime = 1.0f;
        setPosition(Point(static_cast<float>(X), static_cast<float>(Y)));
    }

    m_mirrored = mirrored;
    // The flag keeps the sprite from being added twice and tells Stop whether there is anything to
    // remove.
    if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance(); clock != nullptr && !m_registered)
    {
        clock->AddUpdatableObj(this);
        m_registered = true;
    }
    // The result is a member of the sprite, so the pointer is good only while the sprite lives,
    // and the next Play uses it again.
    return &m_result;
}

// Serves both the natural end and an early stop, and resolves the result as true in either case.
// Calling it again changes nothing. The result comes last, when the sprite is already hidden and
// off the clock.
void CBoardLedSprite::Stop()
{
    setVisible(false);
    if (m_registered)
    {
        if (CGameTimeMgr* clock = CGameTimeMgr::GetInstance())
            clock->RemoveUpdatableObj(this);
        m_registered = false;
    }
    if (m_result.IsPending())
        m_result.Resolve(true, 0);
}

void CBoardLedSprite::Update(float dt)
{
    if (m_animation == nullptr)
        return;
    m_frameClock += dt;
    m_totalClock += dt;
    if (m_totalClock > m_endTime)
    {
        Stop();
        return;
    }
    const int count = static_cast<int>(m_animation->m_frames.size());
    // Without a frame time the frames would never be used up: the animation holds its frame.
    if (count < 2 || m_animation->m_frameTime <= 0)
        return;
    // A long step may use up several frames, and the remainder is kept so the rhythm does not
    // drift: a clock of 0.25 with a frame time of 0.1 advances two frames and leaves 0.05.
    while (m_frameClock > m_animation->m_frameTime)
    {
        m_frameIndex = (m_frameIndex + 1) % count;
        // With four frames and a loopFrame of 1, the order is 0, 1, 2, 3, 1, 2, 3. A loopFrame of
        // 4 or more has no effect there, and the frames wrap to 0.
        if (m_frameIndex < m_animation->m_loopFrame && m_animation->m_loopFrame < count)
            m_frameIndex = m_animation->m_loopFrame;
        m_currentFrame = &m_animation->m_frames[static_cast<std::size_t>(m_frameIndex)];
        m_frameClock -= m_animation->m_frameTime;
    }
}

std::vector<kengine::Rect> CBoardLedSprite::ComputeDots() const
{
    std::vector<kengine::Rect> dots;
    ComputeDots(dots);
    return dots;
}

void CBoardLedSprite::ComputeDots(std::vector<kengine::Rect>& dots) const
{
    dots.clear();
    if (m_currentFrame == nullptr)
        return;
    // Moves pass through fractions of a dot; rounding keeps the picture on the board's grid. The
    // size of the dot image below is the grid's step in pixels.
    const int m = static_cast<int>(std::lround(getPosition().x));
    const int n = static_cast<int>(std::lround(getPosition().y));
    const float c = getContentSize().width;
    const float d = getContentSize().height;
    const int X = static_cast<int>(m_window.origin.x);
    const int Y = static_cast<int>(m_window.origin.y);
    const int W = static_cast<int>(m_window.size.width);
    const int H = static_cast<int>(m_window.size.height);
    const float B = static_cast<float>(m_board != nullptr ? m_board->GetBoardWidth() : 0);
    for (std::size_t j = 0; j < m_currentFrame->size(); ++j)
    {
        const int D = n + static_cast<int>(j);
        if (D < Y || D > Y + H)
            continue;
        const std::vector<bool>& row = (*m_currentFrame)[j];
        for (std::size_t i = 0; i < row.size(); ++i)
        {
            const int C = m + static_cast<int>(i);
            if (!row[i] || C < X || C > X + W)
                continue;
            float left = static_cast<float>(C) * c;
            float right = static_cast<float>(C + 1) * c;
            if (m_mirrored)
            {
                // Mirroring reflects the dot across the board's width, which swaps its edges. With
                // 100 dots of 4 pixels, column 10 gets left 360 and right 356, so the rectangle
                // starts at the smaller one, 356.
                left = B * c - static_cast<float>(C) * c;
                right = B * c - static_cast<float>(C + 1) * c;
            }
            dots.emplace_back(std::min(left, right), static_cast<float>(D) * d, std::fabs(right - left), d);
        }
    }
}

void CBoardLedSprite::draw()
{
    // Each lit dot is one copy of the dot image; headless, the rectangles are what is drawn.
    // Into the last frame's room: a steady frame allocates nothing.
    ComputeDots(m_drawn);
}
