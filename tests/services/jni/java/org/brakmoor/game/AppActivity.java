package org.brakmoor.game;

/** Stands in for the Android activity: the two static entry points the game calls on it. */
public final class AppActivity {
    private AppActivity() {}

    public static void openUrl(String url) {
        GameShell shell = GameShell.INSTALLED.get();
        if (shell != null) shell.openUrl(url);
    }

    public static void openStoreUrl() {
        GameShell shell = GameShell.INSTALLED.get();
        if (shell != null) shell.openStoreUrl();
    }
}
