// Every layout class of the game, by the class name its layout files use. Screens add their rows.
#include "view/gui/BasicPopupImage.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/DeformableSprite.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/SaveGameNotify.h"
#include "view/screens/SplashScreenVexa.h"

#include "kengine/Layer.h"

namespace
{
struct TLoaderRow
{
    const char* className;
    kengine::NodeLoader* (*make)();
};

template <class T> kengine::NodeLoader* Generic()
{
    return CGenericLoader<T>::loader();
}

template <class T> kengine::NodeLoader* Cocos()
{
    return CGenericCocosLoader<T>::loader();
}

const TLoaderRow kLoaders[] = {
    // Engine node kinds.
    {"CCNode", &Cocos<kengine::Node>},
    {"CCLayer", &Cocos<kengine::Layer>},
    {"CCBFile", &Cocos<kengine::Node>},
    {"CCLabelBMFont", &Generic<CCustomBMFontLabel>},
    // Buttons.
    {CItemsButton::kCCBClassName, &Generic<CItemsButton>},
    {CNormalButton::kCCBClassName, &Generic<CNormalButton>},
    {CPremiumButton::kCCBClassName, &Generic<CPremiumButton>},
    {CPremiumShopButton::kCCBClassName, &Generic<CPremiumShopButton>},
    {CCustomButton::kCCBClassName, &Generic<CCustomButton>},
    // Popups.
    {CBasicPopup::kCCBClassName, &Generic<CBasicPopup>},
    {CWaitPopup::kCCBClassName, &Generic<CWaitPopup>},
    {CErrorPopup::kCCBClassName, &Generic<CErrorPopup>},
    {CBasicPopupImage::kCCBClassName, &Generic<CBasicPopupImage>},
    // Lists, scrolls and their rows.
    {CVList::kCCBClassName, &Generic<CVList>},
    {CHList::kCCBClassName, &Generic<CHList>},
    {CCCBScroll::kCCBClassName, &Generic<CCCBScroll>},
    {CScrollableNode::kCCBClassName, &Generic<CScrollableNode>},
    {CTiableSpriteContainer::kCCBClassName, &Generic<CTiableSpriteContainer>},
    // Components.
    {CShadowLabel::kCCBClassName, &Generic<CShadowLabel>},
    {CCustomBMFontLabel::kCCBClassName, &Generic<CCustomBMFontLabel>},
    {CSaveGameNotify::kCCBClassName, &Generic<CSaveGameNotify>},
    // Start-up screens.
    {CSplashScreenVexa::kCCBClassName, &Generic<CSplashScreenVexa>},
};
} // namespace

void CGameViewDirector::_RegisterGameLoaders(kengine::NodeLoaderLibrary* library)
{
    for (const TLoaderRow& row : kLoaders)
        library->registerNodeLoader(row.className, row.make());
}
