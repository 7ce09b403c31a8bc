// Every layout class of the game, by the class name its layout files use. Screens add their rows.
#include "view/gui/BarGraph.h"
#include "view/gui/BasicPopupImage.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/ChangeNamePopup.h"
#include "view/gui/CheckBox.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CounterNotifier.h"
#include "view/gui/CustomButton.h"
#include "view/gui/CustomNodes.h"
#include "view/gui/DeformableSprite.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/HintPopup.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutNodes.h"
#include "view/gui/ListPopUp.h"
#include "view/gui/NewsPopup.h"
#include "view/gui/RewardSlots.h"
#include "view/gui/SaveGameNotify.h"
#include "view/gui/Tabs.h"
#include "view/gui/TearableNode.h"
#include "view/gui/TimerComponent.h"
#include "view/gui/TutorialNode.h"
#include "view/screens/SplashScreen.h"
#include "view/screens/SplashScreenVexa.h"
#include "view/screens/progress/TooltipLayer.h"
#include "view/screens/progress/TutorialPopups.h"
#include "view/screens/city/FooterNode.h"
#include "view/screens/city/HeaderCompMain.h"
#include "view/screens/social/MailReader.h"
#include "view/screens/social/MailScreens.h"
#include "view/screens/social/NewsSlots.h"
#include "view/screens/city/CityFooter.h"
#include "view/screens/city/BuildingGeneral.h"
#include "view/screens/city/BuildingLayer.h"
#include "view/screens/city/BuildingLists.h"
#include "view/screens/city/CityAmbience.h"
#include "view/screens/city/CityTaskList.h"
#include "view/screens/city/BulletinScreens.h"
#include "view/screens/city/HeaderCity.h"
#include "view/screens/city/CityIcons.h"
#include "view/screens/city/HubParts.h"
#include "view/screens/city/LevelIcon.h"
#include "view/screens/city/RequisitesList.h"
#include "view/screens/city/SmallBuildingScreens.h"
#include "view/screens/city/TaskList.h"
#include "view/screens/city/ResourceRows.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/startup/AccountManagePopups.h"
#include "view/screens/startup/AccountPopups.h"
#include "view/screens/startup/ChangePopup.h"
#include "view/screens/startup/DebugLoginPopup.h"
#include "view/screens/debug/DebugToolScreens.h"
#include "view/screens/startup/PasswordPopups.h"
#include "view/screens/startup/RegisterPopups.h"
#include "view/screens/startup/SettingsPopup.h"
#include "view/screens/startup/TermsPopups.h"
#include "view/screens/startup/UniversePopups.h"
#include "view/screens/cards/CardEffects.h"
#include "view/screens/cards/CardSliderBar.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardFlowSlots.h"
#include "view/screens/cards/CardFlowTooltips.h"
#include "view/screens/cards/CardStatus.h"
#include "view/screens/cards/CardLevel.h"
#include "view/screens/cards/CardNamePopup.h"
#include "view/screens/cards/CardOfferPopup.h"
#include "view/screens/cards/CardsLevelUpPopup.h"
#include "view/screens/cards/CardsFussion.h"
#include "view/screens/cards/Field.h"
#include "view/screens/cards/FieldPlayerSlot.h"
#include "view/screens/cards/MatchCardsLayer.h"
#include "view/screens/cards/PlayerCardsLayer.h"
#include "view/screens/cards/SellCardsPopup.h"
#include "view/screens/cards/TeamCardsLayer.h"
#include "view/screens/duels/DuelFinishLayer.h"
#include "view/screens/duels/DuelReportPopup.h"
#include "view/screens/duels/DuelReportSlots.h"
#include "view/screens/duels/DuelRewards.h"
#include "view/screens/duels/DuelScreens.h"
#include "view/screens/duels/DuelSearch.h"
#include "view/screens/finish/FinishSlots.h"
#include "view/screens/finish/MatchFinish.h"
#include "view/screens/finish/ResultPanels.h"
#include "view/screens/match/CardClash.h"
#include "view/screens/match/DisplayBoard.h"
#include "view/screens/match/MatchEffortSlider.h"
#include "view/screens/match/MatchEventSlots.h"
#include "view/screens/match/MatchEventTimers.h"
#include "view/screens/match/MatchMainLayer.h"
#include "view/screens/match/MatchFieldComp.h"
#include "view/screens/match/MatchPausePopup.h"
#include "view/screens/match/MatchTeamLayer.h"
#include "view/screens/match/MiniFieldComp.h"
#include "view/screens/match/PlayerCardsPopup.h"
#include "view/screens/match/PowerMoveWidgets.h"
#include "view/screens/prematch/MatchPreviousInfo.h"
#include "view/screens/prematch/PlayerSlots.h"
#include "view/screens/team/AssocTransferTeamFootLayer.h"
#include "view/screens/social/ChatLayer.h"
#include "view/screens/team/StrategyFormationPopup.h"
#include "view/screens/team/TeamLayer.h"
#include "view/screens/team/TeamLayerFooter.h"
#include "view/screens/team/TeamSlots.h"
#include "view/screens/profile/ProfileNode.h"
#include "view/screens/profile/FavTeamScreens.h"
#include "view/screens/profile/ProfileTabs.h"
#include "view/screens/profile/PublicProfileLayer.h"
#include "view/screens/profile/ShieldEditor.h"
#include "view/screens/profile/ShirtEditor.h"
#include "view/screens/challenge/ChallengeFinsihInfo.h"
#include "view/screens/challenge/ChallengeSlots.h"
#include "view/screens/challenge/MainChallenge.h"
#include "view/screens/city/StadiumLayer.h"
#include "view/screens/progress/AchievementNotify.h"
#include "view/screens/progress/AchievementScreens.h"
#include "view/screens/progress/EventScreens.h"
#include "view/screens/progress/QuestScreens.h"
#include "view/screens/progress/EpisodeCompletedPopup.h"
#include "view/screens/social/AssocMembersList.h"
#include "view/screens/social/AssocPopups.h"
#include "view/screens/social/AssocProfileLayer.h"
#include "view/screens/social/AssocScreens.h"
#include "view/screens/social/AssociationSlots.h"
#include "view/screens/social/CreateAssocLayer.h"
#include "view/screens/social/MemberOffice.h"
#include "view/screens/social/MembersLostPopup.h"
#include "view/screens/social/TransferCardSlot.h"
#include "view/screens/prematch/MatchStatistics.h"
#include "view/screens/league/LeagueEndScreens.h"
#include "view/screens/league/LeagueMainLayer.h"
#include "view/screens/league/LeagueRows.h"
#include "view/screens/league/LeagueSlot.h"
#include "view/screens/ranking/RankingScreens.h"
#include "view/screens/cards/CardAlbum.h"
#include "view/screens/cards/OpenCardPackLayer.h"
#include "view/screens/shop/PremiumShopPopUp.h"
#include "view/screens/shop/SafetyBoxes.h"
#include "view/screens/shop/ShopLockerLayer.h"
#include "view/screens/shop/ShopSlots.h"
#include "view/screens/progress/LevelUpPopups.h"
#include "view/screens/progress/OfferPopups.h"

#include "kengine/Layer.h"

namespace
{
// One entry of the table below: a layout class name and the function that makes its loader. The
// entry holds a function and not a finished loader, so setting up the table at program start
// creates no engine objects; loaders come into being when _RegisterGameLoaders walks the rows.
// Both members are plain pointers, which lets a row be written as a simple brace pair.
struct TLoaderRow
{
    // The key under which the loader is registered. The row borrows the characters and does not
    // copy them, so they must live as long as the table; string literals and static class
    // constants do. The text has to equal the class name written in the layout files exactly, so
    // renaming a C++ class needs no change here, but changing its kCCBClassName does need matching
    // layouts.
    const char* className;
    // Takes no arguments and returns the base loader type, which is what allows loaders of
    // unrelated node classes to sit in one array. The three templates below produce functions of
    // exactly this type.
    kengine::NodeLoader* (*make)();
};

// Maker for the game's own node classes, and the one nearly all rows use. The wrapper is there for
// its signature: a pointer to a function returning a derived loader does not convert to one
// returning kengine::NodeLoader*, whereas the returned pointer itself does. Naming &Generic<T> in
// a row makes the compiler generate the function for that class, so the header that defines T has
// to be included above.
template <class T> kengine::NodeLoader* Generic()
{
    // Any conversion from the specific loader type to the base type happens at this return, where
    // the compiler can check that the two are related.
    return CGenericLoader<T>::loader();
}

// Maker for plain engine classes, used by the rows for CCNode, CCLayer and CCBFile. The engine
// types do not supply a name constant to these rows, so their names are written out as literals.
// The loader template differs from the one in Generic, and a class of the game belongs with
// Generic or Own instead. The same engine class may serve several names: CCNode and CCBFile both
// use kengine::Node.
template <class T> kengine::NodeLoader* Cocos()
{
    // Same role as the return in Generic: the loader leaves here as a base pointer, so the table
    // does not need to know which template made it.
    return CGenericCocosLoader<T>::loader();
}

// Classes with a loader of their own.
template <class L> kengine::NodeLoader* Own()
{
    // The template argument is the loader class itself and not the node class, unlike in Generic
    // and Cocos. A row therefore names two classes: CCustomLabelTTF gives the name and
    // CCustomLabelTTFLoader makes the loader. The particle system and sound event rows follow the
    // same pattern. L needs a static loader function callable without arguments.
    return L::loader();
}

// To add a screen, include its header and add a row; the array takes its length from the rows and
// the loop follows it. The name and the maker are separate expressions of common types, so a row
// that pairs one class's name with another class's maker still compiles: check that both halves
// match. The CNewsPopup row, for example, pairs "popupInfoNewsWeb" with the function that returns
// CGenericLoader<CNewsPopup>::loader(). One class may appear under two names, as
// CCustomBMFontLabel does for CCLabelBMFont and for its own name. The group headings serve the
// reader and have no effect at run time.
const TLoaderRow kLoaders[] = {
    // Engine node kinds.
    {"CCNode", &Cocos<kengine::Node>},
    {"CCLayer", &Cocos<kengine::Layer>},
    {"CCBFile", &Cocos<kengine::Node>},
    {"CCLabelBMFont", &Generic<CCustomBMFontLabel>},
    {CCustomLabelTTF::kCCBClassName, &Own<CCustomLabelTTFLoader>},
    // Buttons.
    {CItemsButton::kCCBClassName, &Generic<CItemsButton>},
    {CNormalButton::kCCBClassName, &Generic<CNormalButton>},
    {CPremiumButton::kCCBClassName, &Generic<CPremiumButton>},
    {CPremiumShopButton::kCCBClassName, &Generic<CPremiumShopButton>},
    {CCustomButton::kCCBClassName, &Generic<CCustomButton>},
    {CCheckBox::kCCBClassName, &Generic<CCheckBox>},
    // Popups.
    {CBasicPopup::kCCBClassName, &Generic<CBasicPopup>},
    {CWaitPopup::kCCBClassName, &Generic<CWaitPopup>},
    {CErrorPopup::kCCBClassName, &Generic<CErrorPopup>},
    {CBasicPopupImage::kCCBClassName, &Generic<CBasicPopupImage>},
    {CConfirmationPopup::kCCBClassName, &Generic<CConfirmationPopup>},
    {CAttentionPopup::kCCBClassName, &Generic<CAttentionPopup>},
    {CBasicInputPopup::kCCBClassName, &Generic<CBasicInputPopup>},
    {CNewsPopup::kCCBClassName, &Generic<CNewsPopup>},
    {CHintPopup::kCCBClassName, &Generic<CHintPopup>},
    {CListPopUp::kCCBClassName, &Generic<CListPopUp>},
    {CChangeNamePopup::kCCBClassName, &Generic<CChangeNamePopup>},
    // Lists, scrolls and their rows.
    {CVList::kCCBClassName, &Generic<CVList>},
    {CHList::kCCBClassName, &Generic<CHList>},
    {CCCBScroll::kCCBClassName, &Generic<CCCBScroll>},
    {CScrollableNode::kCCBClassName, &Generic<CScrollableNode>},
    {CCollectRewardSlot::kCCBClassName, &Generic<CCollectRewardSlot>},
    {CRewardSlot::kCCBClassName, &Generic<CRewardSlot>},
    {CTextSlot::kCCBClassName, &Generic<CTextSlot>},
    {CPopupItemSlot::kCCBClassName, &Generic<CPopupItemSlot>},
    // Special nodes.
    {CAnimableNode::kCCBClassName, &Generic<CAnimableNode>},
    {CScissorNode::kCCBClassName, &Generic<CScissorNode>},
    {CFoilNode::kCCBClassName, &Generic<CFoilNode>},
    {CTiableSpriteContainer::kCCBClassName, &Generic<CTiableSpriteContainer>},
    {CTearableNode::kCCBClassName, &Generic<CTearableNode>},
    {CCustomParticleSystem::kCCBClassName, &Own<CCustomParticleSystemLoader>},
    {CCustomSoundEvent::kCCBClassName, &Own<CCustomSoundEventLoader>},
    // Components.
    {CShadowLabel::kCCBClassName, &Generic<CShadowLabel>},
    {CCustomBMFontLabel::kCCBClassName, &Generic<CCustomBMFontLabel>},
    {CSaveGameNotify::kCCBClassName, &Generic<CSaveGameNotify>},
    {CTabsContainer::kCCBClassName, &Generic<CTabsContainer>},
    {CCounterNotifier::kCCBClassName, &Generic<CCounterNotifier>},
    {CCounterNotifierOffers::kCCBClassName, &Generic<CCounterNotifierOffers>},
    {CTimerComponent::kCCBClassName, &Generic<CTimerComponent>},
    {CBarGraph::kCCBClassName, &Generic<CBarGraph>},
    {CPowerupSpark::kCCBClassName, &Generic<CPowerupSpark>},
    {CCCBTextInput::kCCBClassName, &Generic<CCCBTextInput>},
    // Start-up screens.
    {CSplashScreenVexa::kCCBClassName, &Generic<CSplashScreenVexa>},
    // Tutorial steps.
    {CTutorialPopup::kCCBClassName, &Generic<CTutorialPopup>},
    {CTutorialEditPopup::kCCBClassName, &Generic<CTutorialEditPopup>},
    {CTooltipLayer::kCCBClassName, &Generic<CTooltipLayer>},
    {CSplashScreen::kCCBClassName, &Generic<CSplashScreen>},
    {CUniverseJoinPopup::kCCBClassName, &Generic<CUniverseJoinPopup>},
    {CUniverseSelectPopup::kCCBClassName, &Generic<CUniverseSelectPopup>},
    {CServerSlot::kCCBClassName, &Generic<CServerSlot>},
    {CNewTermsPopup::kCCBClassName, &Generic<CNewTermsPopup>},
    {CChangeTermsPopup::kCCBClassName, &Generic<CChangeTermsPopup>},
    {CLoginBasicPopup::kCCBClassName, &Generic<CLoginBasicPopup>},
    {CMyAccountPopup::kCCBClassName, &Generic<CMyAccountPopup>},
    {CChangePopup::kCCBClassName, &Generic<CChangePopup>},
    {CAccountCreatePopup::kCCBClassName, &Generic<CAccountCreatePopup>},
    {CConfirmRegisterPopup::kCCBClassName, &Generic<CConfirmRegisterPopup>},
    {CAccountMailConfirmPopup::kCCBClassName, &Generic<CAccountMailConfirmPopup>},
    {CChangePasswordPopup::kCCBClassName, &Generic<CChangePasswordPopup>},
    {CForgotPasswordPopup::kCCBClassName, &Generic<CForgotPasswordPopup>},
    {CChangePasswordWithCodePopup::kCCBClassName, &Generic<CChangePasswordWithCodePopup>},
    {CAccountManagePopup::kCCBClassName, &Generic<CAccountManagePopup>},
    {CAccountAssociatePopup::kCCBClassName, &Generic<CAccountAssociatePopup>},
    {CAccountCreateLoginPasswordPopup::kCCBClassName, &Generic<CAccountCreateLoginPasswordPopup>},
    {CTermsPopup::kCCBClassName, &Generic<CTermsPopup>},
    {CSettingsPopup::kCCBClassName, &Generic<CSettingsPopup>},
    {CSettingsSlot::kCCBClassName, &Generic<CSettingsSlot>},
    {CSettingsSwitchSlot::kCCBClassName, &Generic<CSettingsSwitchSlot>},
    {CSettingsToggleSlot::kCCBClassName, &Generic<CSettingsToggleSlot>},
    {CSettingsInfoSlot::kCCBClassName, &Generic<CSettingsInfoSlot>},
    // City hub.
    {CHeaderCompMain::kCCBClassName, &Generic<CHeaderCompMain>},
    {CAvatarSlot::kCCBClassName, &Generic<CAvatarSlot>},
    {CHeaderCompBack::kCCBClassName, &Generic<CHeaderCompBack>},
    {CHeaderCompBackTabs::kCCBClassName, &Generic<CHeaderCompBackTabs>},
    {CHeaderCompTabs::kCCBClassName, &Generic<CHeaderCompTabs>},
    {CHeaderCompThreeTabs::kCCBClassName, &Generic<CHeaderCompThreeTabs>},
    {CHeaderCompFilter::kCCBClassName, &Generic<CHeaderCompFilter>},
    {CHeaderRed::kCCBClassName, &Generic<CHeaderRed>},
    {CHeaderSubtitle::kCCBClassName, &Generic<CHeaderSubtitle>},
    {CFooterNode::kCCBClassName, &Generic<CFooterNode>},
    {CFooterHeader::kCCBClassName, &Generic<CFooterHeader>},
    {CHeaderCompCity::kCCBClassName, &Generic<CHeaderCompCity>},
    {CCityFooter::kCCBClassName, &Generic<CCityFooter>},
    {CCityFooterSlot::kCCBClassName, &Generic<CCityFooterSlot>},
    {CCityTaskList::kCCBClassName, &Generic<CCityTaskList>},
    {CProcessSlot::kCCBClassName, &Generic<CProcessSlot>},
    {CBuildingPowerUps::kCCBClassName, &Generic<CBuildingPowerUps>},
    {CResourceSlot::kCCBClassName, &Generic<CResourceSlot>},
    {CTooltipResources::kCCBClassName, &Generic<CTooltipResources>},
    // City map and building screens.
    {CLevelIcon::kCCBClassName, &Generic<CLevelIcon>},
    {CBuildingReward::kCCBClassName, &Generic<CBuildingReward>},
    {CCitySnow::kCCBClassName, &Generic<CCitySnow>},
    {CBuildingLayer::kCCBClassName, &Generic<CBuildingLayer>},
    {CRequisitesList::kCCBClassName, &Generic<CRequisitesList>},
    {CBuildingGeneral::kCCBClassName, &Generic<CBuildingGeneral>},
    {CBuildingImageContainer::kCCBClassName, &Generic<CBuildingImageContainer>},
    {CTaskList::kCCBClassName, &Generic<CTaskList>},
    {CTaskSlot::kCCBClassName, &Generic<CTaskSlot>},
    {CTaskListShop::kCCBClassName, &Generic<CTaskListShop>},
    {CBuildingList::kCCBClassName, &Generic<CBuildingList>},
    {CShopList::kCCBClassName, &Generic<CShopList>},
    {CBuildingListSlot::kCCBClassName, &Generic<CBuildingListSlot>},
    {CFanClub::kCCBClassName, &Generic<CFanClub>},
    {CFanClubSlot::kCCBClassName, &Generic<CFanClubSlot>},
    {CGiftShop::kCCBClassName, &Generic<CGiftShop>},
    {CExchanger::kCCBClassName, &Generic<CExchanger>},
    {CBulletinTicker::kCCBClassName, &Generic<CBulletinTicker>},
    {CBulletinPopup::kCCBClassName, &Generic<CBulletinPopup>},
    {CBulletinSlot::kCCBClassName, &Generic<CBulletinSlot>},
    {CHeaderCitySlot::kCCBClassName, &Generic<CHeaderCitySlot>},
    {CHeaderCityFxTickets::kCCBClassName, &Generic<CHeaderCityFxTickets>},
    {CHeaderCityFxIcon::kCCBClassName, &Generic<CHeaderCityFxIcon>},
    {CSponsorCodeIcon::kCCBClassName, &Generic<CSponsorCodeIcon>},
    {CEventsIcon::kCCBClassName, &Generic<CEventsIcon>},
    {CRecommendedMissionIcon::kCCBClassName, &Generic<CRecommendedMissionIcon>},
    {CRecommendedMissionIconDetail::kCCBClassName, &Generic<CRecommendedMissionIconDetail>},
    {CLeagueIcon::kCCBClassName, &Generic<CLeagueIcon>},
    // Card screens.
    {CCardFlowCard::kCCBClassName, &Generic<CCardFlowCard>},
    {CCardLevel::kCCBClassName, &Generic<CCardLevel>},
    {CCardFlow::kCCBClassName, &Generic<CCardFlow>},
    {CCardSliderBar::kCCBClassName, &Generic<CCardSliderBar>},
    {CCardStatus::kCCBClassName, &Generic<CCardStatus>},
    {CPerkTooltip::kCCBClassName, &Generic<CPerkTooltip>},
    {CLevelTooltip::kCCBClassName, &Generic<CLevelTooltip>},
    {CCardSlideHint::kCCBClassName, &Generic<CCardSlideHint>},
    {CTutorialNode::kCCBClassName, &Generic<CTutorialNode>},
    {CBuyCardEffect::kCCBClassName, &Generic<CBuyCardEffect>},
    {CHireCardEffect::kCCBClassName, &Generic<CHireCardEffect>},
    {CCardFlowSlotCard::kCCBClassName, &Generic<CCardFlowSlotCard>},
    {CCardFlowSlotGroup::kCCBClassName, &Generic<CCardFlowSlotGroup>},
    {CChangeCardNamePopup::kCCBClassName, &Generic<CChangeCardNamePopup>},
    {CSellCardsPopup::kCCBClassName, &Generic<CSellCardsPopup>},
    {CCardOfferPopup::kCCBClassName, &Generic<CCardOfferPopup>},
    {CCardsLevelUpPopup::kCCBClassName, &Generic<CCardsLevelUpPopup>},
    {CCardsFussionLayer::kCCBClassName, &Generic<CCardsFussionLayer>},
    {CCardsFussion::kCCBClassName, &Generic<CCardsFussion>},
    {CPlayerCardsLayer::kCCBClassName, &Generic<CPlayerCardsLayer>},
    {CTeamCardsLayer::kCCBClassName, &Generic<CTeamCardsLayer>},
    {CMatchCardsLayer::kCCBClassName, &Generic<CMatchCardsLayer>},
    {CFieldPlayerSlot::kCCBClassName, &Generic<CFieldPlayerSlot>},
    {CFieldButton::kCCBClassName, &Generic<CFieldButton>},
    {CField::kCCBClassName, &Generic<CField>},
    // The kick-off screen and its line-up rows.
    {CMatchPreviousInfo::kCCBClassName, &Generic<CMatchPreviousInfo>},
    {CPlayerSlotL::kCCBClassName, &Generic<CPlayerSlotL>},
    {CPlayerSlotR::kCCBClassName, &Generic<CPlayerSlotR>},
    // Match screens.
    {CDisplayBoard::kCCBClassName, &Generic<CDisplayBoard>},
    {CMatchFieldComp::kCCBClassName, &Generic<CMatchFieldComp>},
    {CSanctionCardComp::kCCBClassName, &Generic<CSanctionCardComp>},
    {CMiniFieldComp::kCCBClassName, &Generic<CMiniFieldComp>},
    {CTeamPlayerIcon::kCCBClassName, &Generic<CTeamPlayerIcon>},
    {CMatchEffortSlider::kCCBClassName, &Generic<CMatchEffortSlider>},
    {CMatchEventTimer::kCCBClassName, &Generic<CMatchEventTimer>},
    {CMatchEventTimers::kCCBClassName, &Generic<CMatchEventTimers>},
    {CMatchEventSlot::kCCBClassName, &Generic<CMatchEventSlot>},
    {CGoalEventSlot::kCCBClassName, &Generic<CGoalEventSlot>},
    {CLineSlot::kCCBClassName, &Generic<CLineSlot>},
    {CCardClashComp::kCCBClassName, &Generic<CCardClashComp>},
    {CCardClashBoard::kCCBClassName, &Generic<CCardClashBoard>},
    {CCardSkillIcon::kCCBClassName, &Generic<CCardSkillIcon>},
    {CCardClashTimer::kCCBClassName, &Generic<CCardClashTimer>},
    {CPlayerCardsPopup::kCCBClassName, &Generic<CPlayerCardsPopup>},
    {CPowerMoveButton::kCCBClassName, &Generic<CPowerMoveButton>},
    {CPowerMoveStepIcon::kCCBClassName, &Generic<CPowerMoveStepIcon>},
    {CMatchMainLayer::kCCBClassName, &Generic<CMatchMainLayer>},
    {CPowerMoveSteps::kCCBClassName, &Generic<CPowerMoveSteps>},
    {CMatchPausePopup::kCCBClassName, &Generic<CMatchPausePopup>},
    {CMatchTeamLayer::kCCBClassName, &Generic<CMatchTeamLayer>},
    // Team screen.
    {CTeamLayer::kCCBClassName, &Generic<CTeamLayer>},
    {CTeamLayerFooter::kCCBClassName, &Generic<CTeamLayerFooter>},
    {CStrategySlot::kCCBClassName, &Generic<CStrategySlot>},
    {CTeamFormationSlot::kCCBClassName, &Generic<CTeamFormationSlot>},
    {CStrategyFormationPopup::kCCBClassName, &Generic<CStrategyFormationPopup>},
    {CAssocTransferTeamFootLayer::kCCBClassName, &Generic<CAssocTransferTeamFootLayer>},
    // Profile screens.
    {CProfileNode::kCCBClassName, &Generic<CProfileNode>},
    // The own profile: tabs, information rows, sponsor codes, customisation rows.
    {CProfileTabs::kCCBClassName, &Generic<CProfileTabs>},
    {CProfileInfoLayer::kCCBClassName, &Generic<CProfileInfoLayer>},
    {CProfileInfoSlotGeneralBar::kCCBClassName, &Generic<CProfileInfoSlotGeneralBar>},
    {CProfileInfoSlotGeneral::kCCBClassName, &Generic<CProfileInfoSlotGeneral>},
    {CProfileInfoSlotProduction::kCCBClassName, &Generic<CProfileInfoSlotProduction>},
    {CProfileInfoSlotResources::kCCBClassName, &Generic<CProfileInfoSlotResources>},
    {CProfileInfoSlotNickServer::kCCBClassName, &Generic<CProfileInfoSlotNickServer>},
    {CProfileInfoSlotSponsorCode::kCCBClassName, &Generic<CProfileInfoSlotSponsorCode>},
    {CProfileInfoSlotSponsored::kCCBClassName, &Generic<CProfileInfoSlotSponsored>},
    {CSponsorCodePopup::kCCBClassName, &Generic<CSponsorCodePopup>},
    {CTeamCustomizeSlot::kCCBClassName, &Generic<CTeamCustomizeSlot>},
    {CFavTeamCustomizeSlot::kCCBClassName, &Generic<CFavTeamCustomizeSlot>},
    {CPublicProfileLayer::kCCBClassName, &Generic<CPublicProfileLayer>},
    {CFavTeamListLayer::kCCBClassName, &Generic<CFavTeamListLayer>},
    {CFavTeamSlot::kCCBClassName, &Generic<CFavTeamSlot>},
    {CFavTeamPopUp::kCCBClassName, &Generic<CFavTeamPopUp>},
    {CFavTeamReminderPopUp::kCCBClassName, &Generic<CFavTeamReminderPopUp>},
    {CCreateFavTeamLayer::kCCBClassName, &Generic<CCreateFavTeamLayer>},
    {CProfileShieldItemButton::kCCBClassName, &Generic<CProfileShieldItemButton>},
    {CProfileEditShield::kCCBClassName, &Generic<CProfileEditShield>},
    {CGenericTabsLayer::kCCBClassName, &Generic<CGenericTabsLayer>},
    {CProfileColorPicker::kCCBClassName, &Generic<CProfileColorPicker>},
    {CProfileColorMatrix::kCCBClassName, &Generic<CProfileColorMatrix>},
    {CProfileColorMatrixElement::kCCBClassName, &Generic<CProfileColorMatrixElement>},
    {CProfileItemSlot::kCCBClassName, &Generic<CProfileItemSlot>},
    {CProfileRowSlot::kCCBClassName, &Generic<CProfileRowSlot>},
    {CProfileEditShirt::kCCBClassName, &Generic<CProfileEditShirt>},
    // Match finish screen and its rows.
    {CMatchFinish::kCCBClassName, &Generic<CMatchFinish>},
    {CFinishEventSlotTitle::kCCBClassName, &Generic<CFinishEventSlotTitle>},
    {CFinishEventSlotAttendance::kCCBClassName, &Generic<CFinishEventSlotAttendance>},
    {CFinishMembersSlot::kCCBClassName, &Generic<CFinishMembersSlot>},
    {CFinishEventSlot::kCCBClassName, &Generic<CFinishEventSlot>},
    {CFinishCardXpSlot::kCCBClassName, &Generic<CFinishCardXpSlot>},
    {CFinishInfoShields::kCCBClassName, &Generic<CFinishInfoShields>},
    {CFinishInfoReward::kCCBClassName, &Generic<CFinishInfoReward>},
    {CFinishInfoSimple::kCCBClassName, &Generic<CFinishInfoSimple>},
    // Challenge screens.
    {CStadiumLayer::kCCBClassName, &Generic<CStadiumLayer>},
    {CChallengeStadiumSlot::kCCBClassName, &Generic<CChallengeStadiumSlot>},
    {CMainChallenge::kCCBClassName, &Generic<CMainChallenge>},
    {CChallengeEpSlot::kCCBClassName, &Generic<CChallengeEpSlot>},
    {CChallengeSlot::kCCBClassName, &Generic<CChallengeSlot>},
    {CChallengeSlotTitle::kCCBClassName, &Generic<CChallengeSlotTitle>},
    {CChallengeFinsihInfo::kCCBClassName, &Generic<CChallengeFinsihInfo>},
    {CChallengeCompletedEffect::kCCBClassName, &Generic<CChallengeCompletedEffect>},
    {CRewardStarsSlot::kCCBClassName, &Generic<CRewardStarsSlot>},
    {CEpisodeCompletedPopup::kCCBClassName, &Generic<CEpisodeCompletedPopup>},
    {CAchievementNotify::kCCBClassName, &Generic<CAchievementNotify>},
    // Missions, quest info and achievements.
    {CQuestEventTab::kCCBClassName, &Generic<CQuestEventTab>},
    {CQuestList::kCCBClassName, &Generic<CQuestList>},
    {CQuestAmbitSlot::kCCBClassName, &Generic<CQuestAmbitSlot>},
    {CQuestSlot::kCCBClassName, &Generic<CQuestSlot>},
    {CCompactQuestSlot::kCCBClassName, &Generic<CCompactQuestSlot>},
    {CRecomendedQuestSlot::kCCBClassName, &Generic<CRecomendedQuestSlot>},
    {CRecomendedQuestSlotTitle::kCCBClassName, &Generic<CRecomendedQuestSlotTitle>},
    {CDailyQuestSlot::kCCBClassName, &Generic<CDailyQuestSlot>},
    {CDailyQuestTitleSlot::kCCBClassName, &Generic<CDailyQuestTitleSlot>},
    {CQuestInfo::kCCBClassName, &Generic<CQuestInfo>},
    {CAchievementLayer::kCCBClassName, &Generic<CAchievementLayer>},
    {CAchievementPendingList::kCCBClassName, &Generic<CAchievementPendingList>},
    {CAchievementCatSlot::kCCBClassName, &Generic<CAchievementCatSlot>},
    {CAchievementSlot::kCCBClassName, &Generic<CAchievementSlot>},
    {CAchievementGottenList::kCCBClassName, &Generic<CAchievementGottenList>},
    {CAchievementCompletedSlot::kCCBClassName, &Generic<CAchievementCompletedSlot>},
    {CMembersLostPopup::kCCBClassName, &Generic<CMembersLostPopup>},
    {CDuelFinishLayer::kCCBClassName, &Generic<CDuelFinishLayer>},
    {CDuelSlot::kCCBClassName, &Generic<CDuelSlot>},
    {CDuelSearchCriteria::kCCBClassName, &Generic<CDuelSearchCriteria>},
    {CDuelSearchCriteriaSlot::kCCBClassName, &Generic<CDuelSearchCriteriaSlot>},
    {CDuelRewards::kCCBClassName, &Generic<CDuelRewards>},
    {CDuelRewardSlot::kCCBClassName, &Generic<CDuelRewardSlot>},
    {CDuelMainLayer::kCCBClassName, &Generic<CDuelMainLayer>},
    {CDuelMainContainer::kCCBClassName, &Generic<CDuelMainContainer>},
    {CDuelRivalSlot::kCCBClassName, &Generic<CDuelRivalSlot>},
    {CDuelReportPopup::kCCBClassName, &Generic<CDuelReportPopup>},
    {CDuelReportPopupSlot::kCCBClassName, &Generic<CDuelReportPopupSlot>},
    {CDuelReportSlot::kCCBClassName, &Generic<CDuelReportSlot>},
    {CDuelReportSlotInfo::kCCBClassName, &Generic<CDuelReportSlotInfo>},
    // Chat screens and rows.
    {CChatMainLayer::kCCBClassName, &Generic<CChatMainLayer>},
    {CChatLayer::kCCBClassName, &Generic<CChatLayer>},
    {CChatSlot::kCCBClassName, &Generic<CChatSlot>},
    {CChatPrivateSlot::kCCBClassName, &Generic<CChatPrivateSlot>},
    // Association screens.
    {CMemberOffice::kCCBClassName, &Generic<CMemberOffice>},
    {CAssociationSlot::kCCBClassName, &Generic<CAssociationSlot>},
    {CAssociationSlotOption::kCCBClassName, &Generic<CAssociationSlotOption>},
    {CAssociationHeadSlot::kCCBClassName, &Generic<CAssociationHeadSlot>},
    {CAssocProfileLayer::kCCBClassName, &Generic<CAssocProfileLayer>},
    {CCreateAssocLayer::kCCBClassName, &Generic<CCreateAssocLayer>},
    {CAssocMembersList::kCCBClassName, &Generic<CAssocMembersList>},
    {CAssocMembersListSlot::kCCBClassName, &Generic<CAssocMembersListSlot>},
    {CTransferCardSlot::kCCBClassName, &Generic<CTransferCardSlot>},
    {CAssocJoinPopup::kCCBClassName, &Generic<CAssocJoinPopup>},
    {CMembersAssocPopup::kCCBClassName, &Generic<CMembersAssocPopup>},
    // Pre-match screens.
    {CMatchStatistics::kCCBClassName, &Generic<CMatchStatistics>},
    {CHistoricChart::kCCBClassName, &Generic<CHistoricChart>},
    {CStreakIndicator::kCCBClassName, &Generic<CStreakIndicator>},
    // League screens.
    {CLeagueSlot::kCCBClassName, &Generic<CLeagueSlot>},
    {CLeagueMainLayer::kCCBClassName, &Generic<CLeagueMainLayer>},
    {CLeagueMainContainer::kCCBClassName, &Generic<CLeagueMainContainer>},
    {CLeagueDayPlaySlot::kCCBClassName, &Generic<CLeagueDayPlaySlot>},
    {CLeagueDayResultSlot::kCCBClassName, &Generic<CLeagueDayResultSlot>},
    {CLeagueDayResultSeparatorSlot::kCCBClassName, &Generic<CLeagueDayResultSeparatorSlot>},
    {CLeagueDayTitleSlot::kCCBClassName, &Generic<CLeagueDayTitleSlot>},
    {CLeagueBoardSlot::kCCBClassName, &Generic<CLeagueBoardSlot>},
    {CLeagueBoardSlotRow::kCCBClassName, &Generic<CLeagueBoardSlotRow>},
    {CLeagueLastResultsSlot::kCCBClassName, &Generic<CLeagueLastResultsSlot>},
    {CLeagueLastResultsSlotRow::kCCBClassName, &Generic<CLeagueLastResultsSlotRow>},
    {CLeagueTitleSlot::kCCBClassName, &Generic<CLeagueTitleSlot>},
    {CLeaguePointsSlot::kCCBClassName, &Generic<CLeaguePointsSlot>},
    {CLeaguePrizesSlot::kCCBClassName, &Generic<CLeaguePrizesSlot>},
    {CLeaguePrizesSlotA::kCCBClassName, &Generic<CLeaguePrizesSlotA>},
    {CLeaguePrizesSlotB::kCCBClassName, &Generic<CLeaguePrizesSlotB>},
    {CSelectMatchHour::kCCBClassName, &Generic<CSelectMatchHour>},
    {CFinishLeagueLayer::kCCBClassName, &Generic<CFinishLeagueLayer>},
    {CFinishLeagueResults::kCCBClassName, &Generic<CFinishLeagueResults>},
    {CFinishLeagueResultRow::kCCBClassName, &Generic<CFinishLeagueResultRow>},
    {CFinishLeaguePopup::kCCBClassName, &Generic<CFinishLeaguePopup>},
    {CFinishLeaguePointsPopup::kCCBClassName, &Generic<CFinishLeaguePointsPopup>},
    // Mail screens and the news panels.
    {CMailMainLayer::kCCBClassName, &Generic<CMailMainLayer>},
    {CMailInboxLayer::kCCBClassName, &Generic<CMailInboxLayer>},
    {CMailInboxSlot::kCCBClassName, &Generic<CMailInboxSlot>},
    {CMailOpenLayer::kCCBClassName, &Generic<CMailOpenLayer>},
    {CMailNewPopup::kCCBClassName, &Generic<CMailNewPopup>},
    {CMailTextSlot::kCCBClassName, &Generic<CMailTextSlot>},
    {CMailGiftSlot::kCCBClassName, &Generic<CMailGiftSlot>},
    {CNewsDuelosSlot::kCCBClassName, &Generic<CNewsDuelosSlot>},
    {CNewsFussionSlot::kCCBClassName, &Generic<CNewsFussionSlot>},
    {CNewsProfileSlot::kCCBClassName, &Generic<CNewsProfileSlot>},
    {CNewsQuestsSlot::kCCBClassName, &Generic<CNewsQuestsSlot>},
    {CRankingMainLayer::kCCBClassName, &Generic<CRankingMainLayer>},
    {CRankingLeagueLayer::kCCBClassName, &Generic<CRankingLeagueLayer>},
    {CRankingSlot::kCCBClassName, &Generic<CRankingSlot>},
    {CRankingAssociationsLayer::kCCBClassName, &Generic<CRankingAssociationsLayer>},
    {CRankingAssociationsSlot::kCCBClassName, &Generic<CRankingAssociationsSlot>},
    // Timed events.
    {CEventList::kCCBClassName, &Generic<CEventList>},
    {CEventSlot::kCCBClassName, &Generic<CEventSlot>},
    {CEventInfo::kCCBClassName, &Generic<CEventInfo>},
    {CEventRewardSlot::kCCBClassName, &Generic<CEventRewardSlot>},
    {CRankingEventLayer::kCCBClassName, &Generic<CRankingEventLayer>},
    {CEventsPopup::kCCBClassName, &Generic<CEventsPopup>},
    {CCollectEventPopup::kCCBClassName, &Generic<CCollectEventPopup>},
    // Shop and locker, pack opening, album and the premium shop.
    {CShopLockerLayer::kCCBClassName, &Generic<CShopLockerLayer>},
    {CShopLockerTab::kCCBClassName, &Generic<CShopLockerTab>},
    {CShopLockerTabsheader::kCCBClassName, &Generic<CShopLockerTabsheader>},
    {CShopLockerItemList::kCCBClassName, &Generic<CShopLockerItemList>},
    {CShopBackList::kCCBClassName, &Generic<CShopBackList>},
    {CShopCardPacksList::kCCBClassName, &Generic<CShopCardPacksList>},
    {CShopCategorySlot::kCCBClassName, &Generic<CShopCategorySlot>},
    {CShopPackSlot::kCCBClassName, &Generic<CShopPackSlot>},
    {CShopCardPackSlot::kCCBClassName, &Generic<CShopCardPackSlot>},
    {CCardPack::kCCBClassName, &Generic<CCardPack>},
    {CSafetyBoxSlot::kCCBClassName, &Generic<CSafetyBoxSlot>},
    {CSafetyBoxInfoPopup::kCCBClassName, &Generic<CSafetyBoxInfoPopup>},
    {CSafetyBoxInfoPopupSlot::kCCBClassName, &Generic<CSafetyBoxInfoPopupSlot>},
    {CSafetyBoxInfoPopupTitleSlot::kCCBClassName, &Generic<CSafetyBoxInfoPopupTitleSlot>},
    {COpenCardPackLayer::kCCBClassName, &Generic<COpenCardPackLayer>},
    {CCardAlbum::kCCBClassName, &Generic<CCardAlbum>},
    {CCardAlbumTab::kCCBClassName, &Generic<CCardAlbumTab>},
    {CCardAlbumPrizeSlot::kCCBClassName, &Generic<CCardAlbumPrizeSlot>},
    {CAlbumPrizeTooltip::kCCBClassName, &Generic<CAlbumPrizeTooltip>},
    {CPremiumShopPopUp::kCCBClassName, &Generic<CPremiumShopPopUp>},
    {CPremiumShopSlot::kCCBClassName, &Generic<CPremiumShopSlot>},
    {CStarterPackOfferPopup::kCCBClassName, &Generic<CStarterPackOfferPopup>},
    {CNonBuyersOfferPopup::kCCBClassName, &Generic<CNonBuyersOfferPopup>},
    {CLevelUpPopup::kCCBClassName, &Generic<CLevelUpPopup>},
    {CLevelRewardsPopup::kCCBClassName, &Generic<CLevelRewardsPopup>},
    // Developer tools.
    {CDebugLoginPopup::kCCBClassName, &Generic<CDebugLoginPopup>},
    {CTestLayer::kCCBClassName, &Generic<CTestLayer>},
    {CTestConvertSprite::kCCBClassName, &Generic<CTestConvertSprite>},
};
} // namespace

// Fills the given library with a loader for each row, so it has to run before layouts that use
// these class names are read through that library. The pointer is used without a check and must
// not be null. Nothing records that the work was done: a second call makes and registers the whole
// set again. The method belongs to CGameViewDirector but is defined beside the table, which keeps
// the table private to this source and spares the class's other sources the long list of screen
// headers.
void CGameViewDirector::_RegisterGameLoaders(kengine::NodeLoaderLibrary* library)
{
    // Rows are taken from top to bottom, and each maker runs just before its loader is handed
    // over, so no loader is held here between steps. The result of the maker is passed on
    // unexamined, so a maker must return a usable loader. For the news row the call amounts to
    // registering CGenericLoader<CNewsPopup>::loader() under "popupInfoNewsWeb".
    for (const TLoaderRow& row : kLoaders)
        library->registerNodeLoader(row.className, row.make());
    // Not a layout class, hence no row: the call takes neither the library nor a loader. It sits
    // outside the loop and so runs once for each call of this method, after the last row has been
    // registered. Anyone moving the table or splitting this method must carry the call along,
    // since nothing in the table would show that it had been dropped.
    assocscreens::RegisterProfileOpener();
}
