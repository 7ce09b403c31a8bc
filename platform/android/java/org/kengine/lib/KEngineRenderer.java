package org.kengine.lib;

/**
 * The engine's renderer: whoever owns the surface (the activity, or the host) calls these as
 * the surface appears, once per frame, and on pause and resume. The natives live in the
 * game's library.
 */
public class KEngineRenderer {
    private int width;
    private int height;

    public void onSurfaceCreated(int surfaceWidth, int surfaceHeight) {
        width = surfaceWidth;
        height = surfaceHeight;
        nativeInit(width, height);
    }

    public void onDrawFrame() {
        nativeRender();
    }

    public void onPause() {
        nativeOnPause();
    }

    public void onResume() {
        nativeOnResume();
    }

    public int getWidth() {
        return width;
    }

    public int getHeight() {
        return height;
    }

    private native void nativeInit(int surfaceWidth, int surfaceHeight);

    private static native void nativeRender();

    private static native void nativeOnPause();

    private static native void nativeOnResume();
}
