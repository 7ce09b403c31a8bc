/*
 * Keeps the game's resources by type and name and loads and unloads their content by reference
 * count. A list creates resources through the manager, references them and loads them step by
 * step; emptying the list drops the references and asks for a purge. The manager's Update carries
 * out a requested purge by unloading what nobody references. The resource objects themselves stay
 * registered until the manager ends, so their pointers outlive an unload. Content comes from the
 * sprite and sound managers, the SWF manager or a plain file read, depending on the type.
 */
#include "system/ResourceMgr.h"

#include "system/SoundMgr.h"
#include "system/SpriteMgr.h"
#include "system/core/SWFLoader.h"
#include "system/core/VexaLogger.h"

#include <kengine/FileUtils.h>
#include <kengine/Label.h>
#include <kengine/PropertyList.h>
#include <kengine/Sprite.h>

namespace
{
// The formats when there is no sprite manager: those it sets in its Init.
kengine::PixelFormat ImageFormat()
{
    CSpriteMgr* sprites = CSpriteMgr::GetInstance();
    return sprites != nullptr ? sprites->GetImageFormat() : kengine::kPixelFormatRGBA8888;
}
kengine::PixelFormat AnimationFormat()
{
    CSpriteMgr* sprites = CSpriteMgr::GetInstance();
    return sprites != nullptr ? sprites->GetAnimationFormat() : kengine::kPixelFormatRGBA4444;
}
kengine::PixelFormat FontFormat()
{
    CSpriteMgr* sprites = CSpriteMgr::GetInstance();
    return sprites != nullptr ? sprites->GetFontFormat() : kengine::kPixelFormatRGBA4444;
}

// The folder part of a path, with its "/" (empty without one).
std::string Folder(const std::string& path)
{
    // "fx/fire.plist" gives "fx/" and "fire.plist" gives the empty string, so a file name can be
    // appended directly.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

// --- CResource --------------------------------------------------------------------------------

bool CResource::Init(TResourceType type, const std::string& name)
{
    // End is virtual, so initialising again first lets the derived class drop what it held.
    End();
    m_type = type;
    m_name = name;
    m_references = 0;
    m_bInitialised = true;
    return true;
}

void CResource::End()
{
    m_bInitialised = false;
}

void CResource::OnResourceLoaded(kengine::Object*)
{
    m_bPending = false;
    m_bLoaded = true;
}

bool CResource::IsLoaded()
{
    return m_bLoaded;
}

void CResource::Reference()
{
    ++m_references;
}

void CResource::Dereference()
{
    // The count stops at zero, so one Dereference too many does not turn it negative and block
    // Unload for good.
    if (m_references > 0)
        --m_references;
}

bool CResource::Load(bool)
{
    CResourceMgr* mgr = CResourceMgr::GetInstance();
    // This check only logs; the load goes on for a resource the manager does not know.
    if (mgr == nullptr || mgr->GetResource(m_name, m_type) != this)
        VexaLogger(
            "ERROR",
            "CResourceMgr::Load - Resource(%s,%d) not found. Resources has to be created with CResourceMgr",
            m_name.c_str(), static_cast<int>(m_type));
    // False means loaded and in use. A loaded resource with no references is loaded again, and
    // true does not say that the content was found.
    if (IsLoaded() && m_references != 0)
        return false;
    // The flags are set before LoadResource, so whatever the loading code does to them has the
    // last word. The load is synchronous whatever the argument was.
    m_bPending = false;
    m_bLoaded = true;
    LoadResource(false);
    return true;
}

void CResource::Unload()
{
    // Content in use stays: with two lists holding an image, the first one's Dereference leaves
    // the count at 1 and nothing is unloaded.
    if (!m_bLoaded || m_references != 0)
        return;
    UnloadResource();
    m_bLoaded = false;
    m_bPending = false;
}

// --- Images, sheets, animations, fonts ----------------------------------------------------------

bool CImageResource::Init(TResourceType type, const std::string& name)
{
    if (!CResource::Init(type, name))
        return false;
    // This is the default; AddImage and AddAtlas replace it with the format the list asks for.
    m_pixelFormat = ImageFormat();
    return true;
}

void CImageResource::LoadResource(bool async)
{
    if (CSpriteMgr* sprites = CSpriteMgr::GetInstance())
        sprites->LoadImage(this, async);
}

void CImageResource::UnloadResource()
{
    if (CSpriteMgr* sprites = CSpriteMgr::GetInstance())
        sprites->UnloadImage(this);
}

void CAtlasResource::OnResourceLoaded(kengine::Object* object)
{
    // The texture arrives as the callback's object, and the sheet named by m_name then cuts its
    // frames from it. An object that is not a texture is passed on as null.
    CResource::OnResourceLoaded(object);
    kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        m_name, dynamic_cast<kengine::Texture2D*>(object));
}

void CAtlasResource::LoadResource(bool async)
{
    if (CSpriteMgr* sprites = CSpriteMgr::GetInstance())
        sprites->LoadFrames(this, async);
}

void CAtlasResource::UnloadResource()
{
    if (CSpriteMgr* sprites = CSpriteMgr::GetInstance())
        sprites->UnLoadFrames(this);
}

std::string CAtlasResource::GetTextureName() const
{
    kengine::Dictionary* sheet = kengine::Dictionary::createWithContentsOfFile(
        kengine::FileUtils::getInstance()->fullPathForFilename(m_name));
    std::string texture;
    if (const kengine::PlistValue* metadata = sheet->objectForKey("metadata"))
        texture = metadata->getString("textureFileName");
    // The sheet names its texture relative to itself: "fx/fire.plist" with "fire.png" gives
    // "fx/fire.png". Without metadata only the folder is returned.
    return Folder(m_name) + texture;
}

bool CAnimationResource::Init(TResourceType type, const std::string& name)
{
    if (!CAtlasResource::Init(type, name))
        return false;
    m_pixelFormat = AnimationFormat();
    return true;
}

// Nothing is fetched here, yet Load still marks the animation as loaded.
void CAnimationResource::LoadResource(bool) {}

bool CFontResource::Init(TResourceType type, const std::string& name)
{
    if (!CImageResource::Init(type, name))
        return false;
    kengine::BMFontConfiguration* font = kengine::BMFontConfiguration::create(name);
    m_atlasName = font != nullptr ? font->getAtlasName() : std::string();
    // This must follow the base Init, which sets the image format and would otherwise overwrite
    // the font's.
    m_pixelFormat = FontFormat();
    return true;
}

// --- Sounds and layouts ---------------------------------------------------------------------------

void CSoundResource::LoadResource(bool async)
{
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PreloadSoundEntity(this, async);
}

CCCBResource::~CCCBResource()
{
    // The call is qualified because a destructor does not dispatch to derived classes. The base
    // destructor could not reach this End either.
    CCCBResource::End();
}

void CCCBResource::End()
{
    if (m_bInitialised)
        m_data.reset();
    CResource::End();
}

void CCCBResource::LoadResource(bool)
{
    auto data = std::make_unique<std::string>();
    // A file that cannot be read leaves an empty string, not null; null means that no layout is
    // loaded.
    if (!kengine::FileUtils::getInstance()->getFileData(m_name, "rb", *data))
        data->clear();
    m_data = std::move(data);
}

void CCCBResource::UnloadResource()
{
    m_data.reset();
}

// --- Containers and effects ---------------------------------------------------------------------

bool CResourcesContainer::Init(TResourceType type, const std::string& name)
{
    if (!CResource::Init(type, name))
        return false;
    // Cleared before GetResources fills it, so a second Init does not list members twice. The
    // members belong to the manager and are not released here.
    m_members.clear();
    GetResources();
    return true;
}

bool CResourcesContainer::IsLoaded()
{
    // A pending container works out its state when asked: it is loaded once all its members are.
    // The first member that is not ends the search and keeps it pending.
    if (!m_bLoaded && m_bPending)
    {
        m_bLoaded = true;
        m_bPending = false;
        for (CResource* member : m_members)
            if (!member->IsLoaded())
            {
                m_bLoaded = false;
                m_bPending = true;
                break;
            }
    }
    return m_bLoaded;
}

void CResourcesContainer::Reference()
{
    CResource::Reference();
    // Holding a container holds its members too, so a sheet shared by two effects stays until both
    // are given up. Each Reference needs its own Dereference.
    for (CResource* member : m_members)
        member->Reference();
}

void CResourcesContainer::Dereference()
{
    CResource::Dereference();
    for (CResource* member : m_members)
        member->Dereference();
}

void CEffectResource::GetResources()
{
    // The effect "boom" gets the sheet "boom.plist". CreateResource returns one that is already
    // registered, so the sheet may be shared with a list or another effect.
    if (CResourceMgr* mgr = CResourceMgr::GetInstance())
        if (CResource* sheet = mgr->CreateResource(m_name + ".plist", eAtlas))
            m_members.push_back(sheet);
}

void CEffectResource::LoadResource(bool async)
{
    for (CResource* member : m_members)
        member->Load();
    // Then the animation itself, shared by name with the player's nodes; an asynchronous load
    // brings the members only.
    if (async || m_bAnimationLoaded)
        return;
    // The flag pairs each successful load with one Unload. Without it, loading the effect again
    // while nobody references it would take a second use of the animation that is never given
    // back.
    if (SWFManager::Load(m_name) == nullptr)
        VexaLogger("ERROR", "CEffectResource: the animation %s cannot be loaded", m_name.c_str());
    else
        m_bAnimationLoaded = true;
}

void CEffectResource::UnloadResource()
{
    // A member that someone else still references ignores this call.
    for (CResource* member : m_members)
        member->Unload();
    // The load's user of the animation goes with it.
    if (m_bAnimationLoaded)
        SWFManager::Unload(m_name);
    m_bAnimationLoaded = false;
}

// --- CResourceMgr -------------------------------------------------------------------------------

const char* const CResourceMgr::GUI_RESOURCES_PATH = "";
const char* const CResourceMgr::SOUND_RESOURCES_PATH = "sound/";
const char* const CResourceMgr::LAYOUT_RESOURCES_PATH = "common/resources/layout/";
CResourceMgr* CResourceMgr::ms_pInstance = nullptr;

CResourceMgr::CResourceMgr()
{
    ms_pInstance = this;
}

CResourceMgr::~CResourceMgr()
{
    End();
    // A newer manager may have taken over the instance, which the end of an older one must not
    // clear.
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CResourceMgr::Init()
{
    m_bInitialised = true;
    m_bPurgeRequested = false;
    return true;
}

void CResourceMgr::End()
{
    // Resources registered before Init belong to the manager all the same.
    for (auto& kind : m_resources)
    {
        for (auto& entry : kind)
        {
            // End drops the content and release gives up the manager's own reference. Lists still
            // hold plain pointers to these objects, which is why CResourcesList::UnloadAll checks
            // the manager first.
            entry.second->End();
            entry.second->release();
        }
        kind.clear();
    }
    m_bInitialised = false;
}

CResource* CResourceMgr::CreateResource(const std::string& name, int type)
{
    // The type indexes the array of maps, so it is checked before any lookup.
    if (type < 0 || type >= CResource::eNumTypes)
    {
        VexaLogger("ERROR", "CResourceMgr::CreateResource -  ResourceType %d not defined", type);
        return nullptr;
    }
    // A name and type stand for one object: asking again returns the same resource with its state
    // and references unchanged.
    if (CResource* existing = GetResource(name, type))
        return existing;
    CResource* resource = nullptr;
    switch (type)
    {
    case CResource::eImage:
        resource = new CImageResource();
        break;
    case CResource::eAtlas:
        resource = new CAtlasResource();
        break;
    case CResource::eAnimation:
        resource = new CAnimationResource();
        break;
    case CResource::eEffect:
        resource = new CEffectResource();
        break;
    case CResource::eFont:
        resource = new CFontResource();
        break;
    case CResource::eSound:
        resource = new CSoundResource();
        break;
    default:
        resource = new CCCBResource();
        break;
    }
    // Init must come before AddResource, which reads the name and type it sets to file the
    // resource.
    resource->Init(static_cast<CResource::TResourceType>(type), name);
    AddResource(resource);
    return resource;
}

CResource* CResourceMgr::GetResource(const std::string& name, int type) const
{
    if (type < 0 || type >= CResource::eNumTypes)
        return nullptr;
    auto it = m_resources[type].find(name);
    return it != m_resources[type].end() ? it->second : nullptr;
}

void CResourceMgr::AddResource(CResource* resource)
{
    if (resource == nullptr)
        return;
    // emplace leaves an existing entry of that name in place, so a duplicate is not registered.
    m_resources[resource->GetType()].emplace(resource->GetName(), resource);
}

CResource* CResourceMgr::Load(const std::string& name, int type)
{
    CResource* resource = CreateResource(name, type);
    // Load takes no reference, so the next purge may unload the content unless the caller
    // references the resource.
    if (resource != nullptr)
        resource->Load();
    return resource;
}

void CResourceMgr::UnloadResources()
{
    // Unload skips what is referenced or not loaded. The maps keep their entries, so pointers held
    // elsewhere stay valid.
    for (auto& kind : m_resources)
        for (auto& entry : kind)
            entry.second->Unload();
    m_bPurgeRequested = false;
    ShowResources();
}

void CResourceMgr::Update(float)
{
    // Waiting for the next update lets a new list reference what an old one has just given up, and
    // content both use is not loaded twice.
    if (m_bPurgeRequested)
        UnloadResources();
}

void CResourceMgr::ShowResources()
{
    kengine::TextureCache::getInstance()->dumpCachedTextureInfo();
}

size_t CResourceMgr::GetNumResources(int type) const
{
    return type >= 0 && type < CResource::eNumTypes ? m_resources[type].size() : 0;
}

// --- CResourcesList -----------------------------------------------------------------------------

CResourcesList::~CResourcesList()
{
    End();
}

bool CResourcesList::Init()
{
    End();
    m_cursor = 0;
    m_bInitialised = true;
    return true;
}

void CResourcesList::End()
{
    if (!m_bInitialised)
        return;
    UnloadAll();
    m_bInitialised = false;
}

void CResourcesList::UnloadAll()
{
    // A list that outlives its manager (a scene released after the managers ended) holds
    // resources the manager has already released: there is nothing left to give back.
    CResourceMgr* mgr = CResourceMgr::GetInstance();
    // The references are given back only if the current manager is the one noted at the first
    // AddResource and has not ended. An empty list has noted none, so with a manager present it
    // requests no purge.
    const bool alive = mgr == m_pMgr && (mgr == nullptr || mgr->IsInitialised());
    if (alive)
        for (CResource* resource : m_resources)
            resource->Dereference();
    m_resources.clear();
    m_pMgr = nullptr;
    m_cursor = 0;
    if (alive && mgr != nullptr)
        mgr->PurgeResources();
}

void CResourcesList::AddResource(CResource* resource)
{
    if (resource == nullptr)
        return;
    // Noted with the first resource, so UnloadAll can tell whether that manager is still the
    // current one.
    if (m_resources.empty())
        m_pMgr = CResourceMgr::GetInstance();
    // A resource added twice is referenced twice, and UnloadAll gives both references back.
    resource->Reference();
    m_resources.push_back(resource);
}

namespace
{
CResource* Create(const std::string& name, CResource::TResourceType type)
{
    CResourceMgr* mgr = CResourceMgr::GetInstance();
    return mgr != nullptr ? mgr->CreateResource(name, type) : nullptr;
}
} // namespace

void CResourcesList::AddImage(const std::string& file, kengine::PixelFormat format)
{
    CResource* resource = Create(CResourceMgr::GUI_RESOURCES_PATH + file, CResource::eImage);
    AddResource(resource);
    // The resource is shared by name, so the format set last holds for all lists that use it.
    if (auto* image = dynamic_cast<CImageResource*>(resource))
        image->SetPixelFormat(format);
}

void CResourcesList::AddAtlas(const std::string& file, kengine::PixelFormat format)
{
    CResource* resource = Create(CResourceMgr::GUI_RESOURCES_PATH + file, CResource::eAtlas);
    AddResource(resource);
    if (auto* image = dynamic_cast<CImageResource*>(resource))
        image->SetPixelFormat(format);
}

void CResourcesList::AddFont(const std::string& file)
{
    AddResource(Create(CResourceMgr::GUI_RESOURCES_PATH + file, CResource::eFont));
}

void CResourcesList::AddEffect(const std::string& name)
{
    AddResource(Create(name, CResource::eEffect));
}

void CResourcesList::AddCBB(const std::string& path)
{
    AddResource(Create(path, CResource::eCCB));
}

int CResourcesList::LoadStep()
{
    const int count = static_cast<int>(m_resources.size());
    // Skips what is already loaded, then loads at most one resource, which lets a loading screen
    // draw between steps. With five entries and the first two loaded, a step from 0 moves to 2,
    // loads that one and returns 3; a refused load returns -1.
    while (m_cursor < count && m_resources[m_cursor]->IsLoaded())
        ++m_cursor;
    if (m_cursor < count)
    {
        if (!m_resources[m_cursor]->Load())
            return -1;
        ++m_cursor;
    }
    return m_cursor;
}

bool CResourcesList::LoadAll()
{
    const int count = static_cast<int>(m_resources.size());
    // The loop ends because each step either moves the cursor forward or returns -1.
    while (m_cursor < count)
    {
        const int step = LoadStep();
        if (step < 0)
            return false;
        m_cursor = step;
    }
    return m_cursor == count;
}

bool CResourcesList::IsLoaded()
{
    // A cursor at the end counts as loaded without asking the resources, and so does an empty
    // list.
    if (m_cursor == static_cast<int>(m_resources.size()))
        return true;
    bool loaded = true;
    for (CResource* resource : m_resources)
        loaded = resource->IsLoaded() && loaded;
    return loaded;
}

int CResourcesList::GetLoadRatio() const
{
    // An empty list is complete, and returning here also avoids a division by zero.
    if (m_resources.empty())
        return 100;
    // Multiplying before dividing keeps the fraction: 1 of 3 gives 33, not 0. The wider type keeps
    // the product from overflowing.
    return static_cast<int>(static_cast<long long>(m_cursor) * 100 /
                            static_cast<long long>(m_resources.size()));
}
