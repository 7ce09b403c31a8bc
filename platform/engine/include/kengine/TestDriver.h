// Drives the engine as a player would: finds nodes, taps them through the GL view, steps frames.
// Used by the tests and the host's scripts.
#pragma once

#include "kengine/Geometry.h"

#include <string>
#include <utility>
#include <vector>

namespace kengine
{
class Node;

class TestDriver
{
public:
    static constexpr float kFrameStep = 1.0f / 60.0f;

    // Depth first, the root included, children in their order. Null when nothing matches.
    static Node* findByName(Node* root, const std::string& name);
    static Node* findByTag(Node* root, int tag);
    // A label (any node with LabelProtocol) whose string equals the text.
    static Node* findByLabelText(Node* root, const std::string& text);
    // Names separated by "/": each one is searched (depth first) below the node the previous one
    // found, so "popup/okBtn" is the first "okBtn" inside the first "popup". Null when a name is
    // missing or the path is empty.
    static Node* findByPath(Node* root, const std::string& path);
    // As findByPath, but of every node the path names (each name searched below every node the
    // names before found) the first one shown: what a finger finds on the screen when a screen
    // below the top one keeps nodes of the same names. When none is shown, the first of them (so
    // a caller can tell hidden from missing).
    static Node* findShownByPath(Node* root, const std::string& path);
    // Every node with the name, in the same order.
    static std::vector<Node*> findAllByName(Node* root, const std::string& name);
    // Whether the node and all its ancestors are visible.
    static bool isShown(const Node* node);

    // The centre of the node's content rectangle (a scroll view's visible area), in world (GL)
    // points.
    static Point worldCenter(const Node* node);
    // The node's content rectangle in world points.
    static Rect worldRect(const Node* node);
    // The part of the node's world rectangle that the last visit drew, inside the clipping it
    // was drawn under; zero when it was not drawn or clipped away. Needs the director's visit
    // recording on (Director::setRecordingVisits) and a frame stepped since.
    static Rect drawnArea(const Node* node);
    // The nodes of the delegates that claimed the last touch that began, in the order they were
    // asked (for a stand-in, the node it takes touches for); null for a claimer that is no node
    // or was removed since.
    static std::vector<Node*> lastTouchTakers();
    // Whether a touch the taker claimed is one on the node, as a finger on the node means it: the
    // taker is the node, lies inside it, or is the nearest node around it that takes touches
    // (a menu for its items, a screen for its plain sprites). A catch-all further out is not.
    static bool touchReaches(const Node* taker, const Node* node);
    // The names of the named nodes from the root down to the node, separated by "/" (what
    // findShownByPath takes); a node without a name ends it as "<its class>".
    static std::string pathOf(const Node* node);
    // Every named node below the root that is shown, depth first, with its path.
    static std::vector<std::pair<std::string, Node*>> shownNodes(Node* root);

    // A touch that begins and ends at the node's centre. Returns whether a delegate claimed it;
    // false for a null node.
    static bool tap(const Node* node, int touchId = 0);
    static bool tapAt(const Point& world, int touchId = 0);
    // The single phases, in world points, converted to screen pixels as the platform sends them.
    static bool touchDown(const Point& world, int touchId = 0);
    static void touchMove(const Point& world, int touchId = 0);
    static void touchUp(const Point& world, int touchId = 0);
    static void touchCancel(const Point& world, int touchId = 0);
    // A drag from one point to another in a number of moves, one frame apart.
    static void drag(const Point& from, const Point& to, int moves, int touchId = 0);

    static void pressBack();
    // Sends the text to the text field that has the keyboard (IMEDispatcher); false when none has.
    static bool typeText(const std::string& text);
    static void step(int frames, float dt = kFrameStep);
};
} // namespace kengine
