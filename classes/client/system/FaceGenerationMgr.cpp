/*
 * Builds card faces from the frames of one sprite sheet. Init loads the sheet and parses every
 * matching frame name into a CFacePart, stored by type and variant. ComposeFace then splits an id
 * into numbers, looks up one part for each and stacks their sprites on a node. Init must therefore
 * run before faces are composed, and End frees the parts.
 */
#include "system/FaceGenerationMgr.h"

#include "system/ResourceMgr.h"

#include <kengine/FileUtils.h>
#include <kengine/PropertyList.h>
#include <kengine/Sprite.h>

#include <cstdlib>

namespace
{
// The order must match TFacePart, because GetTypeFromString casts the index to the enum: "pelo" at
// index 2 is eHair.
const char* const kTypeWords[] = {"ojos", "cara", "pelo", "barba", "cejas", "prop"};
const size_t kParsedChars = 20;
// Only the first five numbers of an id are the fixed parts; the rest are props.
const int kFixedParts = 5;

bool IsPartName(const std::string& name)
{
    for (const char* word : kTypeWords)
        if (name.find(word) != std::string::npos)
            return true;
    return false;
}

// The text from pos up to the separator (or the end); pos moves past the separator.
std::string Field(const std::string& text, size_t& pos, char separator)
{
    if (pos >= text.size())
        return std::string();
    const size_t end = text.find(separator, pos);
    std::string field = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    // Without a further separator pos goes to the end, which makes later calls return empty text
    // and ends the loop in GetPartsFromId.
    pos = end == std::string::npos ? text.size() : end + 1;
    return field;
}
} // namespace

const char* const CFaceGenerationMgr::FACES_SHEET = "GUI/faces1.plist";
CFaceGenerationMgr* CFaceGenerationMgr::ms_pInstance = nullptr;

bool CFacePart::Init(int variant, TFacePart type, float x, float y, const std::string& frameName)
{
    End();
    m_variant = variant;
    m_type = type;
    m_position = kengine::Point(x, y);
    m_frameName = frameName;
    m_bInitialised = true;
    return true;
}

CFacePart::TFacePart CFacePart::GetTypeFromString(const std::string& word)
{
    for (int i = 0; i < 6; ++i)
        if (word == kTypeWords[i])
            return static_cast<TFacePart>(i);
    return eUnknown;
}

CFaceGenerationMgr::CFaceGenerationMgr()
{
    ms_pInstance = this;
}

CFaceGenerationMgr::~CFaceGenerationMgr()
{
    End();
    // A newer manager may have taken the place, so only the own registration is removed.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CFaceGenerationMgr::Init()
{
    // Frees the parts of an earlier Init, so calling it again rebuilds the table without leaking.
    End();
    LoadFaces();
    m_bInitialised = true;
    return true;
}

// Pointers obtained from GetPart are invalid after this.
void CFaceGenerationMgr::End()
{
    for (auto& type : m_parts)
        for (auto& part : type.second)
            delete part.second;
    m_parts.clear();
    m_bInitialised = false;
}

void CFaceGenerationMgr::LoadFaces()
{
    CResourceMgr* resources = CResourceMgr::GetInstance();
    if (resources != nullptr)
    {
        auto* sheet =
            dynamic_cast<CAtlasResource*>(resources->CreateResource(FACES_SHEET, CResource::eAtlas));
        if (sheet != nullptr)
        {
            // Set before Load so that the format is in place when the sheet is loaded.
            sheet->SetPixelFormat(kengine::kPixelFormatRGBA8888);
            sheet->Load();
            // Held for the whole run: no purge unloads the faces.
            if (sheet->GetReferences() == 0)
                sheet->Reference();
        }
    }
    // Runs even without a resource manager, since the part table is read from the plist itself.
    ResgisterFaceParts(FACES_SHEET);
}

// Takes type, variant and position from each frame name. "ojos_3_12-40.png" gives the word "ojos",
// variant 3, x 12 and y 40, and the part is stored at half of that, (6, 20).
void CFaceGenerationMgr::ResgisterFaceParts(const std::string& sheetFile)
{
    kengine::Dictionary* sheet = kengine::Dictionary::createWithContentsOfFile(
        kengine::FileUtils::getInstance()->fullPathForFilename(sheetFile));
    const kengine::PlistValue* frames = sheet->objectForKey("frames");
    if (frames != nullptr && frames->isDictionary())
    {
        for (const std::string& name : frames->keys())
        {
            if (!IsPartName(name))
                continue;
            // Only the first 20 characters are parsed, but the part keeps the full name, which the
            // sprite look-up needs.
            const std::string head = name.substr(0, kParsedChars);
            size_t pos = 0;
            const std::string word = Field(head, pos, '_');
            const int variant = std::atoi(Field(head, pos, '_').c_str());
            const float x = static_cast<float>(std::atof(Field(head, pos, '-').c_str()));
            const float y = static_cast<float>(std::atof(Field(head, pos, '.').c_str()));
            // The word must match exactly here, while IsPartName accepts it anywhere in the name.
            // A frame such as "x_ojos" is thus filed under eUnknown: GetNumParts counts it, but no
            // id can reach it.
            const CFacePart::TFacePart type = CFacePart::GetTypeFromString(word);
            std::map<int, CFacePart*>& variants = m_parts[type];
            // The first frame of a type and variant is kept and later ones are skipped, so no
            // stored part is overwritten and leaked.
            if (variants.count(variant) != 0)
                continue;
            CFacePart* part = new CFacePart();
            part->Init(variant, type, x * 0.5f, y * 0.5f, name);
            variants[variant] = part;
        }
    }
}

const CFacePart* CFaceGenerationMgr::GetPart(int type, int variant) const
{
    auto typeIt = m_parts.find(type);
    if (typeIt == m_parts.end())
        return nullptr;
    auto it = typeIt->second.find(variant);
    return it != typeIt->second.end() ? it->second : nullptr;
}

int CFaceGenerationMgr::GetPartTypecount(int type) const
{
    auto found = m_parts.find(type);
    return found != m_parts.end() ? static_cast<int>(found->second.size()) : 0;
}

// "1-2-3-0-4" gives 1, 2, 3, 0, 4. An empty field between two separators counts as 0, and an empty
// id gives no numbers.
std::vector<int> CFaceGenerationMgr::GetPartsFromId(const std::string& id)
{
    std::vector<int> out;
    size_t pos = 0;
    while (pos < id.size())
        out.push_back(std::atoi(Field(id, pos, '-').c_str()));
    return out;
}

kengine::Node* CFaceGenerationMgr::ComposeFace(const std::string& id) const
{
    const std::vector<int> numbers = GetPartsFromId(id);
    std::vector<const CFacePart*> parts;
    for (size_t i = 0; i < numbers.size(); ++i)
    {
        // The position in the id is the type: in "1-2-3-0-4-7" the 3 at index 2 is the hair, and
        // the 7 at index 5 is a prop.
        const int type = static_cast<int>(i) < kFixedParts ? static_cast<int>(i) : CFacePart::eProp;
        const CFacePart* part = GetPart(type, numbers[i]);
        // A 0 does not mean "none": it needs a frame of variant 0 like every other number. All
        // parts are looked up before a node is created.
        if (part == nullptr)
            return nullptr;
        parts.push_back(part);
    }
    kengine::Node* face = kengine::Node::create();
    face->setAnchorPoint(kengine::Point(0, 0));
    for (const CFacePart* part : parts)
    {
        kengine::Sprite* sprite = kengine::Sprite::createWithSpriteFrameName(part->GetFrameName());
        if (sprite == nullptr)
            return nullptr;
        // The anchor at (0, 0) makes the stored position that of the sprite's corner, not of its
        // centre.
        sprite->setAnchorPoint(kengine::Point(0, 0));
        sprite->setPosition(part->GetPosition());
        face->addChild(sprite);
    }
    return face;
}

kengine::Node* CFaceGenerationMgr::GetFace(const std::string& id) const
{
    // An id shorter than five characters is fine here, as compare only looks at what is there.
    if (id.compare(0, 5, "file:") == 0)
        return kengine::Sprite::create(id);
    return ComposeFace(id);
}

size_t CFaceGenerationMgr::GetNumParts() const
{
    size_t count = 0;
    for (const auto& type : m_parts)
        count += type.second.size();
    return count;
}
