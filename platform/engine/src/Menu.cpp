#include "kengine/Menu.h"

#include "kengine/Director.h"

#include <cstdarg>

namespace kengine
{
namespace
{
bool VisibleUpToRoot(const Node* node)
{
    for (const Node* n = node; n != nullptr; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}
} // namespace

MenuItem::MenuItem()
{
    m_anchorPoint = Point(0.5f, 0.5f);
}

MenuItem::~MenuItem() = default;

MenuItem* MenuItem::create(Object* target, SEL_MenuHandler selector)
{
    MenuItem* item = new MenuItem();
    item->setTarget(target, selector);
    return createAutoreleased(item);
}

MenuItem* MenuItem::create(const std::function<void(Object*)>& callback)
{
    MenuItem* item = new MenuItem();
    item->m_callback = callback;
    return createAutoreleased(item);
}

void MenuItem::setTarget(Object* target, SEL_MenuHandler selector)
{
    // Not held: the target is usually the layer that owns the menu.
    m_target = target;
    m_selector = selector;
}

void MenuItem::activate()
{
    if (!m_enabled)
        return;
    retain();
    if (m_target != nullptr && m_selector != nullptr)
        (m_target->*m_selector)(this);
    else if (m_callback)
        m_callback(this);
    release();
}

Rect MenuItem::rect() const
{
    return Rect(m_position.x - m_contentSize.width * m_anchorPoint.x,
                m_position.y - m_contentSize.height * m_anchorPoint.y, m_contentSize.width,
                m_contentSize.height);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Object* target,
                                       SEL_MenuHandler selector)
{
    MenuItemSprite* item = new MenuItemSprite();
    item->setTarget(target, selector);
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    return createAutoreleased(item);
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image)
{
    if (slot == image)
        return;
    if (slot != nullptr)
        removeChild(slot, true);
    slot = image;
    if (image != nullptr)
    {
        addChild(image);
        image->setAnchorPoint(Point(0, 0));
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(m_normal, image);
    if (image != nullptr)
        setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(m_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(m_disabled, image);
}

void MenuItemSprite::updateImages()
{
    Node* shown = m_normal;
    if (!m_enabled && m_disabled != nullptr)
        shown = m_disabled;
    else if (m_enabled && m_selected && m_selectedImage != nullptr)
        shown = m_selectedImage;
    for (Node* image : {m_normal, m_selectedImage, m_disabled})
        if (image != nullptr)
            image->setVisible(image == shown);
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::setOpacity(GLubyte opacity)
{
    MenuItem::setOpacity(opacity);
    for (Node* image : {m_normal, m_selectedImage, m_disabled})
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(image))
            rgba->setOpacity(opacity);
}

void MenuItemSprite::setColor(const Color3B& color)
{
    MenuItem::setColor(color);
    for (Node* image : {m_normal, m_selectedImage, m_disabled})
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(image))
            rgba->setColor(color);
}

MenuItemLabel* MenuItemLabel::create(Node* label, Object* target, SEL_MenuHandler selector)
{
    MenuItemLabel* item = new MenuItemLabel();
    item->setTarget(target, selector);
    if (label != nullptr)
    {
        item->m_label = label;
        item->addChild(label);
        label->setAnchorPoint(Point(0, 0));
        label->setPosition(0, 0);
        item->setContentSize(label->getContentSize());
    }
    return createAutoreleased(item);
}

Menu* Menu::create(MenuItem* first, ...)
{
    std::vector<MenuItem*> items;
    va_list args;
    va_start(args, first);
    for (MenuItem* item = first; item != nullptr; item = va_arg(args, MenuItem*))
        items.push_back(item);
    va_end(args);
    return createWithArray(items);
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    Menu* menu = new Menu();
    if (!menu->initWithArray(items))
    {
        delete menu;
        return nullptr;
    }
    return createAutoreleased(menu);
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    Layer::init();
    m_touchEnabled = true;
    m_touchPriority = kMenuHandlerPriority;
    Size win = Director::getInstance()->getWinSize();
    setPosition(win.width / 2, win.height / 2);
    int z = 0;
    for (MenuItem* item : items)
        addChild(item, z++);
    m_cascadeOpacity = true;
    return true;
}

void Menu::registerWithTouchDispatcher()
{
    TouchDispatcher::getInstance()->addTargetedDelegate(this, kMenuHandlerPriority, true);
}

MenuItem* Menu::itemForTouch(const Touch* touch) const
{
    Point location = touch->getLocation();
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
    {
        MenuItem* item = dynamic_cast<MenuItem*>(*it);
        if (item == nullptr || !item->isVisible() || !item->isEnabled())
            continue;
        Point local = item->convertToNodeSpace(location);
        Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::ccTouchBegan(Touch* touch, Event*)
{
    if (m_tracking || !m_enabled || !VisibleUpToRoot(this))
        return false;
    m_selectedItem = itemForTouch(touch);
    if (m_selectedItem == nullptr)
        return false;
    m_selectedItem->selected();
    m_tracking = true;
    return true;
}

void Menu::ccTouchMoved(Touch* touch, Event*)
{
    if (!m_tracking)
        return;
    MenuItem* current = itemForTouch(touch);
    if (current == m_selectedItem)
        return;
    if (m_selectedItem != nullptr && m_selectedItem->getParent() == this)
        m_selectedItem->unselected();
    m_selectedItem = current;
    if (m_selectedItem != nullptr)
        m_selectedItem->selected();
}

void Menu::ccTouchEnded(Touch*, Event*)
{
    if (!m_tracking)
        return;
    m_tracking = false;
    MenuItem* item = m_selectedItem;
    m_selectedItem = nullptr;
    if (item != nullptr && item->getParent() == this)
    {
        item->unselected();
        item->activate();
    }
}

void Menu::ccTouchCancelled(Touch*, Event*)
{
    if (!m_tracking)
        return;
    m_tracking = false;
    if (m_selectedItem != nullptr && m_selectedItem->getParent() == this)
        m_selectedItem->unselected();
    m_selectedItem = nullptr;
}

void Menu::removeChild(Node* child, bool cleanup)
{
    if (child == m_selectedItem)
        m_selectedItem = nullptr;
    LayerRGBA::removeChild(child, cleanup);
}

void Menu::onExit()
{
    if (m_tracking)
        ccTouchCancelled(nullptr, nullptr);
    LayerRGBA::onExit();
}
} // namespace kengine
