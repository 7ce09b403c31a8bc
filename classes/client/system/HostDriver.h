// The host's script steps that act like a player (tap a node of the running scene, type into the
// text field that has the keyboard) and what the host asks of the game to set its exit status.
// The host calls them through com.kestrova.host.HostDriver.
#pragma once

#include <jni.h>
#include <string>

namespace HostDriver
{
enum ETapResult
{
    eTapNotFound = 0,
    // Found, but it or an ancestor is hidden: a player could not tap it.
    eTapHidden = 1,
    // Touched; no touch delegate claimed the touch.
    eTapUnclaimed = 2,
    // The node's own handler took the touch.
    eTapClaimed = 3,
    // Its centre lies outside the screen: no finger can touch it, so nothing was touched.
    eTapOffScreen = 4,
    // Another node's handler took the touch (a popup over it, a header in front).
    eTapTakenByOther = 5,
};

// A finger on the centre of the node, through the engine's touch dispatcher. The node is looked
// up by name or "/"-separated path (kengine::TestDriver::findShownByPath) in the engine's
// running scene. Nothing is logged: the host logs each step once.
ETapResult Tap(const std::string& path);
// What the last tap or drag found beside its result: the path of the node that took the touch
// (eTapTakenByOther), or where the centre lay (eTapOffScreen); empty otherwise.
const std::string& LastTouchDetail();
// The shown named nodes of the running scene (below the node of the path, when one is given),
// one "path (x, y)" a line with the node's centre, marked when it takes touches or lies off
// the screen; empty when the path names no node.
std::string ListShown(const std::string& path);
// Whether a finger could use the node now: the running scene's input is not locked, and the
// node is in it, shown (it and every ancestor visible), its centre on the screen, enabled (a
// button, a carousel once risen) and not covered by another layer of the scene's stack (a popup
// over it; a screen over a node below it or, for the hub's header, a popup). Nothing is logged,
// since a script asks every frame while it waits.
bool IsShown(const std::string& path);
// Why a finger could not use the node now ("it is hidden", ...), or empty when it could.
std::string WhyNotUsable(const std::string& path);
// Whether the node is in the running scene and shown (it and every ancestor visible), usable or not.
bool IsVisible(const std::string& path);
// Why the game is not settled for a script that waits for a screen: a screen coming or going
// (a transition queued, the input locked), or a backend operation waiting for its answer.
// Empty when settled.
std::string Busy();
// Whether a backend operation waits for its answer.
bool AwaitsBackend();
// False when no text field has the keyboard.
bool Type(const std::string& text);
// A finger from the node's centre by (dx, dy) points in ten moves, then lifted; the result is
// a tap's for the finger's first touch (a touch not taken by the node is lifted at once).
// The finger starts (ox, oy) from the node's centre: a tear begins near a wrapper's edge.
ETapResult Drag(const std::string& path, float dx, float dy, float ox = 0, float oy = 0);
// Starts the game's random generator again from the seed (the developer's road to a match that
// is the same on every run: the game seeds it from the clock); false before the game has one.
bool Seed(unsigned int seed);
// Adds copies of the card to the player's cards (the developer's road to spare copies); false
// without a player or a card definition of that id.
bool GiveCards(int cardDefId, int copies);
// Gives the player an amount of an item (experience through the level rules) and publishes the
// blackboard's duel quality; false without a player or an item definition of that id.
bool GiveItems(int itemId, int amount);
// Runs the developer shield reset: the player's duel shield ends that many seconds from now and
// the day's duels are reset; false without a blackboard or a command manager.
bool DuelShield(int seconds);
// The developer's road to a daily bonus without waiting for the next day: a player who never had
// one gets it due now (his reward stamp moved back one day); one who had one is left alone. False
// without a player.
bool DailyBonusDue();
// The developer's road to a day's daily set without its matches and tickets: every quest of the
// set still to do reaches its goal and is completed through the quest update command, as a goal
// played would be; a set with none left is left alone. False without a daily set.
bool DailyQuestsDone();
// Moves the held league so that its day 0 began that many seconds ago (the developer's road to a
// league day without waiting for midnight) and saves it; false without a held league.
bool LeagueClock(int seconds);
// What `league-clock next` did: the day it is about (counted from 1) and how long ago it began.
enum ENextDayOutcome
{
    eNoLeague = -1,
    // The player has played every day: nothing moved.
    eAllPlayed = 0,
    eMoved = 1,
    // A REST backend keeps a running league's clock: nothing moved.
    eBackendClock = 2,
};
struct SNextDay
{
    ENextDayOutcome outcome;
    int day;
    int secondsAgo;
};
// Moves the held league so that the first day whose match the player has not played began that
// many seconds ago (a league still filling: its first day), or less when the day's match comes
// sooner; a running league of a REST backend stays on the backend's clock.
SNextDay LeagueNextDay(int secondsAgo);
// Builds a building of the definition on a free plot with its construction finished at once (the
// developer's road to a building without the map's screens), unless the city holds one already;
// false without a city or for a definition the design tables lack.
bool BuildNow(int buildingDefId);
// Starts a construction of the definition on a free plot and finishes it now with premium
// currency through the accelerator command (the building screen's "finish now"), so that the
// quests hear the acceleration; false when it cannot be built or paid.
bool BuildAccelerated(int buildingDefId);
// The files of the game's saves whose last write failed, separated by ", "; empty when none.
std::string FailedSaves();
// The player's nick (the main data's), or empty before the game has one.
std::string OwnNick();
// Why the game cannot go on (CBootFailure, or no system manager), or empty while it can.
std::string Failure();
// The connection popup the game service shows ("connection-lost", "session-expired",
// "restoring-session", "server-maintenance"), or empty when none is up.
std::string OpenConnectionPopup();
} // namespace HostDriver

extern "C"
{
    JNIEXPORT jint JNICALL Java_com_kestrova_host_HostDriver_nativeTap(JNIEnv* env, jclass clazz,
                                                                       jstring path);
    JNIEXPORT jstring JNICALL Java_com_kestrova_host_HostDriver_nativeWhyNotUsable(JNIEnv* env, jclass clazz,
                                                                                  jstring path);
    JNIEXPORT jstring JNICALL Java_com_kestrova_host_HostDriver_nativeLastTouchDetail(JNIEnv* env, jclass clazz);
    JNIEXPORT jstring JNICALL Java_com_kestrova_host_HostDriver_nativeListShown(JNIEnv* env, jclass clazz,
                                                                               jstring path);
    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeIsShown(JNIEnv* env, jclass clazz,
                                                                               jstring path);
    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeIsVisible(JNIEnv* env, jclass clazz,
                                                                                 jstring path);
    JNIEXPORT jstring JNICALL Java_com_kestrova_host_HostDriver_nativeBusy(JNIEnv* env, jclass clazz);
    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeAwaitsBackend(JNIEnv* env, jclass clazz);
    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeSeed(JNIEnv* env, jclass clazz, jlong seed);
    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeType(JNIEnv* env, jclass clazz,
                                                                            jstring text);
    JNIEXPORT jint JNICALL Java_com_kestrova_host_HostDriver_nativeDrag(JNIEnv* env, jclass clazz, jstring path,
                                                                        jfloat dx, jfloat dy, jfloat ox, jfloat oy);
    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeLeagueClock(JNIEnv* env, jclass clazz,
                                                                                  jint seconds);
    JNIEXPORT jintArray JNICALL Java_com_kestrova_host_HostDriver_nativeLeagueNextDay(JNIEnv* env, jclass clazz,
                                                                                      jint secondsAgo);
    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeGiveCards(JNIEnv* env, jclass clazz,
                                                                                 jint cardDefId, jint copies);
    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeGiveItems(JNIEnv* env, jclass clazz, jint item,
                                                                                 jint amount);
    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeDuelShield(JNIEnv* env, jclass clazz,
                                                                                  jint seconds);
    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeDailyBonusDue(JNIEnv* env, jclass clazz);
    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeDailyQuestsDone(JNIEnv* env, jclass clazz);
    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeBuildNow(JNIEnv* env, jclass clazz,
                                                                                jint buildingDefId);
    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeBuildAccelerated(JNIEnv* env, jclass clazz,
                                                                                        jint buildingDefId);
    JNIEXPORT jstring JNICALL Java_com_kestrova_host_HostDriver_nativeFailedSaves(JNIEnv* env, jclass clazz);
    JNIEXPORT jstring JNICALL Java_com_kestrova_host_HostDriver_nativeFailure(JNIEnv* env, jclass clazz);
    JNIEXPORT jstring JNICALL Java_com_kestrova_host_HostDriver_nativeOwnNick(JNIEnv* env, jclass clazz);
    JNIEXPORT jstring JNICALL Java_com_kestrova_host_HostDriver_nativeOpenConnectionPopup(JNIEnv* env,
                                                                                         jclass clazz);
}
