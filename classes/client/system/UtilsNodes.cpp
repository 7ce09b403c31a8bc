// The Utils helpers that walk engine node trees.
#include "system/Utils.h"

#include "kengine/ControlButton.h"
#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/IntervalActions.h"
#include "kengine/Label.h"
#include "kengine/Layer.h"
#include "kengine/Log.h"
#include "kengine/Menu.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/RenderTexture.h"
#include "kengine/Sprite.h"

using namespace kengine;

namespace
{
// Calls fn on every sprite below node: other children are walked, sprites are not searched inside.
template <class Fn> void ForEachSpriteBelow(Node* node, const Fn& fn)
{
    // The loop visits children in order and goes down depth first; the node passed in is never
    // handed to fn, even when it is a sprite.
    for (Node* child : node->getChildren())
    {
        if (child == nullptr)
            break;
        if (Sprite* sprite = dynamic_cast<Sprite*>(child))
            fn(sprite);
        else
            ForEachSpriteBelow(child, fn);
    }
}

// Only a duration of exactly 0 changes the sprite before the call returns; otherwise an action is
// started and the colour arrives over later frames.
void SetSpriteColor(Sprite* sprite, const RgbColor& colour, float duration)
{
    if (duration == 0.0f)
        sprite->setColor(colour);
    else
        sprite->runAction(TintTo::create(duration, colour.r, colour.g, colour.b));
}

void SetSpriteOpacity(Sprite* sprite, int opacity, float duration)
{
    // The clamp must come before the cast, which would wrap: 300 would turn into 44 and -1 into
    // 255 instead of 255 and 0.
    GLubyte value = static_cast<GLubyte>(Utils::Clamp(opacity, 0, 255));
    if (duration == 0.0f)
        sprite->setOpacity(value);
    else
        sprite->runAction(FadeTo::create(duration, value));
}
} // namespace

void Utils::moveNode(Node* node, Node* newParent, int z, bool cleanup)
{
    // When the parent is unchanged, z is ignored as well, so this cannot be used to reorder a node
    // within its parent.
    if (node->getParent() == newParent)
        return;
    // Removal drops the old parent's reference, which may be the last one; the extra reference
    // keeps the node from being destroyed before it is added again.
    node->retain();
    node->removeFromParentAndCleanup(cleanup);
    // A null parent means the node is only detached; after the release below it lives on only if
    // someone else holds a reference.
    if (newParent != nullptr)
        newParent->addChild(node, z);
    node->release();
}

Sprite* Utils::ConvertLayerToSprite(Node* node)
{
    Size win = Director::getInstance()->getWinSize();
    // The picture's size comes from the window and not from the node's content, with fractions cut
    // off: a window 801 wide at scale 0.5 gives 400.
    RenderTexture* target = RenderTexture::create(static_cast<int>(win.width * node->getScaleX()),
                                                  static_cast<int>(win.height * node->getScaleY()));
    EGLView* view = EGLView::getInstance();
    // This state covers the drawing between begin and end. The pop below must stay paired with it
    // so that the previous scissor state returns.
    view->pushScissorState(ScissorState{false, Rect()});
    target->begin();
    node->visit();
    target->end();
    view->popScissorState();

    Sprite* sprite = Sprite::createWithTexture(target->getTexture());
    // A texture rendered this way holds its rows bottom up, so without the flip the picture would
    // stand on its head.
    sprite->setFlipY(true);
    // With the anchor in the lower-left corner, the position copied from the node places that
    // corner and not the picture's centre.
    sprite->setAnchorPoint(Point(0.0f, 0.0f));
    sprite->setPosition(node->getPosition());
    return sprite;
}

void Utils::UnscheduleAllHierarchySelectors(Node* node)
{
    // Null is accepted here, while the other tree helpers expect a real node.
    if (node == nullptr)
        return;
    node->unscheduleAllSelectors();
    for (Node* child : node->getChildren())
    {
        if (child == nullptr)
            break;
        UnscheduleAllHierarchySelectors(child);
    }
}

Node* Utils::GetChildTagInAllChildrens(Node* node, int tag)
{
    // The message does not stop the search: with -1, the first child whose tag is -1 is still
    // returned.
    if (tag == -1)
        kengine::Log("Invalid tag");
    for (Node* child : node->getChildren())
    {
        if (child == nullptr)
            break;
        // The tag is compared before the type checks, so a label or a menu can itself be the
        // result although its inside is treated differently. The starting node is not compared.
        if (child->getTag() == tag)
            return child;
        if (dynamic_cast<LabelBMFont*>(child) != nullptr)
            continue;
        if (dynamic_cast<Menu*>(child) != nullptr)
        {
            for (Node* item : child->getChildren())
            {
                if (item == nullptr)
                    break;
                if (item->getTag() == tag)
                    return item;
            }
            // The menu's items have been compared already; going on to the next sibling keeps
            // nodes nested inside the items out of the search.
            continue;
        }
        if (Node* found = GetChildTagInAllChildrens(child, tag))
            return found;
    }
    return nullptr;
}

Node* Utils::GetChildByTag(Node* node, int tag)
{
    // A hidden starting node is not returned, but its visible children are still searched.
    if (node->getTag() == tag && node->isVisible())
        return node;
    for (Node* child : node->getChildren())
    {
        if (child == nullptr)
            break;
        // A hidden child rules out its whole branch, even descendants whose own flag is visible.
        if (!child->isVisible())
            continue;
        if (Node* found = GetChildByTag(child, tag))
            return found;
    }
    return nullptr;
}

void Utils::ApplyNodeColor(Node* node, const RgbColor& colour, float duration)
{
    ForEachSpriteBelow(node, [&](Sprite* sprite) { SetSpriteColor(sprite, colour, duration); });
}

void Utils::ApplyNodeOpacity(Node* node, int opacity, float duration)
{
    ForEachSpriteBelow(node, [&](Sprite* sprite) { SetSpriteOpacity(sprite, opacity, duration); });
}

void Utils::ApplyNodeColorAndOpacity(Node* node, const RgbColor& colour, int opacity, float duration)
{
    // One walk sets both; with a duration, each sprite gets two separate actions that run side by
    // side.
    ForEachSpriteBelow(node,
                       [&](Sprite* sprite)
                       {
                           SetSpriteColor(sprite, colour, duration);
                           SetSpriteOpacity(sprite, opacity, duration);
                       });
}

void Utils::RecursiveFade(Node* node, float duration, bool fadeIn)
{
    for (Node* child : node->getChildren())
    {
        if (child == nullptr)
            break;
        // The cast is only a test, and the fade runs on the child itself. Grandchildren get no
        // action of their own.
        if (dynamic_cast<RGBAProtocol*>(child) == nullptr)
            continue;
        if (fadeIn)
            child->runAction(FadeIn::create(duration));
        else
            child->runAction(FadeOut::create(duration));
    }
}

void Utils::ChangeTouchPriority(Node* node, int priority, int childPriority)
{
    // Nodes that are not layers keep their settings but are still walked through, so layers
    // further down are reached.
    if (Layer* layer = dynamic_cast<Layer*>(node))
    {
        layer->setTouchPriority(priority);
        // A control also gets its default priority changed; this test is made only for nodes that
        // passed the layer test.
        if (Control* control = dynamic_cast<Control*>(node))
            control->setDefaultTouchPriority(priority);
    }
    for (Node* child : node->getChildren())
    {
        if (child == nullptr)
            break;
        // Passing childPriority twice gives it to every deeper level too; priority applies to the
        // top node alone.
        ChangeTouchPriority(child, childPriority, childPriority);
    }
}

void Utils::ChangeTouchPriority(Node* node, int priority)
{
    ChangeTouchPriority(node, priority + 1, priority);
}

void Utils::EnableAllSubmenus(bool enabled, Node* node)
{
    for (Node* child : node->getChildren())
    {
        if (child == nullptr)
            break;
        // Only menus below the node are recognised. If the node is itself a menu, its items are
        // just walked in search of nested menus.
        if (dynamic_cast<Menu*>(child) != nullptr)
        {
            for (Node* item : child->getChildren())
            {
                // The cast yields null for a null entry as well as for other node types, so both
                // are skipped without ending the loop.
                if (MenuItem* menuItem = dynamic_cast<MenuItem*>(item))
                    menuItem->setEnabled(enabled);
            }
            continue;
        }
        EnableAllSubmenus(enabled, child);
    }
}

void Utils::SetTitleToButton(ControlButton* button, const char* title)
{
    // Building a std::string from a null pointer is undefined, so null becomes an empty title.
    const std::string text = title != nullptr ? title : "";
    // All four states get the same text, so the title stays the same when the button is pressed or
    // disabled; the layout is requested once, after the last.
    for (ControlState state :
         {kControlStateNormal, kControlStateDisabled, kControlStateHighlighted, kControlStateSelected})
        button->setTitleForState(text, state);
    button->needsLayout();
}

MenuItem* Utils::CreateDebugButton(const char* text, float width, float height, Object* target,
                                   SEL_MenuHandler selector)
{
    LayerColor* normal = LayerColor::create(Color4B(10, 200, 10, 255), width, height);
    LayerColor* selected = LayerColor::create(Color4B(200, 10, 10, 255), width, height);
    MenuItemSprite* item = MenuItemSprite::create(normal, selected, target, selector);
    LabelTTF* label = LabelTTF::create(text != nullptr ? text : "", "Helvetica", 15.0f);
    // The label is centred on the coloured area: a button of 100 by 40 puts it at (50, 20).
    label->setPosition(Point(width * 0.5f, height * 0.5f));
    item->addChild(label);
    return item;
}

Point Utils::ApplyNodeTransformation(const Point& point, const AffineTransform& transform, bool flipY)
{
    // The input's y is negated, not the result's. For a = 0, b = 1, c = -1, d = 0 the point (2, 3)
    // becomes (-3, 2), and with flipY (3, 2).
    float s = flipY ? -1.0f : 1.0f;
    return Point(transform.a * point.x + transform.c * point.y * s,
                 transform.b * point.x + transform.d * point.y * s);
}
