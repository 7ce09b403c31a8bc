// The small rows of the association screens: one association of a search result
// ("asociacionSlotAsociaciones", opens its profile), one option of the member office's main menu
// ("asociacionSlotEdificio") and one leader of an association ("asociacionSlotDirectiva").
#pragma once

#include "view/gui/BaseCCBSlot.h"

#include "data/ProfileInfo.h"

#include <string>
#include <vector>

// Only pointers to these types are stored, so their headers are needed by the .cpp alone.
class CCounterNotifier;
class CProfileNode;
class CShadowLabel;

// Holds an id rather than the association itself, so the row never points at data that the manager
// might replace.
class CAssociationSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "asociacionSlotAsociaciones";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/asociacion/asociacionSlotAsociaciones.ccbi";

    class TASInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        // The id is taken by value and moved into the member, so a caller passing a temporary pays
        // for no extra copy.
        explicit TASInitInfo(std::string assocId) : TSlotInitInfoBase(kCCBClassName), assocId(std::move(assocId)) {}
        std::string assocId;
    };

    ~CAssociationSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void OnTouch() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Empty when the row was initialised with another kind of record; such a row does not react to
    // touches.
    const std::string& GetAssocID() const { return m_assocId; }
    kengine::Node* GetBadgeHolder() const { return m_badge; }

private:
    std::string m_assocId;
    // The holder, not the badge: badges are added as its children and removed again by Init and
    // End.
    kengine::Node* m_badge = nullptr;
    CShadowLabel* m_name = nullptr;
    CShadowLabel* m_prestigeCaption = nullptr;
    CShadowLabel* m_prestige = nullptr;
    CShadowLabel* m_membersCaption = nullptr;
    CShadowLabel* m_members = nullptr;
};

class CAssociationSlotOption : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "asociacionSlotEdificio";
    static constexpr const char* kCCBFile = "common/resources/layout/building/asociacion/asociacionSlotEdificio.ccbi";

    // The values are indexes into the option table in the .cpp and part of the row's node name,
    // such as "asocOption3" for eRequests. A new kind needs a table entry at the same position,
    // and eChat must stay the last value because Init uses it as the upper limit.
    enum EKind
    {
        eInformation = 0,
        eMembers = 1,
        eRanking = 2,
        eRequests = 3,
        eLoans = 4,
        eEvents = 5,
        eChat = 6,
    };

    class TASInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        // Takes a plain int without checking it; the row's Init replaces a value outside the enum
        // with eInformation.
        explicit TASInitInfo(int kind) : TSlotInitInfoBase(kCCBClassName), kind(kind) {}
        int kind = eInformation;
    };

    ~CAssociationSlotOption() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void OnTouch() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Both notifier methods read the current count each time, so they can be called again to
    // refresh a visible row. They tolerate a missing notifier node.
    void InitRequestsNotifier();
    void InitTransfersNotifier();

    // Within eInformation to eChat once Init has run.
    int GetKind() const { return m_kind; }
    CCounterNotifier* GetNotifier() const { return m_notifier; }

private:
    int m_kind = eInformation;
    kengine::Node* m_icon = nullptr;
    CShadowLabel* m_text = nullptr;
    CCounterNotifier* m_notifier = nullptr;
};

// Overrides neither End nor OnTouch, so cleaning up and reacting to a tap are left to the base
// slot.
class CAssociationHeadSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "asociacionSlotDirectiva";
    static constexpr const char* kCCBFile = "common/resources/layout/building/asociacion/asociacionSlotDirectiva.ccbi";

    class TAHSInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        // Also used by Init as the blank record, so each default here has to make sense as an
        // empty row.
        TAHSInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        std::string title;
        std::string userId;
        std::string userDataId;
        std::string nick;
        std::string clubName;
        // The leader's badge items travel in the record, so the row can draw the shield without
        // loading the profile.
        std::vector<Profile::TProfileItem> shield;
    };

    ~CAssociationHeadSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    const std::string& GetUserID() const { return m_userId; }

private:
    // Kept from the record for GetUserID; Init overwrites it each time, so a reused row never
    // reports its former leader.
    std::string m_userId;
    CProfileNode* m_profile = nullptr;
    CShadowLabel* m_nick = nullptr;
    CShadowLabel* m_club = nullptr;
    CShadowLabel* m_title = nullptr;
};
