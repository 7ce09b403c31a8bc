package org.kengine.lib;

import com.kestrova.headless.Preferences;

import java.util.Locale;

/**
 * The engine's renderer: whoever owns the surface (the activity, or the host) calls these as
 * the surface appears, once per frame, and on pause and resume. The natives live in the
 * game's library. What the start, a frame, a pause or a resume changed in the preferences is written when it
 * returns, once, so that the app can be killed between frames without losing it.
 */
public class KEngineRenderer {
    private int width;
    private int height;

    public void onSurfaceCreated(int surfaceWidth, int surfaceHeight) {
        width = surfaceWidth;
        height = surfaceHeight;
        nativeInit(width, height);
        Preferences.flush();
    }

    public void onDrawFrame() {
        nativeRender();
        Preferences.flush();
    }

    public void onPause() {
        nativeOnPause();
        Preferences.flush();
    }

    public void onResume() {
        nativeOnResume();
        Preferences.flush();
    }

    public int getWidth() {
        return width;
    }

    public int getHeight() {
        return height;
    }

    /** The device's language, as a two-letter code ("es"); the game reads it before it starts. */
    public static String getCurrentLanguage() {
        return Locale.getDefault().getLanguage();
    }

    private native void nativeInit(int surfaceWidth, int surfaceHeight);

    private static native void nativeRender();

    private static native void nativeOnPause();

    private static native void nativeOnResume();
}
