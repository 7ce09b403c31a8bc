#include "kengine/TestDriver.h"

#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/IMEDispatcher.h"
#include "kengine/LabelProtocol.h"
#include "kengine/Node.h"
#include "kengine/ScrollView.h"
#include "kengine/Touch.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <typeinfo>

namespace kengine
{
namespace
{
Node* FindFirst(Node* node, const std::function<bool(Node*)>& match)
{
    if (node == nullptr)
        return nullptr;
    if (match(node))
        return node;
    for (Node* child : node->getChildren())
        if (Node* found = FindFirst(child, match))
            return found;
    return nullptr;
}

void FindAll(Node* node, const std::function<bool(Node*)>& match, std::vector<Node*>& out)
{
    if (node == nullptr)
        return;
    if (match(node))
        out.push_back(node);
    for (Node* child : node->getChildren())
        FindAll(child, match, out);
}

EGLView* View()
{
    EGLView* view = Director::getInstance()->getOpenGLView();
    return view != nullptr ? view : EGLView::getInstance();
}

void Send(void (EGLView::*phase)(int, const int[], const float[], const float[]), const Point& world, int id)
{
    Point screen = View()->glToFrame(world);
    float x = screen.x, y = screen.y;
    (View()->*phase)(1, &id, &x, &y);
}
} // namespace

Node* TestDriver::findByName(Node* root, const std::string& name)
{
    return FindFirst(root, [&](Node* n) { return n->getName() == name; });
}

Node* TestDriver::findByPath(Node* root, const std::string& path)
{
    if (path.empty())
        return nullptr;
    Node* node = root;
    std::size_t start = 0;
    while (node != nullptr && start <= path.size())
    {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        if (name.empty())
            return nullptr;
        if (start == 0)
        {
            node = findByName(node, name);
        }
        else
        {
            Node* below = nullptr;
            for (Node* child : node->getChildren())
                if ((below = findByName(child, name)) != nullptr)
                    break;
            node = below;
        }
        start = end + 1;
    }
    return node;
}

Node* TestDriver::findShownByPath(Node* root, const std::string& path)
{
    if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos)
        return nullptr;
    // Every node of each name below every node the names before found, in depth-first order.
    std::vector<Node*> found = {root};
    for (std::size_t start = 0; start <= path.size();)
    {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        std::vector<Node*> next;
        for (Node* node : found)
        {
            if (start == 0)
                FindAll(node, [&](Node* n) { return n->getName() == name; }, next);
            else
                for (Node* child : node->getChildren())
                    FindAll(child, [&](Node* n) { return n->getName() == name; }, next);
        }
        found.swap(next);
        start = end + 1;
    }
    for (Node* node : found)
        if (isShown(node))
            return node;
    return found.empty() ? nullptr : found.front();
}

Node* TestDriver::findByTag(Node* root, int tag)
{
    return FindFirst(root, [&](Node* n) { return n->getTag() == tag; });
}

Node* TestDriver::findByLabelText(Node* root, const std::string& text)
{
    return FindFirst(root,
                     [&](Node* n)
                     {
                         auto* label = dynamic_cast<LabelProtocol*>(n);
                         return label != nullptr && label->getString() != nullptr &&
                                text == label->getString();
                     });
}

std::vector<Node*> TestDriver::findAllByName(Node* root, const std::string& name)
{
    std::vector<Node*> out;
    FindAll(
        root, [&](Node* n) { return n->getName() == name; }, out);
    return out;
}

bool TestDriver::isShown(const Node* node)
{
    if (node == nullptr)
        return false;
    for (const Node* n = node; n != nullptr; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

namespace
{
Size ShownSize(const Node* node)
{
    if (const auto* view = dynamic_cast<const ScrollView*>(node))
        return view->getViewSize();
    return node->getContentSize();
}
} // namespace

Point TestDriver::worldCenter(const Node* node)
{
    const Size size = ShownSize(node);
    return node->convertToWorldSpace(Point(size.width / 2, size.height / 2));
}

Rect TestDriver::worldRect(const Node* node)
{
    const Size size = ShownSize(node);
    return node->nodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

Rect TestDriver::drawnArea(const Node* node)
{
    const VisitRecord* record = Director::getInstance()->findVisitRecord(node);
    if (record == nullptr)
        return Rect();
    const Rect rect = worldRect(node);
    return record->clipped ? rect.intersection(record->clip) : rect;
}

std::vector<Node*> TestDriver::lastTouchTakers()
{
    std::vector<Node*> takers;
    for (TouchDelegate* delegate : TouchDispatcher::getInstance()->getLastBeganClaimers())
    {
        Node* target = delegate != nullptr ? delegate->getTouchTarget() : nullptr;
        takers.push_back(target != nullptr ? target : dynamic_cast<Node*>(delegate));
    }
    return takers;
}

namespace
{
bool TakesTouches(const Node* node)
{
    const auto* delegate = dynamic_cast<const TouchDelegate*>(node);
    return delegate != nullptr && TouchDispatcher::getInstance()->isRegistered(delegate);
}

bool IsInside(const Node* inner, const Node* outer)
{
    for (const Node* n = inner; n != nullptr; n = n->getParent())
        if (n == outer)
            return true;
    return false;
}

std::string ClassName(const Node* node)
{
    const char* mangled = typeid(*node).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : mangled;
    std::free(readable);
    return name;
}
} // namespace

bool TestDriver::touchReaches(const Node* taker, const Node* node)
{
    if (taker == nullptr || node == nullptr)
        return false;
    if (IsInside(taker, node))
        return true;
    const Node* handler = node->getParent();
    while (handler != nullptr && !TakesTouches(handler))
        handler = handler->getParent();
    return handler == taker && !TakesTouches(node);
}

std::string TestDriver::pathOf(const Node* node)
{
    if (node == nullptr)
        return std::string();
    std::vector<const std::string*> names;
    for (const Node* n = node; n != nullptr; n = n->getParent())
        if (!n->getName().empty())
            names.push_back(&n->getName());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        path += (path.empty() ? "" : "/") + **it;
    if (node->getName().empty())
        path += (path.empty() ? "<" : "/<") + ClassName(node) + ">";
    return path;
}

std::vector<std::pair<std::string, Node*>> TestDriver::shownNodes(Node* root)
{
    std::vector<std::pair<std::string, Node*>> out;
    std::function<void(Node*, const std::string&)> walk = [&](Node* node, const std::string& above)
    {
        if (!node->isVisible())
            return;
        std::string path = above;
        if (!node->getName().empty())
        {
            path += (path.empty() ? "" : "/") + node->getName();
            out.emplace_back(path, node);
        }
        for (Node* child : node->getChildren())
            walk(child, path);
    };
    if (root != nullptr && isShown(root))
        walk(root, std::string());
    return out;
}

bool TestDriver::tap(const Node* node, int touchId)
{
    if (node == nullptr)
        return false;
    return tapAt(worldCenter(node), touchId);
}

bool TestDriver::tapAt(const Point& world, int touchId)
{
    bool claimed = touchDown(world, touchId);
    touchUp(world, touchId);
    return claimed;
}

bool TestDriver::touchDown(const Point& world, int touchId)
{
    Send(&EGLView::handleTouchesBegin, world, touchId);
    return TouchDispatcher::getInstance()->getLastBeganClaimCount() > 0;
}

void TestDriver::touchMove(const Point& world, int touchId)
{
    Send(&EGLView::handleTouchesMove, world, touchId);
}

void TestDriver::touchUp(const Point& world, int touchId)
{
    Send(&EGLView::handleTouchesEnd, world, touchId);
}

void TestDriver::touchCancel(const Point& world, int touchId)
{
    Send(&EGLView::handleTouchesCancel, world, touchId);
}

void TestDriver::drag(const Point& from, const Point& to, int moves, int touchId)
{
    touchDown(from, touchId);
    for (int i = 1; i <= moves; ++i)
    {
        step(1);
        touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)), touchId);
    }
    touchUp(to, touchId);
}

bool TestDriver::typeText(const std::string& text)
{
    return IMEDispatcher::sharedDispatcher()->dispatchInsertText(text);
}

void TestDriver::pressBack()
{
    KeypadDispatcher::getInstance()->dispatchBackClicked();
}

void TestDriver::step(int frames, float dt)
{
    for (int i = 0; i < frames; ++i)
        Director::getInstance()->mainLoop(dt);
}
} // namespace kengine
