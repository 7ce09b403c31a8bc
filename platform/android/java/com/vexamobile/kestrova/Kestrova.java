package com.vexamobile.kestrova;

import com.kestrova.headless.Log;
import com.kestrova.headless.Recorder;

/** The game activity's static side: crash report, rate-us event and ads. No ad network here. */
public final class Kestrova {
    private static final String TAG = "Kestrova";

    private Kestrova() {}

    /** A rewarded video finished. */
    public static native void onAddRewardedCallback();

    /** The fake rewarded video of tests and the host, off unless the property says "true". */
    static final String FAKE_VIDEO_PROPERTY = "kestrova.fakeRewardedVideo";

    static boolean fakeVideo() {
        return Boolean.parseBoolean(System.getProperty(FAKE_VIDEO_PROPERTY, "false"));
    }

    public static void nativeCrashed() {
        Log.e(TAG, "nativeCrashed");
        Recorder.record("Kestrova.nativeCrashed");
    }

    public static boolean IsAdAvailable() {
        Recorder.record("Kestrova.IsAdAvailable");
        return fakeVideo();
    }

    public static void CheckAdAvailable(String zone) {
        Recorder.record("Kestrova.CheckAdAvailable", zone);
    }

    public static void ShowAd(String zone) {
        Recorder.record("Kestrova.ShowAd", zone);
        if (!fakeVideo()) {
            Log.i(TAG, "ShowAd " + zone + ": no ad available");
            return;
        }
        // A device answers once the video has been watched, from a thread of its own.
        Log.i(TAG, "ShowAd " + zone + ": fake video watched");
        Thread watcher = new Thread(Kestrova::onAddRewardedCallback, "fake-rewarded-video");
        watcher.setDaemon(true);
        watcher.start();
    }

    public static void SendRateUsEvent() {
        Log.i(TAG, "SendRateUsEvent");
        Recorder.record("Kestrova.SendRateUsEvent");
    }
}
