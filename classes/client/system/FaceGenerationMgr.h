// Drawn faces of player cards, composed at run time from parts (eyes, face shape, hair, beard,
// eyebrows, props) of one sprite sheet. A face id such as "1-2-3-0-4" picks one variant of
// each part in that order; every further number adds a prop.
#pragma once

#include <kengine/Geometry.h>

#include <map>
#include <string>
#include <vector>

namespace kengine
{
class Node;
}

class CFacePart
{
public:
    enum TFacePart
    {
        eEyes = 0,
        eFace = 1,
        eHair = 2,
        eBeard = 3,
        eEyebrows = 4,
        eProp = 5,
        eUnknown = 6,
    };

    CFacePart() = default;
    virtual ~CFacePart() = default;

    bool Init(int variant, TFacePart type, float x, float y, const std::string& frameName);
    void End() { m_bInitialised = false; }

    // "ojos", "cara", "pelo", "barba", "cejas", "prop"; anything else is eUnknown.
    static TFacePart GetTypeFromString(const std::string& word);

    int GetVariant() const { return m_variant; }
    TFacePart GetType() const { return m_type; }
    const kengine::Point& GetPosition() const { return m_position; }
    const std::string& GetFrameName() const { return m_frameName; }

private:
    int m_variant = 0;
    TFacePart m_type = eUnknown;
    kengine::Point m_position;
    std::string m_frameName;
    bool m_bInitialised = false;
};

class CFaceGenerationMgr
{
public:
    static const char* const FACES_SHEET; // "GUI/faces1.plist"

    static CFaceGenerationMgr* GetFaceGenerationMgr() { return ms_pInstance; }

    CFaceGenerationMgr();
    virtual ~CFaceGenerationMgr();
    CFaceGenerationMgr(const CFaceGenerationMgr&) = delete;
    CFaceGenerationMgr& operator=(const CFaceGenerationMgr&) = delete;

    bool Init();
    void End();

    // Loads the faces sheet (held for the whole run) and registers its parts.
    void LoadFaces();
    void ResgisterFaceParts(const std::string& sheetFile);
    const CFacePart* GetPart(int type, int variant) const;
    static std::vector<int> GetPartsFromId(const std::string& id);
    // A node with one sprite per part (autoreleased), or null when a part is missing.
    kengine::Node* ComposeFace(const std::string& id) const;
    // "file:..." ids name a picture: a sprite of the whole id; other ids are composed.
    kengine::Node* GetFace(const std::string& id) const;

    size_t GetNumParts() const;
    // The number of part images of one type (0 eyes ... 5 props); 0 for an unknown type.
    int GetPartTypecount(int type) const;

private:
    std::map<int, std::map<int, CFacePart*>> m_parts; // owned
    bool m_bInitialised = false;

    static CFaceGenerationMgr* ms_pInstance;
};
