// Where the two calls that Java makes on its own threads end up, on the game thread: the push
// token and the end of a rewarded video. The exported functions only queue them
// (CVexaMainThreadQueue); draining the queue hands them to the receivers set here.
#pragma once

#include <functional>
#include <string>

namespace VexaJavaCallbacks
{
using TPushTokenReceiver = std::function<void(const std::string& token, const char* service)>;
using TAdRewardedReceiver = std::function<void()>;

// Game thread only. A token that arrived before any receiver was set is handed over at once
// (the last one only); an empty receiver unsets it.
void SetPushTokenReceiver(TPushTokenReceiver receiver);
// Game thread only. A rewarded result with no receiver is dropped.
void SetAdRewardedReceiver(TAdRewardedReceiver receiver);

// The token waiting for a receiver, or the empty text.
std::string GetPendingPushToken();

// Called by the drained tasks (and by tests).
void DeliverPushToken(const std::string& token);
void DeliverAdRewarded();
} // namespace VexaJavaCallbacks
