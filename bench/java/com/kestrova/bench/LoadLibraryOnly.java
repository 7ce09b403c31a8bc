package com.kestrova.bench;

import java.nio.file.Paths;

/** The irreducible part of the host's start: a JVM that loads the game's library, and says so. */
public final class LoadLibraryOnly {
    private LoadLibraryOnly() {
    }

    public static void main(String[] args) {
        System.load(Paths.get(args[0]).toAbsolutePath().toString());
        System.err.println("library loaded");
        System.err.flush();
    }
}
