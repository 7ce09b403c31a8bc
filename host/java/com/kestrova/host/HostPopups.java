package com.kestrova.host;

/**
 * What a new or a returning player meets on his way to a screen, and the taps of a finger that
 * get him past each: the `close-popups` step's table (docs/host-scripts.md). Each popup is known
 * by a node only it shows and is closed with taps on its own buttons, in order, each once a
 * finger could use it with nothing over it.
 */
final class HostPopups {
    static final class Popup {
        final String shown;
        final String[] taps;

        Popup(String shown, String... taps) {
            this.shown = shown;
            this.taps = taps;
        }
    }

    static final Popup[] POPUPS = {
        // The start-up: a new player's terms (the box ticked, then continue) and universe (play
        // in the proposed one).
        new Popup("infoCheck", "infoCheck", "continuarBtn"),
        new Popup("servidorCambiar", "playButton"),
        // A new game's first tutorial: its popups and its tooltip go on with a tap on them, the
        // naming popup keeps the proposed club.
        new Popup("tutorialPopup", "tutorialPopup"),
        new Popup("tutorialPopupEdit", "tutorialPopupEdit/nodeToAnim/btnContinuar"),
        new Popup("tutorialTooltip", "tutorialTooltip"),
        // The city's offers: to a player who never bought, the starter pack (second start) and
        // its reminder (third).
        new Popup("ofertaGemasPopup", "ofertaGemasPopup/closeBtn"),
        new Popup("starterPackPopup", "starterPackPopup/closeBtn"),
        // The favourite-team reminder (every third start, until one is chosen): not now.
        new Popup("equipoFavPopup", "equipoFavPopup/ahoraNoLbl"),
        // The timed events that began since the last look.
        new Popup("popupEventos", "popupEventos/closeBtn"),
        // The welcome of an association that accepted the player.
        new Popup("popupAdmitidoAsociacion", "popupAdmitidoAsociacion/btn"),
        // The duel reports of the attacks since the last start, collected.
        new Popup("popupDuelos", "popupDuelos/aceptarBtn"),
        // A new day's bonus, accepted; the bonus boxes it opens are left for the city.
        new Popup("dailyBonusPopup", "dailyBonusPopup/aceptarBtn"),
        // The account offer after the day's bonus boxes: back, as a guest.
        new Popup("loginCreateAccount01", "loginCreateAccount01/atrasButton"),
        // A level gained: the level-up popup, then its rewards.
        new Popup("levelupPopup", "levelupPopup/playbtn"),
        new Popup("rewardsPopup", "rewardsPopup/closeBtn"),
        // The universe's news, a building the tables no longer allow, a hint.
        new Popup("popupInfoNewsWeb", "popupInfoNewsWeb/aceptarBtn"),
        new Popup("atencionPopup", "atencionPopup/aceptarBtn"),
        new Popup("hintpopup", "hintpopup/closeButton"),
        // A question before going on (the statistics' warning of a tired or injured team, the
        // pitch's question about the formation): its second answer, which there goes on.
        new Popup("confirmationpopup", "confirmationpopup/cancelBtn"),
        // After a match: the cards that levelled up, the heal offer of an injured card.
        new Popup("cardsLevelUpPopup", "cardsLevelUpPopup/btn/button"),
        new Popup("videoAdsPopup", "videoAdsPopup/closeBtn"),
    };

    // A node that needs this long with nothing shown over it and the game settled has been
    // reached: a popup the city opens as another closes comes within it.
    static final int SETTLED_FRAMES = 30;

    // Per popup: the next of its taps, and for how many more frames it counts as closing once
    // all were made (until then its first button is tapped again only after it left the finger:
    // a tutorial's next step may show in the popup just tapped).
    private final int[] next = new int[POPUPS.length];
    private final int[] closing = new int[POPUPS.length];
    // The popups the step waits for itself ("close-popups tutorialPopup|cityMap" keeps the
    // tutorial's popup for the script): neither closed nor waited away.
    private final boolean[] kept = new boolean[POPUPS.length];
    private int closed;

    /** For a step that waits for the nodes "a|b|...". */
    HostPopups(String paths) {
        for (String path : paths.split("\\|")) {
            String first = path.split("/", 2)[0];
            for (int i = 0; i < POPUPS.length; ++i) {
                kept[i] |= POPUPS[i].shown.equals(first);
            }
        }
    }

    /** The button to tap now, or null: the first popup shown whose next button a finger could use. */
    String nextTap() {
        String tap = null;
        for (int i = 0; i < POPUPS.length; ++i) {
            Popup popup = POPUPS[i];
            if (kept[i] || !HostDriver.nativeIsVisible(popup.shown)) {
                next[i] = 0;
                closing[i] = 0;
                continue;
            }
            String button = popup.taps[next[i]];
            boolean usable = HostDriver.nativeIsShown(button);
            if (closing[i] > 0) {
                closing[i] = usable ? closing[i] - 1 : 0;
                continue;
            }
            if (tap == null && usable) {
                tap = button;
                if (++next[i] == popup.taps.length) {
                    next[i] = 0;
                    closing[i] = SETTLED_FRAMES;
                    ++closed;
                }
            }
        }
        return tap;
    }

    int closed() {
        return closed;
    }

    /** The first popup of the table shown now and why its button cannot be tapped, or null. */
    String stillOpen() {
        for (int i = 0; i < POPUPS.length; ++i) {
            Popup popup = POPUPS[i];
            if (!kept[i] && HostDriver.nativeIsVisible(popup.shown)) {
                String why = whyNot(popup.taps[next[i]]);
                return "\"" + popup.shown + "\" is still open" + (why != null ? ": " + why : "");
            }
        }
        return null;
    }

    /** Of the nodes "a|b|..." names, the first a finger could use now, or null. */
    static String firstUsable(String paths) {
        for (String path : paths.split("\\|")) {
            if (HostDriver.nativeIsShown(path)) {
                return path;
            }
        }
        return null;
    }

    /**
     * Why a finger could use none of the nodes "a|b|...", each named ("\"a\": it is hidden; ..."),
     * or null when it could use one.
     */
    static String whyNot(String paths) {
        StringBuilder why = new StringBuilder();
        for (String path : paths.split("\\|")) {
            String reason = HostDriver.nativeWhyNotUsable(path);
            if (reason == null) {
                return null;
            }
            why.append(why.length() > 0 ? "; " : "").append('"').append(path).append("\": ").append(reason);
        }
        return why.toString();
    }
}
