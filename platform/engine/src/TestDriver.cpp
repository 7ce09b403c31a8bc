/*
 * Drives the running engine for tests: it finds nodes, tells where they are and whether they show,
 * and feeds in touches, text, back presses and frames. Touches are given in world points,
 * converted to frame coordinates and sent through the view, after which the touch dispatcher can
 * be asked who claimed the last one that began. Found nodes are borrowed pointers into the live
 * tree, so they should be looked up again after anything that may change it. Of the input calls,
 * drag() runs frames by itself; after the others, call step() to let time pass.
 */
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
// Depth-first with the parent tested before its children, so the result is the topmost match on
// the earliest branch. A null root gives null.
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
    // Falls back to the shared view while the director has none set.
    return view != nullptr ? view : EGLView::getInstance();
}

// The phase argument selects the view's handler for begin, move, end or cancel. Those handlers
// take arrays; one touch is sent at a time, so the addresses of single values serve as arrays of
// length 1.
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

// Each name is looked for at any depth below the node found for the name before, and the first
// match is final. For "menu/ok" with two nodes named "menu", only the first is searched;
// findShownByPath() considers both.
Node* TestDriver::findByPath(Node* root, const std::string& path)
{
    if (path.empty())
        return nullptr;
    Node* node = root;
    std::size_t start = 0;
    // Using <= lets a trailing slash show up as an empty name: after "a" in "a/", start is 2,
    // equal to the size, and the empty rest gives null. For plain "a", start becomes 2 with a size
    // of 1 and the loop ends.
    while (node != nullptr && start <= path.size())
    {
        // find() gives npos when no slash is left, and min() turns that into the end of the path.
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
            // Later names search the children, not the node itself, so "a/a" needs two nested
            // nodes. The first name may match root.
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

namespace
{
// The child indexes from root down to node (its place in a depth-first walk of root); false when
// node is not in root's tree.
bool PlaceUnder(const Node* root, const Node* node, std::vector<std::size_t>& place)
{
    place.clear();
    // Climbs by parent pointers, so the cost depends on depth and sibling counts, not on the size
    // of the tree. For root itself the place is empty; for the first child of root's third child
    // it is {2, 0}.
    for (; node != root; node = node->getParent())
    {
        const Node* parent = node->getParent();
        if (parent == nullptr)
            return false;
        const std::vector<Node*>& siblings = parent->getChildren();
        const auto at = std::find(siblings.begin(), siblings.end(), node);
        if (at == siblings.end())
            return false; // a parent pointer without the child in the list
        place.push_back(static_cast<std::size_t>(at - siblings.begin()));
    }
    // The indexes were collected from the node upwards, and comparing places needs them from root
    // downwards.
    std::reverse(place.begin(), place.end());
    return true;
}

// Whether the names before the last one stand, in order, on node's ancestors up to root (the
// first of them may be root itself).
bool AncestorsMatch(const Node* root, const Node* node, const std::vector<std::string>& names)
{
    std::size_t left = names.size() - 1;
    // Matches from the last name upwards and skips ancestors that do not fit. With names a, b, c
    // and ancestors a > x > b above the node, b takes left from 2 to 1, x is passed over and a
    // takes it to 0. Taking the nearest match is enough, since it leaves the most ancestors for
    // the remaining names. The test on root runs before the loop condition stops there.
    for (const Node* above = node; left > 0 && above != root;)
    {
        above = above->getParent();
        if (above == nullptr)
            return false;
        if (above->getName() == names[left - 1])
            --left;
    }
    return left == 0;
}
} // namespace

Node* TestDriver::findShownByPath(Node* root, const std::string& path)
{
    // Rejects paths with an empty name, as findByPath() does.
    if (root == nullptr || path.empty() || path.front() == '/' || path.back() == '/' ||
        path.find("//") != std::string::npos)
        return nullptr;
    // Each name below a node of the name before; of the nodes of the last name so placed, the
    // first shown one in depth-first order, else the first one. The nodes of the last name are
    // taken from the name index, so no whole tree is walked.
    std::vector<std::string> names;
    for (std::size_t start = 0; start <= path.size();)
    {
        const std::size_t end = std::min(path.find('/', start), path.size());
        names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    std::vector<Node*> candidates;
    // The lookup is not given root, so nodes outside its tree can be among the candidates;
    // PlaceUnder() sorts those out.
    Node::nodesNamed(names.back(), candidates);
    Node* first = nullptr;
    Node* firstShown = nullptr;
    std::vector<std::size_t> firstPlace, firstShownPlace, place;
    for (Node* node : candidates)
    {
        // A path of one name may name root itself; a longer one ends strictly below it.
        if ((node == root && names.size() > 1) || !PlaceUnder(root, node, place) || !AncestorsMatch(root, node, names))
            continue;
        // Vectors compare element by element, which is depth-first order: {0, 5} comes before {1},
        // and {1} before {1, 0}. This makes the result independent of the order of the candidates.
        if (first == nullptr || place < firstPlace)
        {
            first = node;
            firstPlace = place;
        }
        if (isShown(node) && (firstShown == nullptr || place < firstShownPlace))
        {
            firstShown = node;
            firstShownPlace = place;
        }
    }
    // The result can be a hidden node, so a caller that needs a visible one must still check
    // isShown().
    return firstShown != nullptr ? firstShown : first;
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
                         // The null check must come first, because comparing a std::string with a
                         // null pointer is undefined. The whole text has to match.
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
    // One hidden ancestor is enough to hide the node. Being attached to the running scene or
    // within the screen is not tested.
    for (const Node* n = node; n != nullptr; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

namespace
{
Size ShownSize(const Node* node)
{
    // A scroll view is measured by its view size, so taps aim at the middle of the visible window
    // rather than of the content.
    if (const auto* view = dynamic_cast<const ScrollView*>(node))
        return view->getViewSize();
    return node->getContentSize();
}
} // namespace

Point TestDriver::worldCenter(const Node* node)
{
    // The node must not be null; tap() checks this before calling.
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
    // A node without a visit record gives an empty rectangle.
    if (record == nullptr)
        return Rect();
    const Rect rect = worldRect(node);
    // The clip comes from the record but the rectangle from the node's present transform, so they
    // belong together only while the node has not moved since that visit.
    return record->clipped ? rect.intersection(record->clip) : rect;
}

std::vector<Node*> TestDriver::lastTouchTakers()
{
    std::vector<Node*> takers;
    for (TouchDelegate* delegate : TouchDispatcher::getInstance()->getLastBeganClaimers())
    {
        Node* target = delegate != nullptr ? delegate->getTouchTarget() : nullptr;
        // A delegate that names no target stands for itself if it is a node. Otherwise the entry
        // is null, so callers must expect nulls in the list.
        takers.push_back(target != nullptr ? target : dynamic_cast<Node*>(delegate));
    }
    return takers;
}

namespace
{
bool TakesTouches(const Node* node)
{
    const auto* delegate = dynamic_cast<const TouchDelegate*>(node);
    // Having the delegate type is not enough; the node must also be registered at this moment.
    return delegate != nullptr && TouchDispatcher::getInstance()->isRegistered(delegate);
}

// A node counts as inside itself.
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
    // __cxa_demangle() allocates its result with malloc(), so it is copied first and then freed
    // with free(), which also accepts null after a failure.
    std::free(readable);
    return name;
}
} // namespace

// Tells whether a touch claimed by taker counts as reaching node. It does if taker is node or lies
// below it, or if node takes no touches and taker is its nearest ancestor that does. A plain label
// in a registered button is thus reached through the button.
bool TestDriver::touchReaches(const Node* taker, const Node* node)
{
    if (taker == nullptr || node == nullptr)
        return false;
    if (IsInside(taker, node))
        return true;
    const Node* handler = node->getParent();
    while (handler != nullptr && !TakesTouches(handler))
        handler = handler->getParent();
    // A registered node has to take the touch itself or through a descendant, so an ancestor's
    // claim does not count for it.
    return handler == taker && !TakesTouches(node);
}

// Unnamed ancestors are left out: "main" > unnamed > "ok" gives "main/ok", a form the path
// searches accept because they skip levels. An unnamed node itself ends the path with its class
// name in angle brackets, which is for reading only.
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
        // Stops the whole branch, since nothing below a hidden node can show.
        if (!node->isVisible())
            return;
        std::string path = above;
        // An unnamed node gets no entry, but its children are still visited and carry on with the
        // path from above.
        if (!node->getName().empty())
        {
            path += (path.empty() ? "" : "/") + node->getName();
            out.emplace_back(path, node);
        }
        for (Node* child : node->getChildren())
            walk(child, path);
    };
    // The walk starts at root and cannot see a hidden ancestor above it, so isShown() checks those
    // first.
    if (root != nullptr && isShown(root))
        walk(root, std::string());
    return out;
}

bool TestDriver::tap(const Node* node, int touchId)
{
    if (node == nullptr)
        return false;
    // True means that something claimed the touch, not necessarily this node; lastTouchTakers()
    // with touchReaches() tells which.
    return tapAt(worldCenter(node), touchId);
}

bool TestDriver::tapAt(const Point& world, int touchId)
{
    bool claimed = touchDown(world, touchId);
    // The touch is lifted even when nobody claimed it, so no touch stays down.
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
        // A frame runs before each move, so the engine sees the drag spread over time. Dragging
        // from (0, 0) to (100, 0) in 4 moves visits 25, 50, 75 and 100. With moves at 0 the loop
        // and its division are skipped, leaving a down and an up.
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
