// Base of managers and runtime objects. It registers itself with the game clock when it wants
// ticks (once per game second) or updates (every frame), and leaves it in End, which every
// destructor runs.
#pragma once

#include "system/core/VexaTimeMgr.h"

class CGameObjectDef;
class CGameObjectData;

class CGameObject : public IVexaTickable, public IVexaUpdatable
{
public:
    struct TInitInfoBase
    {
        TInitInfoBase() = default;
        TInitInfoBase(const CGameObjectDef* def, CGameObjectData* data) : definition(def), data(data) {}
        // The data object with its own definition (both null for a null data object).
        explicit TInitInfoBase(CGameObjectData* data);
        virtual ~TInitInfoBase() = default;

        const CGameObjectDef* definition = nullptr;
        CGameObjectData* data = nullptr; // not owned
    };

    CGameObject() = default;
    ~CGameObject() override;
    CGameObject(const CGameObject&) = delete;
    CGameObject& operator=(const CGameObject&) = delete;

    void Tick() override {}
    // Ends a previous life, then keeps the definition and the data object (a data object whose
    // own definition is another is logged and kept as given).
    virtual bool Init(const TInitInfoBase& info);
    // Drops both registrations and forgets definition and data.
    virtual void End();
    void Update(float) override {}

    // Register with (or leave) the game clock; a no-op when the flag is already so, or when no
    // game clock exists.
    void EnableTick(bool on);
    void EnableUpdate(bool on);

    bool IsInitialised() const { return m_initialised; }
    bool IsTicking() const { return m_ticking; }
    bool IsUpdating() const { return m_updating; }
    const CGameObjectDef* GetDefinition() const { return m_definition; }
    CGameObjectData* GetData() const { return m_data; }

    // A new T initialised with the info, or null (and nothing left behind) when Init fails.
    template <class T, class TInfo> static T* CreateAndInit(const TInfo& info)
    {
        T* obj = new T();
        if (!obj->Init(info))
        {
            delete obj;
            return nullptr;
        }
        return obj;
    }

private:
    bool m_initialised = false;
    bool m_ticking = false;
    bool m_updating = false;
    const CGameObjectDef* m_definition = nullptr;
    CGameObjectData* m_data = nullptr;
};
