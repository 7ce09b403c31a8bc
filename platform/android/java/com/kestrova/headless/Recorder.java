package com.kestrova.headless;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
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

    /** The oldest calls are forgotten beyond this many, so a long run cannot fill the heap. */
    public static final int CAPACITY = 10000;

    private static final Deque<Entry> entries = new ArrayDeque<>();

    private Recorder() {}

    public static synchronized void record(String call, Object... args) {
        StringBuilder joined = new StringBuilder();
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) joined.append(SEPARATOR);
            joined.append(String.valueOf(args[i]));
        }
        if (entries.size() == CAPACITY) entries.removeFirst();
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
        List<String> names = new ArrayList<>();
        for (Entry entry : entries) names.add(entry.call);
        return names.toArray(new String[0]);
    }

    public static synchronized int count(String call) {
        return calls(call).length;
    }

    public static synchronized void clear() {
        entries.clear();
    }
}
