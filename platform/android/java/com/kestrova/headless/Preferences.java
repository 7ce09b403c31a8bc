package com.kestrova.headless;

import java.io.IOException;
import java.io.Reader;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.Properties;

/**
 * The app's preferences: texts by key, kept in one file of the data directory and written
 * through at once, as a device's preferences are. The data directory is the system property
 * "kestrova.dataDir" (the working directory when it is not set).
 */
public final class Preferences {
    public static final String FILE_NAME = "preferences.properties";
    private static final String TAG = "Preferences";

    private static Properties values;
    private static Path file;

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
        save(current);
    }

    /** Forgets what is in memory; the next access reads the file again, as after a restart. */
    public static synchronized void reload() {
        values = null;
        file = null;
    }

    /** Removes every preference and the file (a fresh installation). */
    public static synchronized void clear() {
        values = new Properties();
        try {
            Files.deleteIfExists(location());
        } catch (IOException e) {
            Log.e(TAG, "Cannot delete " + location() + ": " + e.getMessage());
        }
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
        try (Reader reader = Files.newBufferedReader(path, StandardCharsets.UTF_8)) {
            values.load(reader);
        } catch (IOException | IllegalArgumentException e) {
            // Keep the unreadable file for inspection instead of overwriting it.
            Path aside = path.resolveSibling(FILE_NAME + ".corrupt");
            Log.e(TAG, "Cannot read " + path + " (" + e.getMessage() + "); moved to " + aside);
            values = new Properties();
            try {
                Files.move(path, aside, StandardCopyOption.REPLACE_EXISTING);
            } catch (IOException moveError) {
                Log.e(TAG, "Cannot move " + path + ": " + moveError.getMessage());
            }
        }
        return values;
    }

    // Writes a temporary file beside the real one and renames it over, so an interrupted
    // write leaves the previous file whole.
    private static void save(Properties current) {
        Path path = location();
        Path temporary = path.resolveSibling(FILE_NAME + ".tmp");
        try {
            Path parent = path.toAbsolutePath().getParent();
            if (parent != null) Files.createDirectories(parent);
            try (Writer writer = Files.newBufferedWriter(temporary, StandardCharsets.UTF_8)) {
                current.store(writer, null);
            }
            Files.move(temporary, path, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException e) {
            Log.e(TAG, "Cannot write " + path + ": " + e.getMessage());
        }
    }
}
