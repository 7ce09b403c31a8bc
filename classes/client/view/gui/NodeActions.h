// Two actions of the game: CBendAction bends a node's grid like a page turning about one of its
// edges, CResizeTo animates a node's content size.
#pragma once

#include "kengine/Action.h"
#include "kengine/Geometry.h"
#include "kengine/GridActions.h"

class CBendAction : public kengine::Grid3DAction
{
public:
    struct TInitInfo
    {
        float duration = 0.0f;
        int columns = 1;
        int rows = 1;
        // Degrees at the far edge when the bend is complete.
        float maxAngle = 0.0f;
        // 1: the pivot is column 0; any other value: the last column.
        int direction = 1;
    };

    // Autoreleased; null when the grid cannot be made.
    static CBendAction* create(const TInitInfo& info);
    bool Init(const TInitInfo& info);
    void End() { m_initialised = false; }
    // t from 0 to 1: the bend line sweeps across the columns; vertices beyond it turn about the
    // pivot column's vertex of their row.
    void update(float t) override;
    kengine::Action* clone() const override;

    bool IsInitialised() const { return m_initialised; }
    float GetMaxAngle() const { return m_maxAngle; }
    int GetDirection() const { return m_direction; }

private:
    bool m_initialised = false;
    float m_maxAngle = 0.0f;
    int m_direction = 1;
};

class CResizeTo : public kengine::ActionInterval
{
public:
    static CResizeTo* create(float duration, const kengine::Size& size);
    bool initWithDuration(float duration, const kengine::Size& size);
    void startWithTarget(kengine::Node* target) override;
    void update(float t) override;
    kengine::Action* clone() const override;

    const kengine::Size& GetTargetSize() const { return m_targetSize; }

private:
    kengine::Size m_targetSize;
    kengine::Size m_startSize;
    kengine::Size m_delta;
};
