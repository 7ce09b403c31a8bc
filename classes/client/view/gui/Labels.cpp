/*
 * Builds and drives two kinds of text label whose settings may arrive before any engine label
 * exists. The property handlers store the layout's values on the node, Init creates retained
 * engine labels from them, and the colour and opacity setters then change both the stored value
 * and the live label. onEnter and setString run Init if nobody has, and End detaches and releases
 * the labels. The shadow label also follows a touch from press to release and, depending on its
 * link mode, fires its event or asks for a profile to be opened.
 */
#include "view/gui/Labels.h"

#include "view/screens/profile/ProfileNode.h"

#include "system/LocalizationMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include "kengine/Layer.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
// Answers false while there is no localization manager, so the labels then take the path for other
// languages.
bool IsChinese()
{
    const CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
    return localization != nullptr && localization->GetCurrentLanguage() == CLocalizationMgr::eLangChinese;
}

// "r,g,b"
kengine::Color3B ParseColor(const char* value)
{
    // "255,128,0" gives red 255, green 128, blue 0. Fewer than three parts give black, and parts
    // after the third are ignored.
    const std::vector<std::string> parts = Utils::SplitString(value, ',');
    kengine::Color3B color(0, 0, 0);
    if (parts.size() >= 3)
        color = kengine::Color3B(static_cast<kengine::GLubyte>(std::atoi(parts[0].c_str())),
                                 static_cast<kengine::GLubyte>(std::atoi(parts[1].c_str())),
                                 static_cast<kengine::GLubyte>(std::atoi(parts[2].c_str())));
    return color;
}

// Takes a label out of its parent, then gives up the reference its maker retained. The order
// matters: after the release the label may be gone and could no longer be removed. The pointer
// passed in is nulled, so a second call on it does nothing.
void Detach(kengine::Node*& label)
{
    if (label == nullptr)
        return;
    label->removeFromParentAndCleanup(true);
    label->release();
    label = nullptr;
}
} // namespace

// ---------------------------------------------------------------- CShadowLabel

CShadowLabel::CShadowLabel()
{
    // The member is inherited, so it is assigned in the body. A layout's "opacity" property
    // replaces this value.
    m_opacity = 250;
}

CShadowLabel::~CShadowLabel()
{
    End();
}

// Makes one of the stacked labels from the node's current font, box, alignment and anchor, so that
// text, shadow and underline share the same geometry. The label comes back retained; that
// reference lasts until RemoveLabels gives it up.
kengine::LabelTTF* CShadowLabel::MakeLabel(const std::string& text) const
{
    kengine::LabelTTF* label =
        kengine::LabelTTF::create(text.c_str(), m_fontName.c_str(), m_fontSize, getContentSize(),
                                  static_cast<kengine::TextAlignment>(m_hAlignment),
                                  static_cast<kengine::VerticalTextAlignment>(m_vAlignment));
    label->setAnchorPoint(getAnchorPoint());
    label->setCropWithEllipsis(m_crop);
    label->retain();
    return label;
}

bool CShadowLabel::Init(const CSceneLayer::TInitInfo& info)
{
    // The record has to be this class's own type: any other kind ends the program before the base
    // layer is initialised.
    const auto* record = dynamic_cast<const TShadowLabelInitInfo*>(&info);
    if (record == nullptr)
    {
        VexaLogger("FATAL", "CShadowLabel::Init needs a TShadowLabelInitInfo");
        std::abort();
    }
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_pressed = false;
    const std::string text = record->useLayoutText ? m_layoutText : record->text;
    m_shadowOffset = kengine::Point(1.0f, -1.0f);
    // MakeLabel takes the content size as the text box, so the height has to be zeroed before the
    // first label is made.
    if (record->autoHeight)
        setAutoHeigh();
    m_textLabel = MakeLabel(text);
    m_textLabel->setColor(m_color);
    m_textLabel->setOpacity(m_opacity);
    m_shadowLabel = MakeLabel(text);
    m_shadowLabel->setColor(m_shadowColor);
    m_shadowLabel->setOpacity(static_cast<kengine::GLubyte>(m_shadowOpacity));
    // The shadow is added before the text so that it is drawn beneath it.
    addChild(m_shadowLabel);
    addChild(m_textLabel);
    setTouchEnabled(m_linkMode != 0);
    if (m_linkMode == 1)
    {
        // The underline is a row of underscores, 0.8 of the text's length in bytes, rounded up: 7
        // bytes give 5.6 and so 6 underscores.
        const std::size_t n =
            static_cast<std::size_t>(std::ceil(0.8 * static_cast<double>(record->text.size())));
        m_underline = MakeLabel(std::string(n, '_'));
        m_underline->setColor(m_color);
        m_underline->setOpacity(m_opacity);
        addChild(m_underline);
    }
    // Places all the labels together, so it has to wait until each of them exists.
    ChangePosAndSize();
    // User ids set before Init are lost here, so SetUserInfoID has to come after it.
    m_userId.clear();
    m_mainDataId.clear();
    return IsInitialised();
}

void CShadowLabel::RemoveLabels()
{
    kengine::Node* nodes[] = {m_underline, m_textLabel, m_shadowLabel};
    // The array holds copies of the member pointers. Detach nulls the copies, so the members need
    // the separate reset below or they would point to released labels.
    for (kengine::Node*& node : nodes)
        Detach(node);
    m_underline = m_textLabel = m_shadowLabel = nullptr;
}

void CShadowLabel::End()
{
    // The destructor calls End too, so a label that was never initialised, or has already ended,
    // has to pass through without effect.
    if (!IsInitialised())
        return;
    RemoveLabels();
    // Subscriptions do not outlive one use of the label: whoever initialises it again has to
    // subscribe again.
    m_event.Clear();
    // A reused label starts as its layout made it: no link of an earlier use survives.
    m_linkMode = m_layoutLinkMode;
    m_userId.clear();
    m_mainDataId.clear();
    m_assocId.clear();
    m_pressed = false;
    CBaseCCBLayer::End();
}

void CShadowLabel::onEnter()
{
    // A label that nobody has initialised gets its engine labels here, before the base layer
    // enters the scene.
    if (!IsInitialised())
        Init(TShadowLabelInitInfo());
    CBaseCCBLayer::onEnter();
}

void CShadowLabel::setShadowOffset(const kengine::Point& offset)
{
    m_shadowOffset = offset;
    ChangePosAndSize();
}

// Sizes the node to its text and lays the labels on it. They share the node's anchor, so placing
// them at size times anchor makes their box cover the node's. A text of 100 by 20 with anchor
// (0.5, 0.5) goes to (50, 10), and its shadow with offset (1, -1) to (51, 9).
void CShadowLabel::ChangePosAndSize()
{
    if (m_textLabel == nullptr)
        return;
    const kengine::Size size = m_textLabel->getContentSize();
    // A text that measures zero both ways leaves the node's earlier size in place.
    if (size.width != 0.0f || size.height != 0.0f)
        setContentSize(size);
    m_textPosition = kengine::Point(size.width * getAnchorPoint().x, size.height * getAnchorPoint().y);
    m_textLabel->setPosition(m_textPosition);
    if (m_underline != nullptr)
        m_underline->setPosition(m_textPosition);
    m_shadowLabel->setPosition(m_textPosition + m_shadowOffset);
}

void CShadowLabel::setString(const char* text)
{
    // Before Init there is no label to change, so the text travels in the init record; null counts
    // as empty here.
    if (m_textLabel == nullptr)
    {
        Init(TShadowLabelInitInfo(text != nullptr ? text : ""));
        return;
    }
    m_textLabel->setString(text);
    m_shadowLabel->setString(text);
    ChangePosAndSize();
}

std::string CShadowLabel::getString() const
{
    // Reads the live label, so before Init the answer is empty even if the layout has supplied a
    // text.
    return m_textLabel != nullptr ? m_textLabel->getString() : std::string();
}

void CShadowLabel::setColor(const kengine::Color3B& color)
{
    if (color == m_color)
        return;
    if (m_textLabel != nullptr)
        m_textLabel->setColor(color);
    // Stored as well, so a colour set before Init is applied when the labels are made.
    m_color = color;
}

void CShadowLabel::setOpacity(kengine::GLubyte opacity)
{
    m_opacity = opacity;
    if (m_textLabel != nullptr)
    {
        m_textLabel->setOpacity(opacity);
        m_shadowLabel->setOpacity(opacity);
    }
}

void CShadowLabel::setShadowColor(const kengine::Color3B& color)
{
    if (color == m_shadowColor)
        return;
    // A shadow label is needed below, so a node without one is first initialised with an empty
    // text.
    if (m_shadowLabel == nullptr)
        Init(TShadowLabelInitInfo());
    m_shadowLabel->setColor(color);
    m_shadowColor = color;
}

void CShadowLabel::setCropWithEllipsis(bool crop)
{
    // Stored for MakeLabel, which passes it on to labels made later.
    m_crop = crop;
    for (kengine::LabelTTF* label : {m_textLabel, m_shadowLabel, m_underline})
        if (label != nullptr)
            label->setCropWithEllipsis(crop);
}

void CShadowLabel::setAutoHeigh()
{
    setContentSize(kengine::Size(getContentSize().width, 0.0f));
}

kengine::Size CShadowLabel::calcContentSize()
{
    return m_textLabel != nullptr ? m_textLabel->getContentSize() : kengine::Size();
}

// A link to no one (an empty id) is no link: a tap would open an empty profile.
void CShadowLabel::SetUserInfoID(const std::string& userId, const std::string& mainDataId)
{
    m_linkMode = userId.empty() ? 0 : 2;
    m_userId = userId;
    m_mainDataId = mainDataId;
}

void CShadowLabel::SetAssocID(const std::string& assocId)
{
    // User and association links exclude each other: the last one set decides the mode, and the
    // other's ids stay stored but are not read.
    m_linkMode = assocId.empty() ? 0 : 3;
    m_assocId = assocId;
}

void CShadowLabel::LinkUser(CShadowLabel* label, const std::string& userId, const std::string& mainDataId)
{
    if (label == nullptr)
        return;
    label->SetUserInfoID(userId, mainDataId);
    // Init switched touches according to the mode at that time, so a link set later has to switch
    // them again. An empty id turns them off.
    label->setTouchEnabled(label->GetLinkMode() != 0);
}

void CShadowLabel::LinkAssociation(CShadowLabel* label, const std::string& assocId)
{
    if (label == nullptr)
        return;
    label->SetAssocID(assocId);
    label->setTouchEnabled(label->GetLinkMode() != 0);
}

bool CShadowLabel::ccTouchBegan(kengine::Touch* touch, kengine::Event*)
{
    // The touch is claimed only for a link with a live label, and only when it hits the text.
    if (m_linkMode == 0 || m_textLabel == nullptr || !CSceneLayer::HitTest(m_textLabel, touch))
        return false;
    // Modes 2 and 3 show the press by growing, for example from 1.0 to 1.05. Moving off, releasing
    // and cancelling each clear m_pressed and take the same 0.05 off again, so the flag keeps the
    // scale from being lowered twice.
    m_pressed = true;
    if (m_linkMode == 2 || m_linkMode == 3)
        setScale(getScale() + 0.05f);
    return true;
}

void CShadowLabel::ccTouchMoved(kengine::Touch* touch, kengine::Event*)
{
    // Leaving the text ends the press for good: sliding back does not set m_pressed again, so the
    // release opens nothing.
    if (!m_pressed || CSceneLayer::HitTest(m_textLabel, touch))
        return;
    m_pressed = false;
    if (m_linkMode == 2 || m_linkMode == 3)
        setScale(getScale() - 0.05f);
}

void CShadowLabel::ccTouchEnded(kengine::Touch* touch, kengine::Event* event)
{
    if (!m_pressed)
        return;
    // Cleared before the handlers run, so a cancel arriving during them cannot lower the scale
    // again.
    m_pressed = false;
    kengine::Layer::ccTouchEnded(touch, event);
    if (m_linkMode == 1)
        m_event(this);
    else if (m_linkMode == 2 || m_linkMode == 3)
    {
        setScale(getScale() - 0.05f);
        CProfileNode::SOpenRequest request;
        // Mode 3 sends just the association id; mode 2 sends the user id, the profile id and the
        // shown text as nick.
        request.isAssociation = m_linkMode == 3;
        request.id = m_linkMode == 3 ? m_assocId : m_userId;
        request.profileId = m_linkMode == 3 ? std::string() : m_mainDataId;
        // The profile is looked up by the nick shown when the label holds no ids.
        request.nick = m_linkMode == 3 ? std::string() : getString();
        CProfileNode::OpenRequested(request);
    }
}

void CShadowLabel::ccTouchCancelled(kengine::Touch* touch, kengine::Event* event)
{
    // The finger may have left the text before the cancel; the scale was put back then and must
    // not be lowered again.
    if (m_pressed)
    {
        m_pressed = false;
        if (m_linkMode == 2 || m_linkMode == 3)
            setScale(getScale() - 0.05f);
    }
    kengine::Layer::ccTouchCancelled(touch, event);
}

// The property handlers share one contract: a name they know is stored and answered with true, any
// other goes to the base layer, whose answer is passed on. Stored fonts, texts and colours show
// when Init next makes the labels.
bool CShadowLabel::HandleCustomStringProp(const char* name, const char* value)
{
    const std::string key(name);
    if (key == "shadowColor")
        m_shadowColor = ParseColor(value);
    else if (key == "string")
        m_layoutText = value;
    else if (key == "fontName")
        m_fontName = value;
    else
        return CBaseCCBLayer::HandleCustomStringProp(name, value);
    return true;
}

bool CShadowLabel::HandleCustomBoolProp(const char* name, bool value)
{
    const std::string key(name);
    // False is accepted but changes nothing: "link" true with "nick" false stays in mode 1. If
    // both are true, the later one wins. The layout mode is set too, because End falls back to it.
    if (key == "link")
    {
        if (value)
            m_linkMode = m_layoutLinkMode = 1;
    }
    else if (key == "nick")
    {
        if (value)
            m_linkMode = m_layoutLinkMode = 2;
    }
    else if (key == "cropWithEllypsis")
        m_crop = value;
    else
        return CBaseCCBLayer::HandleCustomBoolProp(name, value);
    return true;
}

bool CShadowLabel::HandleCustomIntProp(const char* name, int value)
{
    if (std::string(name) == "shadowOpacity")
        m_shadowOpacity = value;
    else
        return CBaseCCBLayer::HandleCustomIntProp(name, value);
    return true;
}

bool CShadowLabel::HandlePropTypeFontTTF(const char* name, const char* value)
{
    if (std::string(name) != "fontName")
        return CBaseCCBLayer::HandlePropTypeFontTTF(name, value);
    m_fontName = value;
    return true;
}

bool CShadowLabel::HandlePropTypeFloatScale(const char* name, float value)
{
    if (std::string(name) != "fontSize")
        return CBaseCCBLayer::HandlePropTypeFloatScale(name, value);
    // In Chinese a size under 9 is raised to 9: 7 becomes 9, while 12 stays 12. The language is
    // read when the property arrives, so a later change does not alter the stored size.
    m_fontSize = (IsChinese() && value < 9.0f) ? 9.0f : value;
    return true;
}

bool CShadowLabel::HandlePropTypeSize(const char* name, const kengine::Size& value)
{
    if (std::string(name) != "dimensions")
        return CBaseCCBLayer::HandlePropTypeSize(name, value);
    setContentSize(value);
    return true;
}

bool CShadowLabel::HandlePropTypeIntegerLabeled(const char* name, int value)
{
    const std::string key(name);
    if (key == "horizontalAlignment")
        m_hAlignment = value;
    else if (key == "verticalAlignment")
        m_vAlignment = value;
    else
        return CBaseCCBLayer::HandlePropTypeIntegerLabeled(name, value);
    return true;
}

bool CShadowLabel::HandlePropTypeText(const char* name, const char* value)
{
    if (std::string(name) != "string")
        return CBaseCCBLayer::HandlePropTypeText(name, value);
    m_layoutText = value;
    return true;
}

bool CShadowLabel::HandlePropTypeColor3(const char* name, const kengine::Color3B& value)
{
    if (std::string(name) != "color")
        return CBaseCCBLayer::HandlePropTypeColor3(name, value);
    m_color = value;
    return true;
}

bool CShadowLabel::HandlePropTypeByte(const char* name, kengine::GLubyte value)
{
    if (std::string(name) != "opacity")
        return CBaseCCBLayer::HandlePropTypeByte(name, value);
    m_opacity = value;
    return true;
}

// ---------------------------------------------------------------- CCustomBMFontLabel

CCustomBMFontLabel::~CCustomBMFontLabel()
{
    End();
}

bool CCustomBMFontLabel::Init(const CSceneLayer::TInitInfo& info)
{
    const auto* record = dynamic_cast<const TCustomBMFontLabelInitInfo*>(&info);
    if (record == nullptr)
    {
        VexaLogger("FATAL", "CCustomBMFontLabel::Init needs a TCustomBMFontLabelInitInfo");
        std::abort();
    }
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_text = record->text;
    kengine::Node* label = nullptr;
    // The language and the layout's flag are checked once per Init; the label made here stays in
    // use until End.
    if (IsChinese() && m_chineseTranslation)
    {
        // The layout's scale becomes a font size: a scale of 2 gives 38.
        m_ttfLabel =
            kengine::LabelTTF::create(m_text.c_str(), CLocalizationMgr::CHINESE_FONT_NAME, m_scale * 19.0f);
        m_ttfLabel->retain();
        m_ttfLabel->setColor(m_color);
        m_ttfLabel->setOpacity(m_opacity);
        m_bitmapLabel = false;
        label = m_ttfLabel;
    }
    else
    {
        m_bmLabel = kengine::LabelBMFont::create(m_text.c_str(), m_font.c_str());
        // Creating the label from the font file may yield null. An empty label takes its place, so
        // the calls below and later setString calls have an object to work on.
        if (m_bmLabel == nullptr)
            m_bmLabel = kengine::LabelBMFont::create();
        m_bmLabel->retain();
        m_bmLabel->setColor(m_color);
        m_bmLabel->setOpacity(m_opacity);
        m_bitmapLabel = true;
        label = m_bmLabel;
    }
    label->setAnchorPoint(getAnchorPoint());
    addChild(label);
    return IsInitialised();
}

void CCustomBMFontLabel::RemoveLabels()
{
    // Detach needs a reference to a Node pointer, which the typed members cannot bind to. Hence
    // the local copies, and the members have to be nulled by hand afterwards.
    kengine::Node* ttf = m_ttfLabel;
    kengine::Node* bm = m_bmLabel;
    Detach(ttf);
    Detach(bm);
    m_ttfLabel = nullptr;
    m_bmLabel = nullptr;
}

void CCustomBMFontLabel::End()
{
    if (!IsInitialised())
        return;
    RemoveLabels();
    CBaseCCBLayer::End();
}

void CCustomBMFontLabel::onEnter()
{
    if (!IsInitialised())
        Init(TCustomBMFontLabelInitInfo());
    CBaseCCBLayer::onEnter();
}

void CCustomBMFontLabel::setString(const char* text)
{
    // Stored first, with null turned into an empty text, so getString is right whether or not a
    // label exists yet.
    m_text = text != nullptr ? text : "";
    if (!IsInitialised())
    {
        Init(TCustomBMFontLabelInitInfo(m_text));
        return;
    }
    // Init fills one of the two pointers, so the one that is not null is the label on screen.
    if (m_ttfLabel != nullptr)
        m_ttfLabel->setString(m_text.c_str());
    else if (m_bmLabel != nullptr)
        m_bmLabel->setString(m_text.c_str());
}

void CCustomBMFontLabel::setColor(const kengine::Color3B& color)
{
    if (color == m_color)
        return;
    if (m_ttfLabel != nullptr)
        m_ttfLabel->setColor(color);
    else if (m_bmLabel != nullptr)
        m_bmLabel->setColor(color);
    m_color = color;
}

void CCustomBMFontLabel::setOpacity(kengine::GLubyte opacity)
{
    m_opacity = opacity;
    if (m_ttfLabel != nullptr)
        m_ttfLabel->setOpacity(opacity);
    else if (m_bmLabel != nullptr)
        m_bmLabel->setOpacity(opacity);
}

bool CCustomBMFontLabel::HandleCustomStringProp(const char* name, const char* value)
{
    const std::string key(name);
    // Both names, and the two typed font handlers below, write the same field; the last one read
    // wins.
    if (key == "string")
        m_text = value;
    else if (key == "fontName" || key == "fntFile")
        m_font = value;
    else
        return CBaseCCBLayer::HandleCustomStringProp(name, value);
    return true;
}

bool CCustomBMFontLabel::HandleCustomBoolProp(const char* name, bool value)
{
    if (std::string(name) != "chineseTranslation")
        return CBaseCCBLayer::HandleCustomBoolProp(name, value);
    m_chineseTranslation = value;
    return true;
}

bool CCustomBMFontLabel::HandlePropTypeFloatScale(const char* name, float value)
{
    if (std::string(name) != "scale")
        return CBaseCCBLayer::HandlePropTypeFloatScale(name, value);
    // Taken here, so the base layer does not get this property; Init multiplies it into the
    // TrueType font size.
    m_scale = value;
    return true;
}

bool CCustomBMFontLabel::HandlePropTypeFntFile(const char* name, const char* value)
{
    if (std::string(name) != "fntFile")
        return CBaseCCBLayer::HandlePropTypeFntFile(name, value);
    m_font = value;
    return true;
}

bool CCustomBMFontLabel::HandlePropTypeFontTTF(const char* name, const char* value)
{
    if (std::string(name) != "fontName")
        return CBaseCCBLayer::HandlePropTypeFontTTF(name, value);
    m_font = value;
    return true;
}

bool CCustomBMFontLabel::HandlePropTypeText(const char* name, const char* value)
{
    if (std::string(name) != "string")
        return CBaseCCBLayer::HandlePropTypeText(name, value);
    m_text = value;
    return true;
}

bool CCustomBMFontLabel::HandlePropTypeColor3(const char* name, const kengine::Color3B& value)
{
    if (std::string(name) != "color")
        return CBaseCCBLayer::HandlePropTypeColor3(name, value);
    m_color = value;
    return true;
}

bool CCustomBMFontLabel::HandlePropTypeByte(const char* name, kengine::GLubyte value)
{
    if (std::string(name) != "opacity")
        return CBaseCCBLayer::HandlePropTypeByte(name, value);
    m_opacity = value;
    return true;
}

bool CCustomBMFontLabel::HandlePropTypeBlendFunc(const char* name, const kengine::BlendFunc& value)
{
    if (std::string(name) != "blendFunc")
        return CBaseCCBLayer::HandlePropTypeBlendFunc(name, value);
    m_blend = value;
    return true;
}
