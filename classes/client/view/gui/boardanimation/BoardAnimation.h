// The engine of the city's dot-matrix board: the board font and the named animations read from
// two scrambled design files, animations made of frames of dots with their timing and movement,
// and text animations built from the font. The manager belongs to the view director. The
// authoring conversion turns an animation whose frames are PNG images into the stored form.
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
    // The authoring form: the same keys, with "frames" naming image files (kept as the source
    // frames; no frame of dots is read).
    void LoadFromSRCJSON(const cJSON* json);
    // The stored form of an animation read from its authoring form, a new object the caller
    // deletes: "ID", "frameTime" and "totalTime" always, "loopFrame", "moveTime", "moveInitX/Y"
    // and "moveDesplX/Y" only when not 0, and "frames" the dot encodings of the source frames'
    // images ("..\\" + name beside the design files, CBoardAnimationMgr::SourceImagePath). Null,
    // with the frame and the reason logged, when an image cannot be coded.
    cJSON* SaveToJSON() const;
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

private:
    // Every key but "frames".
    void _LoadKeys(const cJSON* json);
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
    // The folder of both files, where the authoring images' names start from.
    static constexpr const char* kDesignFolder = "common/content/design/";
    // An authoring image is refused when a side has more pixels.
    static constexpr int kMaxImageSide = 1024;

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

    // The dot encoding of a PNG image file (under the resource root, or an absolute path): its
    // rows from the bottom one up, a pixel lit when any of its red, green and blue, drawn over
    // transparent black, is below 127; six pixels a character (a row's last one filled up with
    // dark dots); rows joined with ",". Empty, with the file and the reason logged (and given in
    // error), when the file cannot be read or is no PNG image of at most kMaxImageSide pixels a
    // side.
    static std::string GetCodedImage(const std::string& imageFile, std::string* error = nullptr);
    // The same from a PNG file's bytes; false with the reason.
    static bool CodeImage(const std::string& png, std::string& coded, std::string& error);
    // Where an authoring frame's image lies: "..\\" + name from the design folder, either slash
    // a separator ("ledSource/a.png" is "common/content/ledSource/a.png"). Empty for a name that
    // is empty or absolute or leads out of the resource root.
    static std::string SourceImagePath(const std::string& name);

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
