/*
 * Keeps the loading screen's ball moving towards a target progress. SetProgress stores the target
 * and the status text without moving anything; update walks the ball towards that target on each
 * frame and derives the bar's fill and the ball's turn from where the ball is. The widgets come
 * from the layout through GetMemberTable and may be missing, so their pointers are tested before
 * use.
 */
#include "view/screens/SplashScreen.h"

#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"

#include "system/core/Random.h"

#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

CSplashScreen::~CSplashScreen()
{
    End();
}

std::string CSplashScreen::TipId(int draw)
{
    // The remainder is taken before the sign is dropped, so the smallest int is never negated
    // itself: -7 gives 2 + 1 = 3, as 7 does.
    const int number = (draw < 0 ? -(draw % kTipCount) : draw % kTipCount) + 1;
    char id[32];
    std::snprintf(id, sizeof(id), "##IDS_LOADING_TIP_%03d##", number);
    return id;
}

bool CSplashScreen::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    if (m_bar != nullptr)
        m_bar->setAnchorPoint(kengine::Point(0.0f, 0.0f));
    CRandom random(static_cast<uint32_t>(std::time(nullptr)));
    m_tipId = TipId(random.getRand());
    if (m_tip != nullptr)
        m_tip->setString(popupopener::Localized(m_tipId.c_str()));
    ResetProgress();
    return IsInitialised();
}

void CSplashScreen::End()
{
    if (m_scheduled)
        unscheduleUpdate();
    m_scheduled = false;
    if (!IsInitialised())
        return;
    CBaseCCBLayer::End();
}

void CSplashScreen::onEnter()
{
    CBaseCCBLayer::onEnter();
    scheduleUpdate();
    m_scheduled = true;
}

void CSplashScreen::onExit()
{
    if (m_scheduled)
        unscheduleUpdate();
    m_scheduled = false;
    CBaseCCBLayer::onExit();
}

void CSplashScreen::ResetProgress()
{
    m_progress = 0.0f;
    if (m_ball != nullptr)
    {
        m_ball->setPositionX(kBallStartX);
        m_ball->setRotation(0.0f);
    }
    if (m_bar != nullptr)
        m_bar->setScaleX(0.0f);
}

void CSplashScreen::SetProgress(float value, const char* text)
{
    // A NaN or an infinity counts as 0, so positive infinity is not clamped to 1.
    m_progress = std::isfinite(value) ? std::min(1.0f, std::max(0.0f, value)) : 0.0f;
    if (text != nullptr && m_status != nullptr)
        m_status->setString(text);
}

void CSplashScreen::update(float dt)
{
    if (m_ball == nullptr)
        return;
    const float target = kBallStartX + kTrackLength * m_progress;
    const float x = m_ball->getPositionX();
    const float distance = target - x;
    // The speed is 5 points a second plus 5 for each point of distance: 100 points behind gives
    // 505, or 10.1 points in a frame of 0.02 s. The constant part lets the ball arrive instead of
    // creeping closer for ever.
    const float speed = std::max(5.0f, 5.0f + 5.0f * std::fabs(distance));
    const float step = std::max(0.0f, dt) * speed;
    const float next = distance > 0.0f ? std::min(x + step, target) : std::max(x - step, target);
    m_ball->setPositionX(next);
    const float filled = (next - kBallStartX) / kTrackLength;
    if (m_bar != nullptr)
        m_bar->setScaleX(filled);
    m_ball->setRotation(kFullTurn * filled);
}

const CBaseCCBLayer::TMemberTable* CSplashScreen::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("lbl_status", &CSplashScreen::m_status),
        Member("lbl_tip", &CSplashScreen::m_tip),
        Member("ball", &CSplashScreen::m_ball),
        Member("bar", &CSplashScreen::m_bar),
    };
    return &kMembers;
}
