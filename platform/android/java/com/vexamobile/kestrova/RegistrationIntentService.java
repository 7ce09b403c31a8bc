package com.vexamobile.kestrova;

import com.kestrova.headless.Log;
import com.kestrova.headless.Recorder;

/**
 * Push-token registration. The push service answers on a thread of its own, so the token
 * reaches the library off the game thread. Headless the token is the system property
 * "kestrova.pushToken" (a fixed text when it is not set).
 */
public final class RegistrationIntentService {
    private static final String TAG = "RegistrationIntentService";
    private static Thread delivery;

    private RegistrationIntentService() {}

    /** Implemented by the library: hands the token to the game. */
    public static native void sendRegistrationToServer(String token);

    public static synchronized void SendTokenToServer() {
        Recorder.record("RegistrationIntentService.SendTokenToServer");
        final String token = System.getProperty("kestrova.pushToken", "headless-push-token");
        // A class of its own rather than a lambda: the process's first lambda costs the JVM
        // milliseconds, and this one runs while the game starts.
        delivery = new Thread("push-registration") {
            @Override
            public void run() {
                try {
                    sendRegistrationToServer(token);
                } catch (UnsatisfiedLinkError e) {
                    Log.e(TAG, "sendRegistrationToServer is not linked: " + e.getMessage());
                }
            }
        };
        delivery.setDaemon(true);
        delivery.start();
    }

    /** Waits for the last token delivery to end (tests and the host's orderly exit). */
    public static void awaitDelivery() throws InterruptedException {
        Thread last;
        synchronized (RegistrationIntentService.class) {
            last = delivery;
        }
        if (last != null) last.join();
    }
}
