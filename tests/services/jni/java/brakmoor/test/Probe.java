package brakmoor.test;

/** Static methods that show what JavaBind passed, and one of each way a call can go wrong. */
public final class Probe {
    private Probe() {}

    public static volatile String last = "";
    public static volatile int ticks;

    public static void allCodes(boolean b, int d, float f, char c, String s) {
        last = b + " " + d + " " + f + " " + (int) c + " " + s;
    }

    public static boolean yes() {
        return true;
    }

    public static boolean no() {
        return false;
    }

    /** True when {@code text} holds exactly {@code codePoints} characters (not UTF-16 units). */
    public static boolean hasCodePoints(String text, int codePoints) {
        last = text;
        return text.codePointCount(0, text.length()) == codePoints;
    }

    public static void tick() {
        ticks++;
    }

    public static void tickWith(String text) {
        if (!text.isEmpty()) ticks++;
    }

    public static void onlyString(String text) {
        last = text;
        ticks++;
    }

    public static void fail() {
        throw new IllegalStateException("thrown on purpose");
    }

    public static boolean failTrue() {
        throw new IllegalStateException("thrown on purpose");
    }
}
