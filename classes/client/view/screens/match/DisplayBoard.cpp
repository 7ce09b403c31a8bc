/*
 * Plays LED animations and texts as a list of layers over a background that fades in and out.
 * ShowAnimation and ShowText append a layer and start its sprite; update steps the fade, drops the
 * layers whose sprite has stopped and fades the background out once the list runs empty. Hide and
 * End clear the list at once through the same release path. Init has to come first, because it
 * measures the panel in dots and those counts size the text regions.
 */
#include "view/screens/match/DisplayBoard.h"

#include "system/Utils.h"
#include "view/gui/DeformableSprite.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/boardanimation/BoardAnimation.h"

#include "kengine/IntervalActions.h"
#include "kengine/Log.h"
#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace
{
// The text animation's move type for each of the board's moves 0 to 4.
const int kMoveTypes[] = {CBoardAnimation::eMoveStatic, CBoardAnimation::eMoveFromBelow,
                          CBoardAnimation::eMoveFromRight, CBoardAnimation::eMoveFromLeft,
                          CBoardAnimation::eMoveStatic};

CBoardAnimationMgr* Animations()
{
    return CBoardAnimationMgr::GetInstance();
}

// A null node and a node without the opacity interface both come out as null, so callers need a
// single check.
kengine::RGBAProtocol* Faded(kengine::Node* node)
{
    return dynamic_cast<kengine::RGBAProtocol*>(node);
}

} // namespace

CDisplayBoard::~CDisplayBoard()
{
    // Covers a board destroyed without End, whose text animations must still go back to the
    // manager. After an earlier End the layer list is already empty.
    End();
}

const CBaseCCBLayer::TMemberTable* CDisplayBoard::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("panel", &CDisplayBoard::m_panel),
        Member("borderTop", &CDisplayBoard::m_borderTop),
        Member("borderBottom", &CDisplayBoard::m_borderBottom),
    };
    return &kMembers;
}

bool CDisplayBoard::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // A record of another type leaves the dot name empty. Init still succeeds then, with a board
    // of zero columns and rows.
    const auto* record = dynamic_cast<const TDBInitInfo*>(&info);
    m_dotImage = record != nullptr ? record->dotImage : std::string();
    // The panel's tiled sprite is made by its own Init.
    InitComponent(m_panel, CBaseCCBLayer::TCCBInitInfo());
    // Has to follow the panel's Init, which makes the sprite that is faded here. A time of zero
    // sets the opacities at once, in step with m_bgShown being false.
    _FadeBackground(0, 0.0f);
    m_bgShown = false;
    m_columns = m_rows = 0;
    kengine::SpriteFrame* dot =
        m_dotImage.empty() ? nullptr : kengine::SpriteFrameCache::getInstance()->spriteFrameByName(m_dotImage);
    if (dot == nullptr)
        kengine::Log("CDisplayBoard: no dot image \"%s\"", m_dotImage.c_str());
    if (m_panel != nullptr && dot != nullptr)
    {
        const kengine::Size panel = m_panel->getContentSize();
        const kengine::Size size = dot->getOriginalSize();
        if (size.width > 0 && size.height > 0)
        {
            // Only whole dots count: a panel 500 wide with dots 8 wide gives 62 columns and leaves
            // 4 units unused.
            m_columns = static_cast<int>(std::floor(panel.width / size.width));
            m_rows = static_cast<int>(std::floor(panel.height / size.height));
        }
    }
    scheduleUpdate();
    return true;
}

void CDisplayBoard::End()
{
    unscheduleUpdate();
    _ClearAnimations();
    m_bgShown = false;
    // Drops the plain node pointers held by the fade before the base class ends the layer, so a
    // later step cannot touch them.
    m_fade = TFade();
    CBaseCCBLayer::End();
}

void CDisplayBoard::_FadeBackground(kengine::GLubyte opacity, float time)
{
    // Faded by the board's own update: a message that ends makes no action (nothing allocated
    // between the match's events).
    kengine::Node* nodes[kFadedNodes] = {m_panel != nullptr ? m_panel->GetSprite() : nullptr, m_borderTop,
                                         m_borderBottom};
    m_fade.to = opacity;
    m_fade.time = time;
    m_fade.elapsed = 0.0f;
    m_fade.running = time > 0.0f;
    for (int i = 0; i < kFadedNodes; ++i)
    {
        m_fade.nodes[i] = Faded(nodes[i]);
        if (m_fade.nodes[i] == nullptr)
            continue;
        // Starting from the current opacity lets a fade be reversed midway without a jump: hiding
        // at 128 runs from 128 down to 0, again over the full time.
        m_fade.from[i] = m_fade.nodes[i]->getOpacity();
        if (!m_fade.running)
            m_fade.nodes[i]->setOpacity(opacity);
    }
}

void CDisplayBoard::_StepFade(float dt)
{
    if (!m_fade.running)
        return;
    m_fade.elapsed += dt;
    // The division is sound because a fade runs only with a time above zero. At 0.15 of 0.3
    // seconds t is 0.5; the cap at 1 makes the last step land exactly on the target, after which
    // the fade stops.
    const float t = std::min(1.0f, m_fade.elapsed / m_fade.time);
    for (int i = 0; i < kFadedNodes; ++i)
        if (m_fade.nodes[i] != nullptr)
            m_fade.nodes[i]->setOpacity(kengine::LerpByte(m_fade.from[i], m_fade.to, t));
    m_fade.running = t < 1.0f;
}

void CDisplayBoard::_ShowBG(bool show)
{
    // Without this a second message would restart the fade. The flag holds the wanted state, not
    // the visible one: it is already false while the background is still fading out.
    if (show == m_bgShown)
        return;
    m_bgShown = show;
    _FadeBackground(show ? 255 : 0, kFadeTime);
}

CBoardLedSprite* CDisplayBoard::_InstanceLedSprite()
{
    CBoardLedSprite::TInitInfo info;
    info.dotImage = m_dotImage;
    info.board = this;
    CBoardLedSprite* sprite = CBoardLedSprite::CreateAndInit(info);
    // The parent node keeps the sprite until _ReleaseLayer removes it, so every sprite made here
    // has to end up in a layer.
    if (sprite != nullptr)
        (m_panel != nullptr ? static_cast<kengine::Node*>(m_panel) : this)->addChild(sprite);
    return sprite;
}

bool CDisplayBoard::ShowAnimation(const TBoardAnimInfo& info)
{
    CBoardAnimationMgr* animations = Animations();
    const CBoardAnimation* animation = animations != nullptr ? animations->GetAnimation(info.name.c_str()) : nullptr;
    if (animation == nullptr)
        return false;
    _ShowBG(true);
    TLayer layer;
    layer.animation = animation;
    layer.sprite = _InstanceLedSprite();
    if (layer.sprite != nullptr)
        layer.sprite->Play(animation, info.delay, info.mirrored);
    // The layer is added even when no sprite could be made; the next update finds nothing playing
    // and drops it. Its text pointer stays null, so the release does not give the manager's named
    // animation back.
    m_layers.push_back(layer);
    return true;
}

kengine::Rect CDisplayBoard::GetRegionRect(int region, bool mirrored) const
{
    // Mirroring swaps the left and right bands, 1 with 2 and 3 with 4, and leaves the whole board
    // as it is.
    if (mirrored)
    {
        if (region == 1 || region == 3)
            ++region;
        else if (region == 2 || region == 4)
            --region;
    }
    const auto f = [](int v) { return static_cast<float>(v); };
    // On a board of 100 by 30 dots, region 1 is x 0, y 19, 75 wide and 8 high, and region 2 is the
    // same from x 25. The bands keep 3 rows from the top and bottom edges and need more than 25
    // columns to have any width.
    switch (region)
    {
    case 1:
        return kengine::Rect(0, f(m_rows - 11), f(m_columns - 25), 8);
    case 2:
        return kengine::Rect(25, f(m_rows - 11), f(m_columns - 25), 8);
    case 3:
        return kengine::Rect(0, 3, f(m_columns - 25), 8);
    case 4:
        return kengine::Rect(25, 3, f(m_columns - 25), 8);
    default:
        return kengine::Rect(0, 0, f(m_columns), f(m_rows));
    }
}

void CDisplayBoard::ShowText(const TTextAnimInfo& info)
{
    _ShowBG(true);
    TLayer layer;
    layer.sprite = _InstanceLedSprite();
    // An unknown region falls back to the whole board, which also selects upper case below; the
    // bands use lower case.
    const int region = info.region >= 0 && info.region <= 4 ? info.region : 0;
    CBoardTextAnimation::STextAnimInfo text;
    text.cropRect = GetRegionRect(region, info.mirrored);
    text.text = region == 0 ? Utils::ToUpper(info.text) : Utils::ToLowerCodePoints(info.text);
    text.moveType = info.move >= 0 && info.move <= 4 ? kMoveTypes[info.move] : CBoardAnimation::eMoveStatic;
    text.totalTime = info.totalTime;
    CBoardAnimationMgr* animations = Animations();
    layer.text = animations != nullptr ? animations->CreateTextAnim(text) : nullptr;
    layer.animation = layer.text;
    // Always played unmirrored: mirroring has already picked the opposite band, and flipping the
    // sprite too would reverse the letters.
    if (layer.sprite != nullptr && layer.text != nullptr)
        layer.sprite->Play(layer.text, info.delay, false);
    m_layers.push_back(layer);
}

void CDisplayBoard::_ReleaseLayer(TLayer& layer)
{
    if (layer.sprite != nullptr)
    {
        // The sprite stops before the text animation goes back to the manager, since it is still
        // playing that object.
        layer.sprite->Stop();
        layer.sprite->removeFromParentAndCleanup(true);
        layer.sprite = nullptr;
    }
    if (layer.text != nullptr)
    {
        if (CBoardAnimationMgr* animations = Animations())
            animations->ReleaseTextAnim(layer.text);
        layer.text = nullptr;
    }
    layer.animation = nullptr;
}

void CDisplayBoard::_ClearAnimations()
{
    for (TLayer& layer : m_layers)
        _ReleaseLayer(layer);
    m_layers.clear();
}

void CDisplayBoard::Hide()
{
    _ClearAnimations();
    // Needed here because update fades the background only when it has removed a layer itself, and
    // the list is already empty by then.
    _ShowBG(false);
}

void CDisplayBoard::update(float dt)
{
    _StepFade(dt);
    bool removed = false;
    for (auto it = m_layers.begin(); it != m_layers.end();)
    {
        if (it->sprite != nullptr && it->sprite->IsPlaying())
        {
            ++it;
            continue;
        }
        // A layer has no destructor that frees anything, so erasing it without this call would
        // leave its sprite on the panel and its text animation with no one to return it.
        _ReleaseLayer(*it);
        it = m_layers.erase(it);
        removed = true;
    }
    // Asking for a removal in this very call leaves alone a background that was shown through
    // _ShowBG with no layer on it.
    if (removed && m_layers.empty() && m_bgShown)
        _ShowBG(false);
}

CBoardLedSprite* CDisplayBoard::GetLedSprite(std::size_t index) const
{
    // The index follows the order of showing and shifts down when an earlier layer ends, so
    // neither index nor pointer should be kept across an update.
    return index < m_layers.size() ? m_layers[index].sprite : nullptr;
}

const CBoardAnimation* CDisplayBoard::GetLayerAnimation(std::size_t index) const
{
    return index < m_layers.size() ? m_layers[index].animation : nullptr;
}
