// Menus of items that are tapped: a menu claims a touch that starts on one of its enabled items
// and activates the item when the touch ends on it.
#pragma once

#include "kengine/RGBAProtocol.h"
#include "kengine/Selectors.h"

#include <functional>
#include <vector>

namespace kengine
{
constexpr int kMenuHandlerPriority = -128;

class MenuItem : public NodeRGBA
{
public:
    static MenuItem* create(Object* target, SEL_MenuHandler selector);
    static MenuItem* create(const std::function<void(Object*)>& callback);
    ~MenuItem() override;
    // The handler's target is not held and must outlive the item.

    // Calls the handler with the item, when enabled.
    virtual void activate();
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    virtual bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }
    // The item's rectangle in its parent's space.
    Rect rect() const;
    void setTarget(Object* target, SEL_MenuHandler selector);
    void setCallback(const std::function<void(Object*)>& callback) { m_callback = callback; }

protected:
    MenuItem();
    bool m_enabled = true;
    bool m_selected = false;
    Object* m_target = nullptr;
    SEL_MenuHandler m_selector = nullptr;
    std::function<void(Object*)> m_callback;
};

// Shows a normal, a selected and a disabled image (any nodes; the item takes the normal one's size).
class MenuItemSprite : public MenuItem
{
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Object* target,
                                  SEL_MenuHandler selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Object* target, SEL_MenuHandler selector)
    {
        return create(normal, selected, nullptr, target, selector);
    }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setOpacity(GLubyte opacity) override;
    void setColor(const Color3B& color) override;

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImages();
    Node* m_normal = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

// An item showing a label (any node; a label node keeps its own text).
class MenuItemLabel : public MenuItem
{
public:
    static MenuItemLabel* create(Node* label, Object* target, SEL_MenuHandler selector);
    Node* getLabel() const { return m_label; }

private:
    Node* m_label = nullptr;
};

class Menu : public LayerRGBA
{
public:
    // A null-terminated list of items.
    static Menu* create(MenuItem* first, ...);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // Menus register at the menu priority, whatever their layer priority.
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;
    // The topmost enabled, visible item under the touch.
    MenuItem* itemForTouch(const Touch* touch) const;
    MenuItem* getSelectedItem() const { return m_selectedItem; }

protected:
    bool m_enabled = true;
    bool m_tracking = false;
    MenuItem* m_selectedItem = nullptr;
};
} // namespace kengine
