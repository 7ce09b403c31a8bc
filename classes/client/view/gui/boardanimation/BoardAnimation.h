// The engine of the city's dot-matrix board: the board font and the named animations read from
// two scrambled design files, animations made of frames of dots with their timing and movement,
// and text animations built from the font. The manager belongs to the view director.
#pragma once

#include "kengine/Geometry.h"

#include <list>
#include <map>
#include <string>
#include <vector>

struct cJSON;

// Rows of dots, the first row the bottom of the picture; a frame is as wide as its first row.
using TBoardFrame = std::vector<std::vector<bool>>;

class CBoardAnimation
{
public:
    enum EMoveType
    {
        eMoveStatic = 0,
        eMoveFromLeft = 1,
        eMoveFromRight = 2,
        eMoveFromBelow = 3,
        eMoveFree = 5,
    };

    virtual ~CBoardAnimation() = default;

    // The stored form: "ID", "frameTime", "totalTime", "loopFrame", "moveTime", "moveInitX/Y",
    // "moveDesplX/Y" and "frames" (dot encodings); absent or ill-typed keys take their defaults.
    void LoadFromJSON(const cJSON* json);
    // A width of 0 takes the first frame's width, a height of 0 its number of rows.
    void SetCropRect(const kengine::Rect& rect);

    float m_frameTime = 0;
    float m_totalTime = 0;
    int m_loopFrame = 0;
    std::string m_ID;
    int m_moveType = eMoveStatic;
    std::vector<TBoardFrame> m_frames;
    std::vector<std::string> m_sourceFrames;
    kengine::Rect m_cropRect;
    kengine::Point m_moveStart;
    kengine::Point m_moveDespl;
    float m_moveTime = 0;
};

class CBoardTextAnimation : public CBoardAnimation
{
public:
    struct STextAnimInfo
    {
        std::string text;
        int moveType = eMoveStatic;
        float totalTime = 0;
        kengine::Rect cropRect;
    };

    // One frame: the font's glyphs of the text side by side (see the manager's font).
    void SetText(const std::string& text);
    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
};

class CBoardAnimationMgr
{
public:
    static constexpr const char* kFontFile = "common/content/design/ledFont.json";
    static constexpr const char* kAnimationsFile = "common/content/design/ledAnimations.json";

    // The view director's manager, or null.
    static CBoardAnimationMgr* GetInstance() { return ms_pInstance; }

    CBoardAnimationMgr() = default;
    ~CBoardAnimationMgr();
    CBoardAnimationMgr(const CBoardAnimationMgr&) = delete;
    CBoardAnimationMgr& operator=(const CBoardAnimationMgr&) = delete;

    bool Init();
    void End();
    bool IsInitialised() const { return m_initialised; }

    // Whether the file could be read and parsed.
    bool LoadAnimations();
    bool LoadFonts();
    // The same from a scrambled (or plain) text.
    bool LoadAnimationsFromText(const std::string& text);
    bool LoadFontsFromText(const std::string& text);

    // Rows split at ","; each character c gives six dots, bits 5 to 0 of c - "0", the highest
    // first (a character outside "0" to "o" gives six dark dots).
    static void InitFrame(TBoardFrame& frame, const std::string& text);

    const CBoardAnimation* GetAnimation(const char* name) const;
    // The glyph of a character code; null when the font lacks it.
    const TBoardFrame* GetGlyph(int code) const;
    CBoardTextAnimation* CreateTextAnim(const CBoardTextAnimation::STextAnimInfo& info);
    void ReleaseTextAnim(const CBoardTextAnimation* animation);
    std::size_t GetNumTextAnims() const { return m_textAnims.size(); }
    std::size_t GetNumAnimations() const { return m_animations.size(); }

private:
    static CBoardAnimationMgr* ms_pInstance;

    bool m_initialised = false;
    std::map<int, TBoardFrame> m_font;
    std::map<std::string, CBoardAnimation*> m_animations;
    std::list<CBoardTextAnimation*> m_textAnims;
};
