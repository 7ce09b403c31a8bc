package com.kestrova.host;

/**
 * The host's --backend: "local" (the local emulated backend) or the loopback backend's address,
 * "http://127.0.0.1:<port>[/path]". The library checks the property again on its side.
 */
final class BackendAddress {
    private static final String LOOPBACK = "http://127.0.0.1:";

    private BackendAddress() {
    }

    /** Null when the text is a backend the host can use, else why it is refused. */
    static String check(String text) {
        if (text.equals("local")) {
            return null;
        }
        if (!text.startsWith(LOOPBACK)) {
            return "not \"local\" nor a loopback URL (http://127.0.0.1:<port>)";
        }
        int i = LOOPBACK.length();
        int portStart = i;
        while (i < text.length() && Character.isDigit(text.charAt(i)) && text.charAt(i) < 128 && i - portStart < 6) {
            ++i;
        }
        int port = i > portStart ? Integer.parseInt(text.substring(portStart, i)) : 0;
        if (port < 1 || port > 65535) {
            return "no port between 1 and 65535";
        }
        if (i < text.length() && text.charAt(i) != '/') {
            return "the port is followed by something other than a path";
        }
        for (; i < text.length(); ++i) {
            char c = text.charAt(i);
            if (c <= ' ' || c >= 0x7f || c == '?' || c == '#' || c == '\\') {
                return "the path holds characters a base URL cannot have";
            }
        }
        return null;
    }
}
