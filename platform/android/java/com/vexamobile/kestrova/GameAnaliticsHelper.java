package com.vexamobile.kestrova;

import com.kestrova.headless.Log;
import com.kestrova.headless.Recorder;

/** The analytics helper: every call is logged and recorded; nothing is sent anywhere. */
public final class GameAnaliticsHelper {
    private static final String TAG = "GameAnaliticsHelper";

    private GameAnaliticsHelper() {}

    private static void call(String method, Object... args) {
        StringBuilder line = new StringBuilder(method);
        for (Object arg : args) line.append(' ').append(arg);
        Log.i(TAG, line.toString());
        Recorder.record("GameAnaliticsHelper." + method, args);
    }

    public static void initializeWithGameKey(String gameKey, String secretKey) {
        // The secret key is not logged.
        Log.i(TAG, "initializeWithGameKey " + gameKey);
        Recorder.record("GameAnaliticsHelper.initializeWithGameKey", gameKey, secretKey);
    }

    public static void setupLog(int info, int verbose) {
        call("setupLog", info, verbose);
    }

    public static void setupBuildVersion(String build) {
        call("setupBuildVersion", build);
    }

    public static void setupAvailableResources(String currencies, String itemTypes) {
        call("setupAvailableResources", currencies, itemTypes);
    }

    public static void setupCustomDimension(int dimension, String values) {
        call("setupCustomDimension", dimension, values);
    }

    public static void setCustomDimension(int dimension, String value) {
        call("setCustomDimension", dimension, value);
    }

    public static void SignalEventWithFlowType(int flow, String currency, float amount, String itemType, String itemId) {
        call("SignalEventWithFlowType", flow, currency, amount, itemType, itemId);
    }

    public static void SignalErrorEvent(int severity, String message) {
        call("SignalErrorEvent", severity, message);
    }

    public static void SignalDesignEvent(String eventId, int value) {
        call("SignalDesignEvent", eventId, value);
    }

    public static void SignalProgressionEventWithProgresionStatus(int status, String first, String second, String third, int score) {
        call("SignalProgressionEventWithProgresionStatus", status, first, second, third, score);
    }
}
