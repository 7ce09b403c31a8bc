package com.vexamobile.vexaframework.jni;

import com.kestrova.headless.Log;
import com.kestrova.headless.Preferences;
import com.kestrova.headless.Recorder;

/** The framework bridge: preferences, URLs, local notifications and sharing. */
public final class VexaFrameworkNative {
    private static final String TAG = "VexaFrameworkNative";

    private VexaFrameworkNative() {}

    public static void SetStringForKey(String key, String value) {
        Preferences.set(key, value);
    }

    /** The text stored under the key, or "" when there is none. */
    public static String GetStringForKey(String key) {
        return Preferences.get(key);
    }

    public static void OpenURL(String url) {
        Log.i(TAG, "OpenURL " + url);
        Recorder.record("VexaFrameworkNative.OpenURL", url);
    }

    /** time: when to show the message, in seconds of the device clock. */
    public static void ScheduleNotification(String message, int time) {
        Log.i(TAG, "ScheduleNotification at " + time + ": " + message);
        Recorder.record("VexaFrameworkNative.ScheduleNotification", message, time);
    }

    public static void CancelAllNotifications() {
        Log.i(TAG, "CancelAllNotifications");
        Recorder.record("VexaFrameworkNative.CancelAllNotifications");
    }

    public static void Share(String text) {
        Log.i(TAG, "Share " + text);
        Recorder.record("VexaFrameworkNative.Share", text);
    }
}
