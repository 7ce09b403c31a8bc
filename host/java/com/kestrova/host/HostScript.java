package com.kestrova.host;

import java.util.ArrayList;
import java.util.List;

/** The host's script: one step a line, "#" starts a comment (see docs/host-scripts.md). */
final class HostScript {
    enum Kind { WAIT, WAIT_FOR, CLOSE_POPUPS, PAUSE, RESUME, SURFACE, LOG, TAP, TAP_IF, TYPE, TYPE_SECRET, TYPE_NICK, DRAG, GIVE_CARDS, GIVE_ITEMS, DUEL_SHIELD, BUILD_NOW, BUILD_ACCELERATED, SEED, LIST_NODES, LEAGUE_CLOCK, LEAGUE_NEXT_DAY, DAILY_BONUS_DUE, DAILY_QUESTS_DONE, IF_SHOWN, ELSE, END }

    static final class Step {
        final Kind kind;
        final int frames;
        final String text;
        final int line;
        // A drag's distance, or a card definition and its copies.
        final float x;
        final float y;
        // Where a drag starts, from the node's centre.
        final float fromX;
        final float fromY;

        Step(Kind kind, int frames, String text) {
            this(kind, frames, text, 0);
        }

        Step(Kind kind, int frames, String text, int line) {
            this(kind, frames, text, line, 0, 0);
        }

        Step(Kind kind, int frames, String text, int line, float x, float y) {
            this(kind, frames, text, line, x, y, 0, 0);
        }

        Step(Kind kind, int frames, String text, int line, float x, float y, float fromX, float fromY) {
            this.fromX = fromX;
            this.fromY = fromY;
            this.kind = kind;
            this.frames = frames;
            this.text = text;
            this.line = line;
            this.x = x;
            this.y = y;
        }

        // The same step of another kind.
        Step as(Kind other) {
            return new Step(other, frames, text, line, x, y);
        }
    }

    static final class ScriptException extends Exception {
        private static final long serialVersionUID = 1L;

        ScriptException(int line, String message) {
            super("line " + line + ": " + message);
        }
    }

    private HostScript() {
    }

    static List<Step> parse(List<String> lines) throws ScriptException {
        List<Step> steps = new ArrayList<>();
        // The if-shown steps not yet closed by their end, innermost last, each with its else (-1: none yet).
        List<int[]> open = new ArrayList<>();
        int number = 0;
        for (String raw : lines) {
            ++number;
            String line = raw.strip();
            if (line.isEmpty() || line.startsWith("#")) {
                continue;
            }
            String[] words = line.split("\\s+", 2);
            String argument = words.length > 1 ? words[1] : "";
            switch (words[0]) {
                case "wait": steps.add(new Step(Kind.WAIT, seconds(number, argument), "")); break;
                case "frames": steps.add(new Step(Kind.WAIT, count(number, argument), "")); break;
                case "pause": steps.add(new Step(Kind.PAUSE, 0, "")); break;
                case "resume": steps.add(new Step(Kind.RESUME, 0, "")); break;
                case "lose-context": steps.add(new Step(Kind.SURFACE, 0, "")); break;
                case "log": steps.add(new Step(Kind.LOG, 0, argument)); break;
                case "tap": steps.add(new Step(Kind.TAP, 0, nodePath(number, argument), number)); break;
                case "tap-if": steps.add(new Step(Kind.TAP_IF, 0, nodePath(number, argument), number)); break;
                case "type": steps.add(new Step(Kind.TYPE, 0, argument, number)); break;
                case "type-nick": steps.add(new Step(Kind.TYPE_NICK, 0, "", number)); break;
                case "type-secret": steps.add(new Step(Kind.TYPE_SECRET, 0, argument, number)); break;
                case "wait-for": steps.add(waitFor(number, argument, "wait-for")); break;
                case "if-shown":
                    open.add(new int[] {steps.size(), -1});
                    steps.add(new Step(Kind.IF_SHOWN, 0, nodePath(number, argument), number));
                    break;
                case "else": {
                    if (!argument.isEmpty()) {
                        throw new ScriptException(number, "else takes nothing: \"" + argument + "\"");
                    }
                    if (open.isEmpty()) {
                        throw new ScriptException(number, "else without an if-shown");
                    }
                    int[] block = open.get(open.size() - 1);
                    if (block[1] >= 0) {
                        throw new ScriptException(number, "a second else for one if-shown");
                    }
                    block[1] = steps.size();
                    steps.add(new Step(Kind.ELSE, 0, "", number));
                    break;
                }
                case "end": {
                    if (!argument.isEmpty()) {
                        throw new ScriptException(number, "end takes nothing: \"" + argument + "\"");
                    }
                    if (open.isEmpty()) {
                        throw new ScriptException(number, "end without an if-shown");
                    }
                    int[] block = open.remove(open.size() - 1);
                    int end = steps.size();
                    // The if-shown jumps to its else (or its end) when its node is not shown; the
                    // else, reached from the shown steps, jumps to the end.
                    Step condition = steps.get(block[0]);
                    steps.set(block[0], new Step(Kind.IF_SHOWN, block[1] >= 0 ? block[1] : end, condition.text,
                            condition.line));
                    if (block[1] >= 0) {
                        steps.set(block[1], new Step(Kind.ELSE, end, "", steps.get(block[1]).line));
                    }
                    steps.add(new Step(Kind.END, 0, "", number));
                    break;
                }
                case "close-popups": steps.add(waitFor(number, argument, "close-popups").as(Kind.CLOSE_POPUPS)); break;
                case "drag": steps.add(drag(number, argument)); break;
                case "give-cards": steps.add(giveCards(number, argument)); break;
                case "give-items": steps.add(giveItems(number, argument)); break;
                case "duel-shield":
                    steps.add(new Step(Kind.DUEL_SHIELD, 0, "", number, count(number, argument), 0));
                    break;
                case "build-now": steps.add(buildNow(number, argument)); break;
                case "daily-bonus-due": steps.add(new Step(Kind.DAILY_BONUS_DUE, 0, "", number)); break;
                case "daily-quests-done": steps.add(new Step(Kind.DAILY_QUESTS_DONE, 0, "", number)); break;
                case "build-accelerated": steps.add(buildNow(number, argument).as(Kind.BUILD_ACCELERATED)); break;
                case "list-nodes":
                    steps.add(new Step(Kind.LIST_NODES, 0, argument.isEmpty() ? "" : nodePath(number, argument), number));
                    break;
                case "seed": steps.add(new Step(Kind.SEED, 0, Long.toString(seed(number, argument)), number)); break;
                case "league-clock":
                    if (argument.equals("next")) {
                        steps.add(new Step(Kind.LEAGUE_NEXT_DAY, 0, "", number));
                        break;
                    }
                    steps.add(new Step(Kind.LEAGUE_CLOCK, 0, Integer.toString(bounded(number, argument, 0, MAX_LEAGUE_AGE,
                        "not a number of seconds (0 to " + MAX_LEAGUE_AGE + ") or \"next\"")), number));
                    break;
                default: throw new ScriptException(number, "unknown step \"" + words[0] + "\"");
            }
        }
        if (!open.isEmpty()) {
            throw new ScriptException(steps.get(open.get(open.size() - 1)[0]).line, "if-shown without its end");
        }
        return steps;
    }

    // "drag <node> <dx> <dy> [from <ox> <oy>]": from the node's centre (or that far from it) by
    // that many points.
    private static Step drag(int line, String text) throws ScriptException {
        String[] parts = text.split("\\s+");
        boolean offset = parts.length == 6 && parts[3].equals("from");
        if (parts.length != 3 && !offset) {
            throw new ScriptException(line,
                    "drag wants a node, two distances and maybe \"from\" and two offsets: \"" + text + "\"");
        }
        return new Step(Kind.DRAG, 0, nodePath(line, parts[0]), line, distance(line, parts[1]), distance(line, parts[2]),
                offset ? distance(line, parts[4]) : 0, offset ? distance(line, parts[5]) : 0);
    }

    // "wait-for <node> <seconds>" (or close-popups): frames until the node is shown, at most that long.
    private static Step waitFor(int line, String text, String name) throws ScriptException {
        String[] parts = text.split("\\s+");
        if (parts.length != 2) {
            throw new ScriptException(line, name + " wants a node and a number of seconds: \"" + text + "\"");
        }
        // Any of several nodes: "a|b" (the screen that shows is the game's to choose).
        for (String alternative : parts[0].split("\\|", -1)) {
            nodePath(line, alternative);
        }
        return new Step(Kind.WAIT_FOR, seconds(line, parts[1]), parts[0], line);
    }

    // "give-cards <card definition> <copies>".
    private static Step giveCards(int line, String text) throws ScriptException {
        String[] parts = text.split("\\s+");
        if (parts.length != 2) {
            throw new ScriptException(line, "give-cards wants a card definition and a number of copies: \"" + text + "\"");
        }
        int definition = bounded(line, parts[0], 1, MAX_DEFINITION, "not a card definition");
        int copies = bounded(line, parts[1], 1, MAX_COPIES, "not a number of copies (1 to " + MAX_COPIES + ")");
        return new Step(Kind.GIVE_CARDS, 0, "", line, definition, copies);
    }

    // "give-items <item> <amount>".
    private static Step giveItems(int line, String text) throws ScriptException {
        String[] parts = text.split("\\s+");
        if (parts.length != 2) {
            throw new ScriptException(line, "give-items wants an item and an amount: \"" + text + "\"");
        }
        int item = bounded(line, parts[0], 1, MAX_DEFINITION, "not an item");
        int amount = bounded(line, parts[1], 1, MAX_ITEM_AMOUNT, "not an amount (1 to " + MAX_ITEM_AMOUNT + ")");
        return new Step(Kind.GIVE_ITEMS, 0, "", line, item, amount);
    }

    static final int MAX_ITEM_AMOUNT = 1000000;

    // "build-now <building definition>".
    private static Step buildNow(int line, String text) throws ScriptException {
        String[] parts = text.trim().split("\\s+");
        if (parts.length != 1 || parts[0].isEmpty()) {
            throw new ScriptException(line, "build-now wants a building definition: \"" + text + "\"");
        }
        int definition = bounded(line, parts[0], 0, MAX_DEFINITION, "not a building definition");
        return new Step(Kind.BUILD_NOW, 0, "", line, definition, 0);
    }

    static final int MAX_COPIES = 99;
    // A league's whole life, with room.
    static final int MAX_LEAGUE_AGE = 30 * 86400;
    // Kept exactly in the step's float.
    private static final int MAX_DEFINITION = 9999999;
    private static final float MAX_DISTANCE = 10000;

    private static float distance(int line, String text) throws ScriptException {
        try {
            float value = Float.parseFloat(text);
            if (Math.abs(value) <= MAX_DISTANCE) {
                return value;
            }
        } catch (NumberFormatException e) {
            // reported below
        }
        throw new ScriptException(line, "not a distance: \"" + text + "\"");
    }

    private static int bounded(int line, String text, int low, int high, String problem) throws ScriptException {
        try {
            int value = Integer.parseInt(text);
            if (value >= low && value <= high) {
                return value;
            }
        } catch (NumberFormatException e) {
            // reported below
        }
        throw new ScriptException(line, problem + ": \"" + text + "\"");
    }

    static final long MAX_SEED = 0xffffffffL;

    // "seed <n>": the generator's state, 0 to 2^32 - 1.
    private static long seed(int line, String text) throws ScriptException {
        try {
            long value = Long.parseLong(text);
            if (value >= 0 && value <= MAX_SEED) {
                return value;
            }
        } catch (NumberFormatException e) {
            // reported below
        }
        throw new ScriptException(line, "not a seed (0 to " + MAX_SEED + "): \"" + text + "\"");
    }

    private static String nodePath(int line, String text) throws ScriptException {
        if (text.isEmpty() || text.contains(" ") || text.contains("|") || text.startsWith("/") || text.endsWith("/") || text.contains("//")) {
            throw new ScriptException(line, "not a node name or path: \"" + text + "\"");
        }
        return text;
    }

    private static int seconds(int line, String text) throws ScriptException {
        try {
            double value = Double.parseDouble(text);
            if (value >= 0 && value <= 86400) {
                return (int) Math.round(value * KestrovaHost.FRAMES_PER_SECOND);
            }
        } catch (NumberFormatException e) {
            // reported below
        }
        throw new ScriptException(line, "not a number of seconds: \"" + text + "\"");
    }

    private static int count(int line, String text) throws ScriptException {
        try {
            int value = Integer.parseInt(text);
            if (value >= 0) {
                return value;
            }
        } catch (NumberFormatException e) {
            // reported below
        }
        throw new ScriptException(line, "not a frame count: \"" + text + "\"");
    }
}
