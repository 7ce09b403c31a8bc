package com.vexastudios.vexabrask.jni;

import com.kestrova.headless.Log;
import com.kestrova.headless.Recorder;

/** The backend library's bridge: its loading indicator. */
public final class VexaBraskNative {
    private static final String TAG = "VexaBraskNative";

    private VexaBraskNative() {}

    public static void loadingIndicator(boolean show, int first, int second, boolean flag) {
        Log.i(TAG, "loadingIndicator " + show + " " + first + " " + second + " " + flag);
        Recorder.record("VexaBraskNative.loadingIndicator", show, first, second, flag);
    }
}
