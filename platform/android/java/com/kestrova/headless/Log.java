package com.kestrova.headless;

/** The Java side's log, in the device log's "P/tag: text" form, on standard error. */
public final class Log {
    private Log() {}

    public static void i(String tag, String text) {
        System.err.println("I/" + tag + ": " + text);
    }

    public static void e(String tag, String text) {
        System.err.println("E/" + tag + ": " + text);
    }
}
