package com.kestrova.host;

import java.io.IOException;
import java.nio.channels.FileChannel;
import java.nio.channels.FileLock;
import java.nio.charset.StandardCharsets;
import java.nio.file.AccessDeniedException;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardOpenOption;
import java.util.ArrayList;
import java.util.List;
import com.kestrova.headless.Preferences;
import org.kengine.lib.KEngineRenderer;

/**
 * Does what the activity does, headless: loads the game's library, creates the surface, drives
 * frames at a fixed step of 1/60 s and forwards pause and resume. Frames are paced at 60 per
 * second of wall time, so that the backend's answers arrive in the frames they would on a
 * device; --unpaced draws them back to back (tests). The game itself never reads a clock.
 */
public final class KestrovaHost {
    static final int FRAMES_PER_SECOND = 60;
    static final long FRAME_NANOS = 1_000_000_000L / FRAMES_PER_SECOND;

    /** Exit codes: 2 bad option or script, 3 a step could not act, 4 the game failed, 5 a save failed. */
    static final int EXIT_USAGE = 2;
    static final int EXIT_STEP = 3;
    static final int EXIT_GAME_FAILED = 4;
    static final int EXIT_SAVE_FAILED = 5;

    /** Whether the game was built with the developer tools' entry points (the launcher says). */
    static final boolean DEV_TOOLS = Boolean.parseBoolean(System.getProperty("kestrova.devTools", "false"));

    /** The file in the data directory whose lock the running host holds. */
    static final String LOCK_FILE = "kestrova-host.lock";

    private static boolean paced = true;
    private static FileLock dataLock;
    private static long nextFrameAt;
    private static long lastFrameAt;

    private KestrovaHost() {
    }

    private static void usage(String problem) {
        System.err.println("kestrova-host: " + problem);
        System.err.println("usage: kestrova-host --lib <libkestrova.so> --resources <dir> --data <dir>"
                + " [--seconds <n>] [--backend local|<http://127.0.0.1:port[/path]>] [--script <file>]"
                + " [--width <px>] [--height <px>] [--verbose] [--unpaced] [--fake-rewarded-video]"
                + (DEV_TOOLS ? " [--debug-login]" : ""));
        System.exit(EXIT_USAGE);
    }

    /** A file the host was given that it cannot use: one line, and the usage status. */
    private static void refuse(String problem) {
        System.err.println("kestrova-host: " + problem);
        System.exit(EXIT_USAGE);
    }

    public static void main(String[] args) {
        String lib = null;
        String resources = null;
        String data = null;
        String backend = "local";
        String script = null;
        double seconds = 5.0;
        int width = 640;
        int height = 960;
        boolean verbose = false;
        boolean fakeVideo = false;
        boolean debugLogin = false;
        for (int i = 0; i < args.length; ++i) {
            String option = args[i];
            if (option.equals("--verbose")) {
                verbose = true;
                continue;
            }
            if (option.equals("--unpaced")) {
                paced = false;
                continue;
            }
            if (option.equals("--fake-rewarded-video")) {
                fakeVideo = true;
                continue;
            }
            if (option.equals("--debug-login")) {
                if (!DEV_TOOLS) {
                    usage("unknown option --debug-login: this build hides the developer tools");
                }
                debugLogin = true;
                continue;
            }
            if (i + 1 >= args.length) {
                usage("missing value of " + option);
            }
            String value = args[++i];
            switch (option) {
                case "--lib": lib = value; break;
                case "--resources": resources = value; break;
                case "--data": data = value; break;
                case "--backend": backend = value; break;
                case "--script": script = value; break;
                case "--seconds":
                    try {
                        seconds = Double.parseDouble(value);
                    } catch (NumberFormatException e) {
                        usage("not a number of seconds: " + value);
                    }
                    if (!(seconds >= 0 && seconds <= 86400)) {
                        usage("the seconds lie between 0 and 86400: " + value);
                    }
                    break;
                case "--width": width = parseSize(value); break;
                case "--height": height = parseSize(value); break;
                default: usage("unknown option " + option);
            }
        }
        if (lib == null || resources == null || data == null) {
            usage("--lib, --resources and --data are required");
        }
        String refused = BackendAddress.check(backend);
        if (refused != null) {
            usage("backend \"" + backend + "\" refused: " + refused);
        }
        // The resource root holds common/ (the configuration, tables, texts and layouts): without it
        // the game cannot boot, and the fault is the command line's.
        Path resourceDir = Paths.get(resources).toAbsolutePath();
        if (!Files.exists(resourceDir)) {
            refuse("the resource directory " + resourceDir + " does not exist");
        }
        if (!Files.isDirectory(resourceDir)) {
            refuse("the resource directory " + resourceDir + " is a file, not a directory");
        }
        if (!Files.isDirectory(resourceDir.resolve("common"))) {
            refuse("the resource directory " + resourceDir + " has no common directory");
        }
        Path dataDir = Paths.get(data).toAbsolutePath();
        if (Files.exists(dataDir) && !Files.isDirectory(dataDir)) {
            refuse("the data directory " + dataDir + " is a file, not a directory");
        }
        try {
            Files.createDirectories(dataDir);
        } catch (IOException e) {
            refuse("cannot create the data directory " + dataDir + ": " + reason(e));
        }
        lockDataDirectory(dataDir);
        System.setProperty("kestrova.resources", resourceDir.toString());
        System.setProperty("kestrova.dataDir", dataDir.toString());
        System.setProperty("kestrova.backend", backend);
        System.setProperty("kestrova.log", verbose ? "verbose" : "info");
        if (fakeVideo) {
            System.setProperty("kestrova.fakeRewardedVideo", "true");
        }
        if (debugLogin) {
            System.setProperty("kestrova.debugLogin", "true");
        }
        // The game runs in <resources>/common, where the local emulated backend finds the sample
        // app configuration (server/appconfig.json). Every path the host itself uses is absolute.
        System.setProperty("kestrova.workDir", resourceDir.resolve("common").toString());

        List<HostScript.Step> steps = new ArrayList<>();
        if (script != null) {
            List<String> lines = null;
            try {
                lines = Files.readAllLines(Paths.get(script), StandardCharsets.UTF_8);
            } catch (IOException e) {
                refuse("cannot read the script " + script + ": " + reason(e));
            }
            try {
                steps = HostScript.parse(lines);
            } catch (HostScript.ScriptException e) {
                System.err.println("kestrova-host: " + script + ": " + e.getMessage());
                System.exit(EXIT_USAGE);
            }
        } else {
            steps.add(new HostScript.Step(HostScript.Kind.WAIT, (int) Math.round(seconds * FRAMES_PER_SECOND), ""));
        }

        System.err.println("kestrova-host: backend " + backend + ", resources " + resources + ", data " + dataDir
                + (paced ? "" : ", frames unpaced"));
        try {
            System.load(Paths.get(lib).toAbsolutePath().toString());
        } catch (UnsatisfiedLinkError e) {
            refuse("cannot load the game's library " + lib + ": " + e.getMessage());
        }
        KEngineRenderer renderer = new KEngineRenderer();
        renderer.onSurfaceCreated(width, height);
        nextFrameAt = System.nanoTime();
        long frames = 0;
        for (int at = 0; at < steps.size(); ++at) {
            HostScript.Step step = steps.get(at);
            checkGame(frames);
            switch (step.kind) {
                case IF_SHOWN:
                    if (!HostDriver.nativeIsShown(step.text)) {
                        // The steps up to its end are for a screen this run does not show.
                        at = step.frames;
                        System.err.println("kestrova-host: " + step.text + " is not shown; skipped to line "
                                + steps.get(at).line);
                    }
                    break;
                // The shown steps are done: the other ones are for runs that do not show the node.
                case ELSE: at = step.frames; break;
                case END: break;
                case WAIT:
                    for (int f = 0; f < step.frames; ++f) {
                        frames = nextFrame(renderer, frames);
                    }
                    break;
                case WAIT_FOR: frames = waitFor(script, step, renderer, frames); break;
                case CLOSE_POPUPS: frames = closePopups(script, step, renderer, frames); break;
                case PAUSE: renderer.onPause(); break;
                case RESUME: renderer.onResume(); break;
                case SURFACE: renderer.onSurfaceCreated(width, height); break;
                case LOG: System.err.println("kestrova-host: " + step.text); break;
                case TAP: tap(script, step); break;
                case TAP_IF: tapIfShown(script, step); break;
                case TYPE: type(script, step); break;
                case TYPE_NICK: typeNick(script, step); break;
                case TYPE_SECRET: typeSecret(script, step); break;
                case DRAG: drag(script, step); break;
                case GIVE_CARDS: giveCards(script, step); break;
                case GIVE_ITEMS: giveItems(script, step); break;
                case DUEL_SHIELD: duelShield(script, step); break;
                case BUILD_NOW: buildNow(script, step); break;
                case BUILD_ACCELERATED: buildAccelerated(script, step); break;
                case SEED: seed(script, step); break;
                case LEAGUE_CLOCK: leagueClock(script, step); break;
                case LEAGUE_NEXT_DAY: leagueNextDay(script, step); break;
                case DAILY_BONUS_DUE: dailyBonusDue(script, step); break;
                case DAILY_QUESTS_DONE: dailyQuestsDone(script, step); break;
                case LIST_NODES: listNodes(script, step); break;
                default: break;
            }
        }
        checkGame(frames);
        // A run that ends on a connection popup ends with the game unable to reach its backend.
        String popup = HostDriver.nativeOpenConnectionPopup();
        if (popup != null) {
            gameFailed(frames, "the run ended with the " + popup + " popup open");
        }
        // What the game saved must be on disk: a run whose saves failed kept nothing.
        Preferences.flush();
        String unsaved = join(Preferences.unsavedFile(), HostDriver.nativeFailedSaves());
        if (unsaved != null) {
            System.err.println("kestrova-host: saving failed: " + unsaved + " could not be written");
            System.err.println("kestrova-host: ran " + frames + " frames, exiting with status " + EXIT_SAVE_FAILED);
            System.exit(EXIT_SAVE_FAILED);
        }
        System.err.println("kestrova-host: ran " + frames + " frames, exiting cleanly");
        System.exit(0);
    }

    /** One frame; paced runs wait for its time first, and never draw ahead of the clock. */
    private static void drawFrame(KEngineRenderer renderer) {
        paceWhileAwaitingBackend();
        if (paced) {
            long wait = nextFrameAt - System.nanoTime();
            if (wait > 0) {
                try {
                    Thread.sleep(wait / 1_000_000L, (int) (wait % 1_000_000L));
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                }
            }
            // A late frame moves the schedule on rather than bursting to catch up.
            nextFrameAt = Math.max(nextFrameAt, System.nanoTime() - FRAME_NANOS) + FRAME_NANOS;
        }
        lastFrameAt = System.nanoTime();
        renderer.onDrawFrame();
    }

    /** Draws one frame and checks the game after it; returns the frames drawn so far. */
    private static long nextFrame(KEngineRenderer renderer, long frames) {
        drawFrame(renderer);
        checkGame(frames + 1);
        return frames + 1;
    }

    /**
     * Holds the data directory's lock until the process ends: two hosts on one directory would
     * overwrite each other's saves. A second host is refused as bad usage.
     */
    private static void lockDataDirectory(Path dataDir) {
        try {
            FileChannel channel = FileChannel.open(dataDir.resolve(LOCK_FILE), StandardOpenOption.CREATE,
                    StandardOpenOption.WRITE);
            FileLock lock = channel.tryLock();
            if (lock == null) {
                channel.close();
                refuse("the data directory " + dataDir + " is in use by another host");
            }
            dataLock = lock;
        } catch (IOException e) {
            refuse("cannot lock the data directory " + dataDir + ": " + reason(e));
        }
        // A read-only directory that kept an earlier run's lock file would let the run play on
        // and lose every save: it is refused at the lock as one without the file is.
        if (!Files.isWritable(dataDir)) {
            refuse("cannot lock the data directory " + dataDir + ": it is read-only");
        }
    }

    /** A game that cannot go on (no system manager, a fatal error, a failed start-up) ends the run. */
    private static void checkGame(long frames) {
        String failure = HostDriver.nativeFailure();
        if (failure != null) {
            gameFailed(frames, failure);
        }
    }

    /**
     * A step that waits while the game shows its start-up error or lost its connection waits for
     * nothing: no step taps those popups away, so the run ends at once, naming the failure.
     */
    private static void checkFailedWhileWaiting(String script, HostScript.Step step, long frames) {
        String popup = failurePopup();
        if (popup != null) {
            gameFailed(frames, "the " + popup + " popup is open (" + script + ": line " + step.line + " waited for "
                    + step.text + ")");
        }
    }

    /** The popup the game shows when it cannot go on by itself, or null (a wait popup passes). */
    private static String failurePopup() {
        String popup = HostDriver.nativeOpenConnectionPopup();
        return popup == null || popup.equals("restoring-session") ? null : popup;
    }

    private static void gameFailed(long frames, String problem) {
        System.err.println("kestrova-host: the game failed: " + problem);
        System.err.println("kestrova-host: ran " + frames + " frames, exiting with status " + EXIT_GAME_FAILED);
        System.exit(EXIT_GAME_FAILED);
    }

    /**
     * Draws frames until the node is shown, at most the step's frames; a node that never shows
     * stops the run as a step that cannot act. Returns the frames drawn so far.
     */
    private static long waitFor(String script, HostScript.Step step, KEngineRenderer renderer, long frames) {
        int waited = 0;
        String shown;
        while ((shown = HostPopups.firstUsable(step.text)) == null) {
            checkFailedWhileWaiting(script, step, frames);
            if (waited >= step.frames) {
                // One node's why alone, as it has always read; each of several named.
                String why = step.text.contains("|") ? HostPopups.whyNot(step.text) : HostDriver.nativeWhyNotUsable(step.text);
                stepFailed(script, step, "wait-for: node \"" + step.text + "\" was not shown within "
                        + seconds(step.frames) + " s" + (why != null ? " (" + why + ")" : ""));
            }
            frames = nextFrame(renderer, frames);
            ++waited;
        }
        System.err.println("kestrova-host: " + shown + " shown after " + seconds(waited) + " s");
        return frames;
    }

    /**
     * Draws frames until a finger could use the node (any of "a|b") with nothing over it, closing
     * on the way each popup of HostPopups on top with taps on its buttons; the node is reached once
     * that has held, with the game settled, for HostPopups.SETTLED_FRAMES on end. At most the
     * step's frames. Returns the frames drawn so far.
     */
    private static long closePopups(String script, HostScript.Step step, KEngineRenderer renderer, long frames) {
        HostPopups popups = new HostPopups(step.text);
        int waited = 0;
        int settled = 0;
        String target = step.text;
        while (settled < HostPopups.SETTLED_FRAMES) {
            String button = popups.nextTap();
            if (button != null) {
                tap(script, new HostScript.Step(HostScript.Kind.TAP, 0, button, step.line));
            }
            // Popups under the node are the script's to meet later: what lies over it covers it.
            String usable = button == null ? HostPopups.firstUsable(step.text) : null;
            boolean reached = usable != null && HostDriver.nativeBusy() == null;
            if (reached) {
                target = usable;
            }
            settled = reached ? settled + 1 : 0;
            if (!reached) {
                checkFailedWhileWaiting(script, step, frames);
            }
            if (waited >= step.frames) {
                String why = popups.stillOpen();
                if (why == null) {
                    why = HostPopups.whyNot(step.text);
                }
                if (why == null) {
                    why = HostDriver.nativeBusy();
                }
                stepFailed(script, step, "close-popups: node \"" + step.text + "\" was not reached within "
                        + seconds(step.frames) + " s" + (why != null ? " (" + why + ")" : ""));
            }
            frames = nextFrame(renderer, frames);
            ++waited;
        }
        System.err.println("kestrova-host: " + target + " reached after " + seconds(waited) + " s, "
                + popups.closed() + " popups closed");
        return frames;
    }

    // Unpaced frames outrun the backend's answers, which take wall time: while the game awaits
    // one, an unpaced frame keeps the pace of 60 a second, so that a wait's seconds hold as in a
    // paced run and the processor goes to the answer.
    private static void paceWhileAwaitingBackend() {
        if (paced || !HostDriver.nativeAwaitsBackend()) {
            return;
        }
        long wait = lastFrameAt + FRAME_NANOS - System.nanoTime();
        if (wait > 0) {
            try {
                Thread.sleep(wait / 1_000_000L, (int) (wait % 1_000_000L));
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }
    }

    private static String seconds(int frames) {
        return String.format(java.util.Locale.ROOT, "%.2f", frames / (double) FRAMES_PER_SECOND);
    }

    /** A step that cannot act as the player would stops the run with exit code 3. */
    private static void stepFailed(String script, HostScript.Step step, String problem) {
        System.err.println("kestrova-host: " + script + ": line " + step.line + ": " + problem);
        System.exit(EXIT_STEP);
    }

    private static void tap(String script, HostScript.Step step) {
        checkTouch(script, step, "tap", HostDriver.nativeTap(step.text));
        System.err.println("kestrova-host: tapped " + step.text);
    }

    // A tap for a node that only some runs show (a popup of a new player): skipped when it is not.
    private static void tapIfShown(String script, HostScript.Step step) {
        if (!HostDriver.nativeIsShown(step.text)) {
            System.err.println("kestrova-host: " + step.text + " is not shown; not tapped");
            return;
        }
        tap(script, step);
    }

    /** A touch that did not reach the node as a finger's would stops the run as a step that cannot act. */
    private static void checkTouch(String script, HostScript.Step step, String what, int result) {
        String node = "\"" + step.text + "\"";
        switch (result) {
            case HostDriver.TAP_NOT_FOUND:
                stepFailed(script, step, what + ": no node " + node + " in the running scene");
                break;
            case HostDriver.TAP_HIDDEN:
                stepFailed(script, step, what + ": node " + node + " is hidden");
                break;
            case HostDriver.TAP_OFF_SCREEN:
                stepFailed(script, step, what + ": node " + node + " is off the screen: its centre "
                        + HostDriver.nativeLastTouchDetail());
                break;
            case HostDriver.TAP_UNCLAIMED:
                stepFailed(script, step, what + ": nothing took the touch on node " + node);
                break;
            case HostDriver.TAP_TAKEN_BY_OTHER:
                stepFailed(script, step, what + ": the touch on node " + node + " was taken by \""
                        + HostDriver.nativeLastTouchDetail() + "\"");
                break;
            default:
                break;
        }
    }

    private static void listNodes(String script, HostScript.Step step) {
        String list = HostDriver.nativeListShown(step.text);
        if (list.isEmpty() && !step.text.isEmpty()) {
            stepFailed(script, step, "list-nodes: no node \"" + step.text + "\" in the running scene");
        }
        System.err.println("kestrova-host: shown nodes" + (step.text.isEmpty() ? "" : " below " + step.text) + ":");
        for (String line : list.split("\n")) {
            if (!line.isEmpty()) {
                System.err.println("kestrova-host:   " + line);
            }
        }
    }

    private static void type(String script, HostScript.Step step) {
        if (!HostDriver.nativeType(step.text)) {
            stepFailed(script, step, "type: no text field has the keyboard");
        }
        System.err.println("kestrova-host: typed \"" + step.text + "\"");
    }

    // A password or a mailed code: typed as `type` does, never written to the log.
    private static void typeSecret(String script, HostScript.Step step) {
        if (!HostDriver.nativeType(step.text)) {
            stepFailed(script, step, "type-secret: no text field has the keyboard");
        }
        System.err.println("kestrova-host: typed a secret of " + step.text.codePointCount(0, step.text.length()) + " characters");
    }

    // The player's own nick, drawn at random for a new player: the road to a mail to oneself.
    private static void typeNick(String script, HostScript.Step step) {
        String nick = HostDriver.nativeOwnNick();
        if (nick == null) {
            stepFailed(script, step, "type-nick: the game has no player yet");
        } else if (!HostDriver.nativeType(nick)) {
            stepFailed(script, step, "type-nick: no text field has the keyboard");
        }
        System.err.println("kestrova-host: typed the player's nick \"" + nick + "\"");
    }

    private static void drag(String script, HostScript.Step step) {
        checkTouch(script, step, "drag", HostDriver.nativeDrag(step.text, step.x, step.y, step.fromX, step.fromY));
        System.err.println("kestrova-host: dragged " + step.text + " by (" + step.x + ", " + step.y + ")");
    }

    private static void giveCards(String script, HostScript.Step step) {
        int definition = (int) step.x;
        int copies = (int) step.y;
        if (!HostDriver.nativeGiveCards(definition, copies)) {
            stepFailed(script, step, "give-cards: no player, or no card definition " + definition);
        }
        System.err.println("kestrova-host: gave " + copies + " copies of card " + definition);
    }

    private static void giveItems(String script, HostScript.Step step) {
        int item = (int) step.x;
        int amount = (int) step.y;
        if (!HostDriver.nativeGiveItems(item, amount)) {
            stepFailed(script, step, "give-items: no player, or no item definition " + item);
        }
        System.err.println("kestrova-host: gave " + amount + " of item " + item);
    }

    private static void dailyBonusDue(String script, HostScript.Step step) {
        if (!HostDriver.nativeDailyBonusDue()) {
            stepFailed(script, step, "daily-bonus-due: the game has no player yet");
        }
        System.err.println("kestrova-host: daily bonus checked");
    }

    private static void dailyQuestsDone(String script, HostScript.Step step) {
        if (!HostDriver.nativeDailyQuestsDone()) {
            stepFailed(script, step, "daily-quests-done: the game has no daily set");
        }
        System.err.println("kestrova-host: daily quests done");
    }

    private static void duelShield(String script, HostScript.Step step) {
        int seconds = (int) step.x;
        if (!HostDriver.nativeDuelShield(seconds)) {
            stepFailed(script, step, "duel-shield: the player has no blackboard");
        }
        System.err.println("kestrova-host: the duel shield ends in " + seconds + " s");
    }

    private static void buildNow(String script, HostScript.Step step) {
        int definition = (int) step.x;
        if (!HostDriver.nativeBuildNow(definition)) {
            stepFailed(script, step, "build-now: no city, or no building definition " + definition);
        }
        System.err.println("kestrova-host: built building " + definition);
    }

    private static void buildAccelerated(String script, HostScript.Step step) {
        int definition = (int) step.x;
        if (!HostDriver.nativeBuildAccelerated(definition)) {
            stepFailed(script, step, "build-accelerated: no city, no building definition " + definition
                + ", or the construction could not be finished now");
        }
        System.err.println("kestrova-host: built building " + definition + " with its construction finished now");
    }

    private static void seed(String script, HostScript.Step step) {
        if (!HostDriver.nativeSeed(Long.parseLong(step.text))) {
            stepFailed(script, step, "seed: the game has no random generator yet");
        }
        System.err.println("kestrova-host: seeded the game's random generator with " + step.text);
    }

    private static void leagueClock(String script, HostScript.Step step) {
        if (!HostDriver.nativeLeagueClock(Integer.parseInt(step.text))) {
            stepFailed(script, step, "league-clock: the player holds no league");
        }
        System.err.println("kestrova-host: the held league began " + step.text + " s ago");
    }

    private static void leagueNextDay(String script, HostScript.Step step) {
        // {outcome, day, seconds ago}: HostDriver::SNextDay.
        int[] next = HostDriver.nativeLeagueNextDay(NEXT_DAY_AGO);
        switch (next[0]) {
            case 0:
                System.err.println("kestrova-host: the held league has no day left to play: the player has played every one");
                break;
            case 1:
                System.err.println("kestrova-host: the held league's day " + next[1] + " began " + next[2] + " s ago");
                break;
            case 2:
                System.err.println("kestrova-host: the held league runs on the backend's clock: its day " + next[1]
                        + (next[2] >= 0 ? " began " + next[2] + " s ago" : " begins in " + (-(long) next[2]) + " s"));
                break;
            default:
                stepFailed(script, step, "league-clock: the player holds no league");
        }
    }

    // How long ago `league-clock next` puts the beginning of the day to play.
    static final int NEXT_DAY_AGO = 60;

    /** What a failed file operation says, without Java's exception names. */
    private static String reason(IOException e) {
        if (e instanceof NoSuchFileException) {
            return "no such file or directory";
        }
        if (e instanceof AccessDeniedException) {
            return "permission denied";
        }
        if (e instanceof java.nio.file.FileAlreadyExistsException) {
            return "a file is in the way";
        }
        if (e instanceof java.nio.file.FileSystemException && ((java.nio.file.FileSystemException) e).getReason() != null) {
            return ((java.nio.file.FileSystemException) e).getReason().toLowerCase(java.util.Locale.ROOT);
        }
        return e.getMessage() != null ? e.getMessage() : e.getClass().getSimpleName();
    }

    private static String join(String first, String second) {
        if (first == null) {
            return second;
        }
        return second == null ? first : first + ", " + second;
    }

    private static int parseSize(String value) {
        try {
            int size = Integer.parseInt(value);
            if (size > 0) {
                return size;
            }
        } catch (NumberFormatException e) {
            // reported below
        }
        usage("not a surface size: " + value);
        return 0;
    }
}
