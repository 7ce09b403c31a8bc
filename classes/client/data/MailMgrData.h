// CMailMgrData: the mailbox manager data; only the base record and its unsaved-changes flag so far.
#pragma once

#include "data/GameObjectData.h"

class CMailMgrData : public CGameObjectData
{
public:
    CMailMgrData() = default;
    ~CMailMgrData() override { End(); }

    // Per-frame work of the mailbox; there is no queue of mailbox operations yet.
    void Update() {}

    // Set when claimed or granted gifts change and the game must be saved for them.
    bool HasUnsavedChanges() const { return m_unsavedChanges; }
    void SetUnsavedChanges(bool unsaved) { m_unsavedChanges = unsaved; }

private:
    bool m_unsavedChanges = false;
};
