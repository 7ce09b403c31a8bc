package com.kestrova.headless;

/** The Java side's log, in the device log's "P/tag: text" form, on standard error. */
public final class Log {
    private static volatile boolean infoQuiet;

    private Log() {}

    /** Info lines are dropped while set (a benchmark keeps its report alone); errors are always written. */
    public static void setInfoQuiet(boolean quiet) {
        infoQuiet = quiet;
    }

    public static void i(String tag, String text) {
        if (!infoQuiet) {
            System.err.println("I/" + tag + ": " + text);
        }
    }

    public static void e(String tag, String text) {
        System.err.println("E/" + tag + ": " + text);
    }
}
