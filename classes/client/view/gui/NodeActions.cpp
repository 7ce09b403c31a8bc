/*
 * Implements two timed actions that turn a progress value t into a node's new state. The bend
 * recomputes each grid vertex from its original position, and the resize interpolates from a size
 * read when the action starts. Neither builds on the previous frame's output, so skipped or
 * repeated steps do not accumulate error. Both are made by static create functions that return
 * autoreleased objects, and clone goes through the same functions with the stored settings.
 */
#include "view/gui/NodeActions.h"

#include "kengine/Node.h"

#include <cmath>

namespace
{
// Turns the angles given in degrees into the radians that std::cos and std::sin take: 90 becomes
// about 1.571.
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
// Columns within this distance of the bend line stay flat.
constexpr float kFlatColumns = 2.0f;
} // namespace

// A failed action is released here because it never reaches the autorelease pool; a caller who
// wants to keep a successful one must retain it.
CBendAction* CBendAction::create(const TInitInfo& info)
{
    auto* action = new CBendAction();
    if (!action->Init(info))
    {
        action->release();
        return nullptr;
    }
    return kengine::createAutoreleased(action);
}

bool CBendAction::Init(const TInitInfo& info)
{
    // Clears the flag first, so the action does not count as initialised while its settings are
    // being replaced.
    End();
    m_maxAngle = info.maxAngle;
    m_direction = info.direction;
    m_initialised = kengine::Grid3DAction::initWithDuration(info.duration, kengine::GridSize(info.columns, info.rows));
    return m_initialised;
}

// The line starts at the far edge and reaches the pivot at t = 1. With 10 columns, direction 1, a
// maximum of 90 degrees and t = 0.5, the line is at 5; column 8 lies e = 3 beyond it and turns by
// 90 * 0.5 * 3 / 10 = 13.5 degrees. At t = 1 column 10 has e = 10 and turns the full 90.
void CBendAction::update(float t)
{
    const kengine::GridSize& grid = getGridSize();
    // Also keeps the division by the column count below from meeting zero.
    if (getGrid3D() == nullptr || grid.x <= 0)
        return;
    const float columns = static_cast<float>(grid.x);
    // The sign does two jobs: it makes e positive on the side away from the pivot, and it reverses
    // the turn for the other direction. There, with 10 columns and t = 0.5, column 2 gets e = (2 -
    // 5) * -1 = 3 and a negative angle.
    const float sign = m_direction == 1 ? 1.0f : -1.0f;
    const float line = m_direction == 1 ? columns * (1.0f - t) : columns * t;
    const int pivotColumn = m_direction == 1 ? 0 : grid.x;
    // Both bounds are inclusive: a grid of n cells has n + 1 lines of vertices.
    for (int i = 0; i <= grid.x; ++i)
    {
        const float e = (static_cast<float>(i) - line) * sign;
        for (int j = 0; j <= grid.y; ++j)
        {
            const kengine::GridSize position(i, j);
            kengine::Vertex3F vertex = originalVertex(position);
            // The largest e is the column count, reached at the far edge when t = 1, so a grid of
            // one column stays flat throughout.
            if (e >= kFlatColumns)
            {
                // The pivot is taken from the same row, so each row turns about its own edge
                // point; z is left alone.
                const kengine::Vertex3F pivot = originalVertex(kengine::GridSize(pivotColumn, j));
                const float angle = sign * m_maxAngle * t * (e / columns) * kDegreesToRadians;
                // Both offsets are taken before x is written, because the new y needs the old x as
                // well.
                const float dx = vertex.x - pivot.x;
                const float dy = vertex.y - pivot.y;
                vertex.x = pivot.x + dx * std::cos(angle) - dy * std::sin(angle);
                vertex.y = pivot.y + dx * std::sin(angle) + dy * std::cos(angle);
            }
            // Flat vertices are written too, which restores any that an earlier step had bent if t
            // runs backwards.
            setVertex(position, vertex);
        }
    }
}

// Copies the settings, not the progress of a running bend. It goes through create, so it can
// return null.
kengine::Action* CBendAction::clone() const
{
    TInitInfo info;
    info.duration = getDuration();
    info.columns = getGridSize().x;
    info.rows = getGridSize().y;
    info.maxAngle = m_maxAngle;
    info.direction = m_direction;
    return create(info);
}

CResizeTo* CResizeTo::create(float duration, const kengine::Size& size)
{
    auto* action = new CResizeTo();
    action->initWithDuration(duration, size);
    return kengine::createAutoreleased(action);
}

// Stores the target alone; the starting size is not known until the action is given a node.
bool CResizeTo::initWithDuration(float duration, const kengine::Size& size)
{
    m_targetSize = size;
    return kengine::ActionInterval::initWithDuration(duration);
}

// The start size is read here and not at creation, so the animation begins from whatever size the
// node has by then. Going from 100 x 50 to 200 x 20 gives a delta of 100 and -30, and a later
// change to the node's size does not alter it.
void CResizeTo::startWithTarget(kengine::Node* target)
{
    kengine::ActionInterval::startWithTarget(target);
    if (target == nullptr)
        return;
    m_startSize = target->getContentSize();
    m_delta = kengine::Size(m_targetSize.width - m_startSize.width, m_targetSize.height - m_startSize.height);
}

void CResizeTo::update(float t)
{
    // Gives start plus t times delta: with a start of 100 x 50 and a delta of 100 and -30, t = 0.5
    // sets 150 x 35, and t = 1 lands on the target size.
    if (m_target != nullptr)
        m_target->setContentSize(
            kengine::Size(m_startSize.width + t * m_delta.width, m_startSize.height + t * m_delta.height));
}

// The start size and delta are left out on purpose of reuse: the copy measures its own node when
// it starts, so it can run on a different one.
kengine::Action* CResizeTo::clone() const
{
    return create(getDuration(), m_targetSize);
}
