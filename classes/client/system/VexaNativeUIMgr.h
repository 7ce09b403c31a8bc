// The native-UI bridge: URLs in the platform browser and the backend library's loading
// indicator. Text fields and HTML content do not exist on this platform.
#pragma once

#include <string>

class CVexaNativeUIMgr
{
public:
    static CVexaNativeUIMgr* CreateAndInit();

    CVexaNativeUIMgr() = default;
    virtual ~CVexaNativeUIMgr();

    bool Init();
    void End();

    void OpenUrl(const char* url);
    // The values go to Java unchanged.
    void LoadingIndicator(bool show, int first, int second, bool flag);

    bool HasNativeUISupport() const { return false; }
    void ShowTextfield(float x, float y, float width, float height, const char* text, int flags);
    void RemoveTextfield();
    void CustomizeTextfield(int value, float first, float second, float third);
    void SetTextfieldText(const char* text);
    std::string GetTextfieldText();
    void OpenKeyboardOnTextfield();
    void HideKeyboardOnTextfield();
    void SetTextfieldMaxCharacters(int count);
    void ShowHtmlContent(float x, float y, float width, float height, const char* html);
    void ShowRatePopup(const char* title, const char* message, const char* rateText, const char* laterText,
                       const char* neverText);

private:
    bool m_bInitialized = false;
};
