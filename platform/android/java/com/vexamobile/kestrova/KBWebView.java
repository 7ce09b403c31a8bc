package com.vexamobile.kestrova;

import com.kestrova.headless.Log;
import com.kestrova.headless.Recorder;

/** The web view shown over the game. Headless it only remembers what it would show. */
public final class KBWebView {
    private static final String TAG = "KBWebView";
    private static final KBWebView instance = new KBWebView();

    private boolean shown;
    private String url = "";

    private KBWebView() {}

    public static Object getKBWebView() {
        return instance;
    }

    public synchronized void displayWebView(int x, int y, int width, int height) {
        shown = true;
        Log.i(TAG, "displayWebView " + x + " " + y + " " + width + " " + height);
        Recorder.record("KBWebView.displayWebView", x, y, width, height);
    }

    public synchronized void updateURL(String newUrl) {
        url = newUrl == null ? "" : newUrl;
        Log.i(TAG, "updateURL " + url);
        Recorder.record("KBWebView.updateURL", url);
    }

    public synchronized void removeWebView() {
        shown = false;
        Log.i(TAG, "removeWebView");
        Recorder.record("KBWebView.removeWebView");
    }

    public synchronized boolean isShown() {
        return shown;
    }

    public synchronized String currentURL() {
        return url;
    }
}
