package com.kestrova.host;

/** The script steps that act like a player, and what the host asks of the game; the natives live in the game's library. */
final class HostDriver {
    static final int TAP_NOT_FOUND = 0;
    static final int TAP_HIDDEN = 1;
    static final int TAP_UNCLAIMED = 2;
    static final int TAP_CLAIMED = 3;
    static final int TAP_OFF_SCREEN = 4;
    static final int TAP_TAKEN_BY_OTHER = 5;

    private HostDriver() {
    }

    /** A finger on the centre of the node with that name or "/"-separated path in the running scene; a TAP_ result. */
    static native int nativeTap(String path);

    /** The node that took the last tap's or drag's touch (TAP_TAKEN_BY_OTHER), or where its centre lay (TAP_OFF_SCREEN). */
    static native String nativeLastTouchDetail();

    /** The shown named nodes of the running scene (below the node of the path when it is not empty), one a line. */
    static native String nativeListShown(String path);

    /** Whether a finger could use the node with that name or path now, as a tap wants it. */
    static native boolean nativeIsShown(String path);

    /** Why a finger could not use the node now, or null when it could. */
    static native String nativeWhyNotUsable(String path);

    /** Whether the node is in the running scene and shown, usable or not. */
    static native boolean nativeIsVisible(String path);

    /** Why the game is not settled (a screen coming or going, a backend answer awaited), or null. */
    static native String nativeBusy();

    /** Whether a backend operation of the game waits for its answer. */
    static native boolean nativeAwaitsBackend();

    /** The files of the game's saves whose last write failed, or null when none did. */
    static native String nativeFailedSaves();

    /** Types the text into the text field that has the keyboard; false when none has. */
    static native boolean nativeType(String text);

    /** Drags from the node's centre plus (ox, oy) by (dx, dy) points in ten moves; a TAP_ result. */
    static native int nativeDrag(String path, float dx, float dy, float ox, float oy);

    /** Starts the game's random generator again from the seed; false before the game has one. */
    static native boolean nativeSeed(long seed);

    /** Gives the player copies of a card (the developer's way to spare copies); false without a player or that card. */
    static native boolean nativeGiveCards(int definition, int copies);
    static native boolean nativeBuildNow(int definition);
    static native boolean nativeBuildAccelerated(int definition);

    /** Gives the player an amount of an item (experience raises the level); false without a player or that item. */
    static native boolean nativeGiveItems(int item, int amount);

    /** Sets the player's duel shield to end in that many seconds and resets the day's duels; false without a blackboard. */
    static native boolean nativeDuelShield(int seconds);
    /** A player who never had a daily bonus gets one due now; false before the game has a player. */
    static native boolean nativeDailyBonusDue();
    /** Every quest of the day's daily set still to do reaches its goal; false without a daily set. */
    static native boolean nativeDailyQuestsDone();
    /** Moves the held league so that its day 0 began that many seconds ago, then saves it; false without one. */
    static native boolean nativeLeagueClock(int seconds);

    /**
     * Moves the held league so that the first day whose match the player has not played began
     * that many seconds ago, or less when its match comes sooner; returns {outcome, day (from
     * 1), how long ago it began}: outcome 1 moved, 0 every day played, 2 a running league of a
     * REST backend left on the backend's clock (nothing moved), -1 without a league.
     */
    static native int[] nativeLeagueNextDay(int secondsAgo);

    /** The player's nick, or null before the game has a player. */
    static native String nativeOwnNick();

    /** Why the game cannot go on (its boot or start-up failed), or null while it can. */
    static native String nativeFailure();

    /** The connection popup the game shows ("connection-lost", ...), or null when none is up. */
    static native String nativeOpenConnectionPopup();
}
