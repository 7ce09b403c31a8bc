// The small touchable badge that stands for a club or an association in lists and panels
// ("profileNode"): it shows a picture its owner builds (as a rule a shield), grows a little while
// pressed, and on release opens the club's public profile or the association's profile.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include <functional>
#include <string>

class CProfileNode : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "profileNode";
    static constexpr const char* kCCBFile = "common/resources/layout/components/profileNode.ccbi";
    // The screens a release opens.
    static constexpr const char* kPublicProfileClass = "perfilPublico";
    static constexpr const char* kPublicProfileFile = "common/resources/layout/building/perfilPublico.ccbi";
    static constexpr const char* kAssocProfileClass = "asocicacionInformacion";
    static constexpr const char* kAssocProfileFile =
        "common/resources/layout/building/asociacion/asociacionInformacion.ccbi";
    // The scale a press adds and its release takes back.
    static constexpr float kPressScale = 0.05f;

    class SPNInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        SPNInitInfo() { touch = true; }
        SPNInitInfo(bool isAssociation, std::string id, std::string profileId, kengine::Node* content)
            : isAssociation(isAssociation), id(std::move(id)), profileId(std::move(profileId)), content(content)
        {
            touch = true;
        }

        bool isAssociation = false;
        // The club owner's user id, or the association id.
        std::string id;
        // The owner's main data id (his public profile); empty for an association.
        std::string profileId;
        // The picture; the caller's until the node adds it.
        kengine::Node* content = nullptr;
    };

    // What a release asks for: the association profile of `id`, or the public profile of the
    // user `id` with the profile `profileId` (and an empty nick).
    struct SOpenRequest
    {
        bool isAssociation = false;
        std::string id;
        std::string profileId;
        // The nick shown, for a public profile asked without ids.
        std::string nick;
    };
    // Opens the requested screen on the current city scene; false when it could not.
    typedef std::function<bool(const SOpenRequest&)> TProfileOpener;

    // The profile screens register how they are opened; without one a release is logged and
    // opens nothing. Returns the opener it replaced.
    static TProfileOpener SetProfileOpener(TProfileOpener opener);
    // Opens the requested screen through the registered opener; false (logged) when it could not.
    static bool OpenRequested(const SOpenRequest& request);

    ~CProfileNode() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchMoved(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchCancelled(kengine::Touch* touch, kengine::Event* event) override;

    bool IsPressed() const { return m_pressed; }
    bool IsAssociation() const { return m_isAssociation; }
    const std::string& GetID() const { return m_id; }
    const std::string& GetProfileID() const { return m_profileId; }
    kengine::Node* GetContent() const { return m_content; }

private:
    void _Grow(float step);
    void _OpenProfile();
    void _RemoveContent();

    static TProfileOpener ms_opener;

    bool m_pressed = false;
    bool m_isAssociation = false;
    std::string m_id;
    std::string m_profileId;
    kengine::Node* m_content = nullptr;
};
