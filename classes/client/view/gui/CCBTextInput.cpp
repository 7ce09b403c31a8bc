/*
 * Puts an editable text field into a layout by swapping a model label for an edit box that takes
 * over its font and colour. PreInitialize makes the swap, and Init then sets up the box from the
 * record. The box reports back through its delegate calls: changed text is filtered and written
 * back, and a return stores the text and fires the event. The keyboard is put away when the field
 * ends or a critical popup opens.
 */
#include "view/gui/CCBTextInput.h"

#include "view/gui/LayoutMembers.h"
#include "view/gui/TextFilter.h"

#include "server/GameService.h"

#include "kengine/EGLView.h"
#include "kengine/Sprite.h"
#include "kengine/Utf8.h"

CCCBTextInput::~CCCBTextInput()
{
    End();
    // The box may be held elsewhere and outlive this object, so it must not keep a delegate that
    // is gone.
    if (m_editBox != nullptr)
        m_editBox->setDelegate(nullptr);
    m_event.Clear();
}

void CCCBTextInput::PreInitialize(const char* className)
{
    CBaseCCBLayer::PreInitialize(className);
    // The box is made once; a later call runs only the base step and keeps it.
    if (m_editBox != nullptr)
        return;
    kengine::Scale9Sprite* background =
        kengine::Scale9Sprite::createWithSpriteFrameName(kTransparentFrame, kengine::Rect());
    // The box takes the layer's size as it is now, and a later change of that size does not reach
    // it from here.
    m_editBox = kengine::EditBox::create(getContentSize(), background);
    if (m_model != nullptr)
    {
        m_editBox->setFont(m_model->getFontName(), m_model->getFontSize());
        m_editBox->setFontColor(m_model->getColor());
    }
    m_editBox->setInputMode(kengine::kEditBoxInputModeSingleLine);
    m_editBox->setReturnType(kengine::kKeyboardReturnTypeDone);
    m_editBox->setInputFlag(kengine::kEditBoxInputFlagSensitive);
    m_editBox->setAnchorPoint(kengine::Point(0, 0));
    m_editBox->setPosition(kengine::Point(0, 0));
    m_editBox->setDelegate(this);
    addChild(m_editBox);
    if (m_model != nullptr)
    {
        // Font and colour have been read by now. Removing the label can destroy it, so the pointer
        // is cleared with it.
        m_model->removeFromParentAndCleanup(true);
        m_model = nullptr;
    }
}

bool CCCBTextInput::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const STIInitInfo*>(&info);
    const STIInitInfo defaults;
    const STIInitInfo& r = record != nullptr ? *record : defaults;
    setAnchorPoint(kengine::Point(0, 0));
    m_clearOnEdit = r.clearOnEdit;
    m_secondFlag = r.secondFlag;
    m_returnedText.clear();
    m_textAtStart.clear();
    m_charClass = r.charClass;
    if (m_editBox != nullptr)
    {
        m_editBox->setMaxLength(r.maxLength);
        m_editBox->setPlaceHolder(r.hint.c_str());
        // A reused box starts from the record, not from what the last player typed.
        m_editBox->setText(r.text.c_str());
        m_editBox->setInputMode(r.singleLine ? kengine::kEditBoxInputModeSingleLine
                                             : kengine::kEditBoxInputModeAny);
        // Password wins when both flags are set. The last branch is needed too: it clears a flag
        // left on the box by an earlier Init.
        if (r.password)
            m_editBox->setInputFlag(kengine::kEditBoxInputFlagPassword);
        else if (r.capitalizeWords)
            m_editBox->setInputFlag(kengine::kEditBoxInputFlagInitialCapsWord);
        else
            m_editBox->setInputFlag(kengine::kEditBoxInputFlagSensitive);
    }
    if (CGameService* service = CGameService::GetInstance())
        Listen(service->m_events.eOnCriticalPopupOpened, this, &CCCBTextInput::OnEnterCriticalPopup);
    return IsInitialised();
}

void CCCBTextInput::End()
{
    if (!IsInitialised())
        return;
    if (m_editBox != nullptr)
        m_editBox->closeKeyboard();
    CBaseCCBLayer::End();
}

// Before PreInitialize has made the box, the getters give empty strings and the setters do
// nothing.
std::string CCCBTextInput::GetString() const
{
    return m_editBox != nullptr ? m_editBox->getText() : "";
}

void CCCBTextInput::SetString(const std::string& text)
{
    // Text set from code passes the same filter as typed text.
    if (m_editBox != nullptr)
        m_editBox->setText(CheckText(text).c_str());
}

std::string CCCBTextInput::GetHintValue() const
{
    return m_editBox != nullptr ? m_editBox->getPlaceHolder() : "";
}

void CCCBTextInput::SetMaxLength(int length)
{
    if (m_editBox != nullptr)
        m_editBox->setMaxLength(length);
}

void CCCBTextInput::ClickTextfield(bool open)
{
    if (open)
    {
        if (m_editBox != nullptr)
            m_editBox->openKeyboard();
        return;
    }
    // Closing goes through the view and not through this box, so it also works when there is no
    // box.
    kengine::EGLView::getInstance()->setIMEKeyboardState(false);
}

void CCCBTextInput::OnEnterCriticalPopup(void*)
{
    ClickTextfield(false);
}

void CCCBTextInput::editBoxEditingDidBegin(kengine::EditBox* box)
{
    if (m_clearOnEdit)
        box->setText("");
    // Read after the clearing: a box holding "Ana" gives an empty start text when m_clearOnEdit is
    // set, and "Ana" otherwise.
    m_textAtStart = box->getText();
}

void CCCBTextInput::editBoxTextChanged(kengine::EditBox* box, const std::string& text)
{
    box->setText(CheckText(text).c_str());
}

void CCCBTextInput::editBoxReturn(kengine::EditBox* box)
{
    // Stored before the event, so listeners find the new text in place.
    m_returnedText = box->getText();
    m_event(this);
}

std::string CCCBTextInput::CheckText(const std::string& text) const
{
    // Filter gives a new string and the spaces are taken from that, so the caller's text is not
    // changed.
    std::string out = textfilter::Filter(text, m_charClass);
    EraseSpaces(out);
    return out;
}

void CCCBTextInput::EraseSpaces(std::string& text)
{
    textfilter::EraseSpaces(text);
}

// The character comes as a string because one UTF-8 character can take several bytes.
bool CCCBTextInput::IsValidChar(const std::string& character) const
{
    return textfilter::IsValidChar(character, m_charClass);
}

const CBaseCCBLayer::TMemberTable* CCCBTextInput::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("model", &CCCBTextInput::m_model),
        Member("bg", &CCCBTextInput::m_bg),
    };
    return &kMembers;
}
