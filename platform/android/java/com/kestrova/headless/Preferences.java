package com.kestrova.headless;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.StringReader;
import java.nio.ByteBuffer;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Properties;

/**
 * The app's preferences: texts by key, kept in one file of the data directory. As a device's
 * preferences applied in the background, a change is seen at once in memory and reaches the file
 * with the next flush: the renderer flushes at the end of every frame and on pause, and the
 * process flushes when it exits, so what a frame wrote is on disk before the app can be killed
 * between frames. Each flush rewrites the file atomically, once, whatever the number of changes.
 * The data directory is the system property "kestrova.dataDir" (the working directory when it is
 * not set).
 */
public final class Preferences {
    public static final String FILE_NAME = "preferences.properties";
    private static final String TAG = "Preferences";

    private static Properties values;
    private static Path file;
    // Changes in memory that the file does not hold yet.
    private static boolean dirty;
    // The last flush failed: the next failure is not logged again.
    private static boolean failing;
    // A flush of this run failed, whatever came after it.
    private static boolean failedThisRun;

    static {
        // A class of its own rather than a lambda: the first lambda costs the JVM milliseconds.
        Runtime.getRuntime().addShutdownHook(new Thread("preferences-flush") {
            @Override
            public void run() {
                flush();
            }
        });
    }

    private Preferences() {}

    public static synchronized String get(String key) {
        if (key == null) return "";
        return load().getProperty(key, "");
    }

    /** Stores the text; an empty or null text removes the key, which then reads as "". */
    public static synchronized void set(String key, String value) {
        if (key == null) return;
        Properties current = load();
        if (value == null || value.isEmpty()) {
            if (current.remove(key) == null) return;
        } else {
            if (value.equals(current.getProperty(key))) return;
            current.setProperty(key, value);
        }
        dirty = true;
    }

    /**
     * Writes the changes made since the last flush, in one atomic rewrite of the file; nothing
     * when there are none. A write that fails is tried again by the next flush.
     */
    public static synchronized void flush() {
        if (!dirty || values == null) return;
        if (save(values)) {
            dirty = false;
            failing = false;
        }
    }

    /**
     * Forgets what is in memory, changes not yet flushed included (as a kill does); the next
     * access reads the file again, as after a restart.
     */
    public static synchronized void reload() {
        values = null;
        file = null;
        dirty = false;
        failedThisRun = false;
    }

    /** Removes every preference and the file (a fresh installation). */
    public static synchronized void clear() {
        values = new Properties();
        dirty = false;
        failedThisRun = false;
        try {
            Files.deleteIfExists(location());
        } catch (IOException e) {
            Log.e(TAG, "Cannot delete " + location() + ": " + e.getMessage());
        }
    }

    /**
     * The file, when a flush of this run could not write it (even when a later one did: what
     * the run held in between was never on disk); else null.
     */
    public static synchronized String unsavedFile() {
        return failedThisRun ? location().toString() : null;
    }

    /** The file in use (for tests and the host's messages). */
    public static synchronized String path() {
        return location().toString();
    }

    private static Path location() {
        if (file == null) {
            file = Paths.get(System.getProperty("kestrova.dataDir", "."), FILE_NAME);
        }
        return file;
    }

    private static Properties load() {
        if (values != null) return values;
        values = new Properties();
        Path path = location();
        if (!Files.exists(path)) return values;
        String text;
        try {
            text = StandardCharsets.UTF_8.newDecoder()
                    .onMalformedInput(CodingErrorAction.REPORT)
                    .onUnmappableCharacter(CodingErrorAction.REPORT)
                    .decode(ByteBuffer.wrap(Files.readAllBytes(path)))
                    .toString();
        } catch (IOException e) {
            // Keep the unreadable file for inspection instead of overwriting it.
            moveAside(path, "Cannot read " + path + " (" + e.getMessage() + ")");
            return values;
        }
        // Line by line: a line that does not parse (a bad \\u escape) loses only that line.
        int dropped = 0;
        for (String entry : logicalLines(text)) {
            Properties one = new Properties();
            try {
                one.load(new StringReader(entry));
            } catch (IOException | IllegalArgumentException e) {
                ++dropped;
                Log.e(TAG, "Cannot read a line of " + path + " (" + e.getMessage() + "); it is dropped");
                continue;
            }
            values.putAll(one);
        }
        if (dropped > 0) {
            // The whole file as it was stays beside the new one, dropped lines included.
            Path aside = path.resolveSibling(FILE_NAME + ".corrupt");
            try {
                Files.copy(path, aside, StandardCopyOption.REPLACE_EXISTING);
                Log.e(TAG, dropped + " line(s) of " + path + " dropped; the file as it was is kept as " + aside);
            } catch (IOException copyError) {
                Log.e(TAG, "Cannot copy " + path + ": " + copyError.getMessage());
            }
        }
        return values;
    }

    private static void moveAside(Path path, String why) {
        Path aside = path.resolveSibling(FILE_NAME + ".corrupt");
        Log.e(TAG, why + "; moved to " + aside);
        try {
            Files.move(path, aside, StandardCopyOption.REPLACE_EXISTING);
        } catch (IOException moveError) {
            Log.e(TAG, "Cannot move " + path + ": " + moveError.getMessage());
        }
    }

    /**
     * The logical lines of a properties text, each with its continuation lines, as
     * Properties.load reads them: a line whose last backslashes are odd in number goes on in the
     * next one, except in comments.
     */
    static List<String> logicalLines(String text) {
        List<String> lines = new ArrayList<>();
        StringBuilder current = new StringBuilder();
        boolean continued = false;
        int start = 0;
        while (start < text.length()) {
            int end = start;
            while (end < text.length() && text.charAt(end) != '\n' && text.charAt(end) != '\r') ++end;
            String natural = text.substring(start, end);
            start = end;
            if (start < text.length() && text.charAt(start) == '\r') ++start;
            if (start < text.length() && text.charAt(start) == '\n') ++start;

            String trimmed = natural.replaceFirst("^[ \\t\\f]+", "");
            boolean comment = !continued && (trimmed.startsWith("#") || trimmed.startsWith("!"));
            current.append(natural).append('\n');
            int backslashes = 0;
            for (int i = natural.length() - 1; i >= 0 && natural.charAt(i) == '\\'; --i) ++backslashes;
            continued = !comment && backslashes % 2 == 1;
            if (!continued) {
                lines.add(current.toString());
                current.setLength(0);
            }
        }
        if (current.length() > 0) lines.add(current.toString());
        return lines;
    }

    // Writes a temporary file beside the real one and renames it over, so an interrupted
    // write leaves the previous file whole. The text is made here, in the form Properties.load
    // reads, keys sorted: Properties.store would date the file, and its first date costs the
    // time zone and locale tables on the frame that writes first. Only classes that the JVM's
    // start has loaded are used, for the same reason.
    private static boolean save(Properties current) {
        Path path = location();
        File target = path.toFile();
        File temporary = new File(target.getPath() + ".tmp");
        try {
            File parent = target.getAbsoluteFile().getParentFile();
            if (parent != null && !parent.isDirectory() && !parent.mkdirs() && !parent.isDirectory()) {
                throw new IOException("cannot make the folder " + parent);
            }
            try (FileOutputStream out = new FileOutputStream(temporary)) {
                out.write(text(current).getBytes(StandardCharsets.UTF_8));
            }
            if (!temporary.renameTo(target)) {
                temporary.delete();
                throw new IOException("cannot rename " + temporary + " over it");
            }
            failing = false;
            return true;
        } catch (IOException e) {
            // Once per run of failures: a full disk must not flood the log at every frame.
            if (!failing) Log.e(TAG, "Cannot write " + path + ": " + e.getMessage());
            failing = true;
            failedThisRun = true;
            return false;
        }
    }

    /** The preferences as a properties text, one "key=value" line each, keys sorted. */
    static String text(Properties current) {
        String[] keys = current.stringPropertyNames().toArray(new String[0]);
        Arrays.sort(keys);
        StringBuilder out = new StringBuilder();
        for (String key : keys) {
            escape(out, key, true);
            out.append('=');
            escape(out, current.getProperty(key), false);
            out.append('\n');
        }
        return out.toString();
    }

    // Properties.store's escapes for a writer: its separators, comment signs, line breaks and
    // backslashes, every space of a key and a value's leading space.
    private static void escape(StringBuilder out, String text, boolean key) {
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            switch (c) {
                case ' ':
                    if (key || i == 0) out.append('\\');
                    out.append(' ');
                    break;
                case '\t': out.append("\\t"); break;
                case '\n': out.append("\\n"); break;
                case '\r': out.append("\\r"); break;
                case '\f': out.append("\\f"); break;
                case '=': case ':': case '#': case '!': case '\\':
                    out.append('\\').append(c);
                    break;
                default:
                    out.append(c);
            }
        }
    }
}
