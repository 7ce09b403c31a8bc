package com.kestrova.host;

/** The script steps that act like a player, and what the host asks of the game; the natives live in the game's library. */
final class HostDriver {
    static final int TAP_NOT_FOUND = 0;
    static final int TAP_HIDDEN = 1;
    static final int TAP_UNCLAIMED = 2;
    static final int TAP_CLAIMED = 3;

    private HostDriver() {
    }

    /** Taps the node with that name or "/"-separated path in the running scene. */
    static native int nativeTap(String path);

    /** Whether the node with that name or path is in the running scene and shown, as a tap wants it. */
    static native boolean nativeIsShown(String path);

    /** Types the text into the text field that has the keyboard; false when none has. */
    static native boolean nativeType(String text);

    /** Drags from the node's centre by (dx, dy) points in ten moves; a TAP_ result. */
    static native int nativeDrag(String path, float dx, float dy);

    /** Starts the game's random generator again from the seed; false before the game has one. */
    static native boolean nativeSeed(long seed);

    /** Gives the player copies of a card (the developer's way to spare copies); false without a player or that card. */
    static native boolean nativeGiveCards(int definition, int copies);

    /** Why the game cannot go on (its boot or start-up failed), or null while it can. */
    static native String nativeFailure();

    /** The connection popup the game shows ("connection-lost", ...), or null when none is up. */
    static native String nativeOpenConnectionPopup();
}
