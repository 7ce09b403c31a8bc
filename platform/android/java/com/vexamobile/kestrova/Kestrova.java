package com.vexamobile.kestrova;

import com.kestrova.headless.Log;
import com.kestrova.headless.Recorder;

/** The game activity's static side: crash report, rate-us event and ads. No ad network here. */
public final class Kestrova {
    private static final String TAG = "Kestrova";

    private Kestrova() {}

    /** A rewarded video finished (never happens headless: no ad is ever shown). */
    public static native void onAddRewardedCallback();

    public static void nativeCrashed() {
        Log.e(TAG, "nativeCrashed");
        Recorder.record("Kestrova.nativeCrashed");
    }

    public static boolean IsAdAvailable() {
        Recorder.record("Kestrova.IsAdAvailable");
        return false;
    }

    public static void CheckAdAvailable(String zone) {
        Recorder.record("Kestrova.CheckAdAvailable", zone);
    }

    public static void ShowAd(String zone) {
        Log.i(TAG, "ShowAd " + zone + ": no ad available");
        Recorder.record("Kestrova.ShowAd", zone);
    }

    public static void SendRateUsEvent() {
        Log.i(TAG, "SendRateUsEvent");
        Recorder.record("Kestrova.SendRateUsEvent");
    }
}
