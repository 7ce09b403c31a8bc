// A wrapper (a card pack) the player tears open with the finger: a drag that starts near the
// left or right edge cuts the wrapper's image along a jagged random line that follows the finger,
// the upper piece bends away as the tear goes on, a tearing sound plays while the finger
// advances, and the node reports once when the tear is complete. The owning screen feeds it the
// touches (TearBegin, TearMove, TearRelease).
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"

#include "kengine/FilledPolygon.h"
#include "kengine/Sprite.h"

#include <vector>

class CActionController;

extern const float TEAR_BEGIN_MARGIN;
extern const float TEAR_STEP_DESPL;
extern const float TEAR_MIN_STEP_DESPL;
extern const float TEAR_MAX_STEP_HEIGHT;
extern const float TEAR_HEIGHT_MARGIN;
extern const float TEAR_FRACTAL_MAX;
extern const float TEAR_FRACTAL_RATIO;
extern const float TEAR_MAX_BEND_ANGLE;

class CTearableNode : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "tearableNode";
    static constexpr const char* kCCBFile = "";

    enum EState
    {
        eStateIdle = 0,
        eStateTearing = 1,
        eStateTorn = 2,
    };

    ~CTearableNode() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void update(float dt) override;

    // p in the node's space; whether a tear began (only near the left or right edge).
    virtual bool TearBegin(const kengine::Point& point);
    // The finger's movement since the last call.
    virtual void TearMove(const kengine::Point& delta);
    // Letting go completes the tear.
    virtual void TearRelease(float);

    int GetState() const { return m_state; }
    // 0 from the left edge, 1 from the right, -1 before a tear.
    int GetSide() const { return m_side; }
    // The lowest and highest heights the tear line reached.
    float GetLowestTearHeight() const { return m_lowestTearHeight; }
    float GetHighestTearHeight() const { return m_highestTearHeight; }
    const std::vector<kengine::Point>& GetUpperOutline() const { return m_upperOutline; }
    const std::vector<kengine::Point>& GetLowerOutline() const { return m_lowerOutline; }
    kengine::FilledPolygon* GetUpperPiece() const { return m_upperPiece; }
    kengine::FilledPolygon* GetLowerPiece() const { return m_lowerPiece; }
    kengine::Node* GetContentNode() const { return m_contentNode; }
    const kengine::Point& GetLastPoint() const { return m_lastPoint; }
    const kengine::Point& GetFarPoint() const { return m_farPoint; }
    float GetFingerX() const { return m_fingerX; }
    CActionController* GetBendController() const { return m_bendController; }
    // Fired once, with the node, when the tear is complete.
    TVexaEvent<CTearableNode>& GetTornEvent() { return m_tornEvent; }

private:
    CActionController* _InstanceBendController();
    void _DoTearStep();
    void _GenerateTearPoints(const kengine::Point& a, const kengine::Point& b, float amplitude,
                             std::vector<kengine::Point>& out) const;
    void _FinishTear();
    float _ClampHeight(float y) const;
    void _StopSound();

    int m_state = eStateIdle;
    kengine::Node* m_contentNode = nullptr;
    kengine::Sprite* m_wrapperSprite = nullptr;
    int m_side = -1;
    float m_left = 0;
    float m_bottom = 0;
    float m_lowestTearHeight = 0;
    float m_highestTearHeight = 0;
    float m_right = 0;
    float m_top = 0;
    kengine::Point m_startPoint;
    kengine::Point m_farPoint;
    kengine::Point m_lastPoint;
    float m_fingerX = 0;
    float m_fingerY = 0;
    std::vector<kengine::Point> m_upperOutline;
    std::vector<kengine::Point> m_lowerOutline;
    kengine::FilledPolygon* m_upperPiece = nullptr;
    kengine::FilledPolygon* m_lowerPiece = nullptr;
    int m_tearSound = -1;
    float m_lastSoundX = 0;
    CActionController* m_bendController = nullptr;
    TVexaEvent<CTearableNode> m_tornEvent;
};
