package com.kestrova.headless;

import java.util.ArrayList;
import java.util.List;

/**
 * Remembers every platform call the app makes (URLs, shares, notifications, analytics, web
 * view...), in order, so that a test or the host can read them back. A call is named
 * "Class.method"; its arguments are kept as texts.
 */
public final class Recorder {
    /** Separates the arguments of one call in the texts that {@link #calls} answers. */
    public static final char SEPARATOR = '\u001f';

    private static final class Entry {
        final String call;
        final String args;

        Entry(String call, String args) {
            this.call = call;
            this.args = args;
        }
    }

    private static final List<Entry> entries = new ArrayList<>();

    private Recorder() {}

    public static synchronized void record(String call, Object... args) {
        StringBuilder joined = new StringBuilder();
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) joined.append(SEPARATOR);
            joined.append(String.valueOf(args[i]));
        }
        entries.add(new Entry(call, joined.toString()));
    }

    /** The arguments of every recorded call of that name, oldest first, each joined by SEPARATOR. */
    public static synchronized String[] calls(String call) {
        List<String> found = new ArrayList<>();
        for (Entry entry : entries) {
            if (entry.call.equals(call)) found.add(entry.args);
        }
        return found.toArray(new String[0]);
    }

    /** The names of all recorded calls, oldest first. */
    public static synchronized String[] names() {
        String[] names = new String[entries.size()];
        for (int i = 0; i < names.length; ++i) names[i] = entries.get(i).call;
        return names;
    }

    public static synchronized int count(String call) {
        return calls(call).length;
    }

    public static synchronized void clear() {
        entries.clear();
    }
}
