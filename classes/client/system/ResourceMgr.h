// One object per loadable asset (image, sprite sheet, animation sheet, effect, bitmap font,
// sound effect, compiled layout), keyed by kind and name, so that an asset is loaded once
// however many screens ask for it. Resource lists count references; what no list holds any
// more is unloaded in one pass on the next frame.
#pragma once

#include <kengine/Object.h>
#include <kengine/Texture.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CResource : public kengine::Object
{
public:
    enum TResourceType
    {
        eImage = 0,
        eAtlas = 1,
        eAnimation = 2,
        eEffect = 3,
        eFont = 4,
        eSound = 5,
        eCCB = 6,
        eNumTypes = 7,
    };

    CResource() = default;
    ~CResource() override = default;

    virtual bool Init(TResourceType type, const std::string& name);
    virtual void End();
    // The engine's completion of a load (a texture for image kinds, or null).
    virtual void OnResourceLoaded(kengine::Object* object);
    virtual bool IsLoaded();
    virtual void Reference();
    virtual void Dereference();
    virtual void LoadResource(bool async) = 0;
    virtual void UnloadResource() = 0;

    // False only when the resource is loaded and some list holds it; otherwise (re)loads it.
    bool Load(bool async = false);
    // Unloads a loaded resource that no list holds.
    void Unload();

    TResourceType GetType() const { return m_type; }
    const std::string& GetName() const { return m_name; }
    int GetReferences() const { return m_references; }
    bool IsInitialised() const { return m_bInitialised; }
    bool IsPending() const { return m_bPending; }

protected:
    TResourceType m_type = eImage;
    std::string m_name;
    bool m_bLoaded = false;
    bool m_bPending = false;
    bool m_bInitialised = false;
    int m_references = 0;
};

class CImageResource : public CResource
{
public:
    bool Init(TResourceType type, const std::string& name) override;
    void LoadResource(bool async) override;
    void UnloadResource() override;
    virtual std::string GetTextureName() const { return m_name; }

    kengine::PixelFormat GetPixelFormat() const { return m_pixelFormat; }
    void SetPixelFormat(kengine::PixelFormat format) { m_pixelFormat = format; }

protected:
    kengine::PixelFormat m_pixelFormat = kengine::kPixelFormatRGBA8888;
};

// A sprite sheet, named by its description file (".plist").
class CAtlasResource : public CImageResource
{
public:
    void OnResourceLoaded(kengine::Object* object) override;
    void LoadResource(bool async) override;
    void UnloadResource() override;
    // The sheet's "metadata" -> "textureFileName", next to the sheet file.
    std::string GetTextureName() const override;
};

// An animation's sheet: loading only marks it loaded.
class CAnimationResource : public CAtlasResource
{
public:
    bool Init(TResourceType type, const std::string& name) override;
    void LoadResource(bool async) override;
    void UnloadResource() override {}
};

class CFontResource : public CImageResource
{
public:
    bool Init(TResourceType type, const std::string& name) override;
    std::string GetTextureName() const override { return m_atlasName; }

private:
    std::string m_atlasName;
};

class CSoundResource : public CResource
{
public:
    void LoadResource(bool async) override;
    void UnloadResource() override {}
};

// A compiled layout file, read whole.
class CCCBResource : public CResource
{
public:
    ~CCCBResource() override;
    void End() override;
    void LoadResource(bool async) override;
    void UnloadResource() override;
    // The file's bytes; null when not loaded.
    const std::string* GetData() const { return m_data.get(); }

private:
    std::unique_ptr<std::string> m_data;
};

class CResourcesContainer : public CResource
{
public:
    bool Init(TResourceType type, const std::string& name) override;
    bool IsLoaded() override;
    void Reference() override;
    void Dereference() override;
    virtual void GetResources() = 0;
    const std::vector<CResource*>& GetMembers() const { return m_members; }

protected:
    std::vector<CResource*> m_members; // registered in the manager, not owned
};

// An exported animation effect: its sheet (the effect's name + ".plist") as only member; loading
// also loads the animation of the effect's name (SWFManager), unloading gives it back.
class CEffectResource : public CResourcesContainer
{
public:
    void GetResources() override;
    void LoadResource(bool async) override;
    void UnloadResource() override;

private:
    bool m_bAnimationLoaded = false;
};

class CResourceMgr
{
public:
    static const char* const GUI_RESOURCES_PATH;    // ""
    static const char* const SOUND_RESOURCES_PATH;  // "sound/"
    static const char* const LAYOUT_RESOURCES_PATH; // "common/resources/layout/"

    static CResourceMgr* GetInstance() { return ms_pInstance; }

    CResourceMgr();
    ~CResourceMgr();
    CResourceMgr(const CResourceMgr&) = delete;
    CResourceMgr& operator=(const CResourceMgr&) = delete;

    bool Init();
    void End();
    bool IsInitialised() const { return m_bInitialised; }

    // The registered resource, or a new one of the kind's class; null for an unknown kind.
    CResource* CreateResource(const std::string& name, int type);
    CResource* GetResource(const std::string& name, int type) const;
    // A name already registered keeps its first resource.
    void AddResource(CResource* resource);
    CResource* Load(const std::string& name, int type);
    // Asks for an unload pass in the next Update.
    void PurgeResources() { m_bPurgeRequested = true; }
    void UnloadResources();
    void Update(float dt);
    void ShowResources();

    bool IsPurgeRequested() const { return m_bPurgeRequested; }
    size_t GetNumResources(int type) const;

private:
    std::map<std::string, CResource*> m_resources[CResource::eNumTypes];
    bool m_bInitialised = false;
    bool m_bPurgeRequested = false;

    static CResourceMgr* ms_pInstance;
};

// The assets a scene needs. Adding takes a reference; UnloadAll (run by Init, End and the
// destructor) gives them back and asks for the next frame's unload pass.
class CResourcesList
{
public:
    CResourcesList() = default;
    virtual ~CResourcesList();

    bool Init();
    void End();
    void UnloadAll();

    void AddResource(CResource* resource);
    void AddImage(const std::string& file, kengine::PixelFormat format = kengine::kPixelFormatRGBA8888);
    void AddAtlas(const std::string& file, kengine::PixelFormat format = kengine::kPixelFormatRGBA8888);
    void AddFont(const std::string& file);
    void AddEffect(const std::string& name);
    void AddCBB(const std::string& path);

    // Loads the next resource not loaded yet; the cursor, or -1 when a load refused.
    int LoadStep();
    bool LoadAll();
    bool IsLoaded();
    // 100 for an empty list, else cursor * 100 / count.
    int GetLoadRatio() const;

    size_t GetCount() const { return m_resources.size(); }
    int GetCursor() const { return m_cursor; }

private:
    std::vector<CResource*> m_resources; // not owned
    // The manager the resources came from (null for resources made without one): when it has
    // ended, it has released them, and a list that outlives it has nothing left to give back.
    const CResourceMgr* m_pMgr = nullptr;
    int m_cursor = 0;
    bool m_bInitialised = false;
};
