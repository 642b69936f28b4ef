package org.brakmoor.game;

import java.util.concurrent.atomic.AtomicReference;

/**
 * What the native game calls in the shell, and the native callbacks through which the shell
 * reports back. The game binds the static methods and the natives of the classes below by name
 * and signature through JNI, so this file is the one place those signatures are written: the
 * Android app compiles it, and the native bridge's tests compile it and run against it on a
 * desktop JVM. Plain Java, no android.* classes: the activity installs the implementation.
 */
public interface GameShell {
    void openUrl(String url);

    void openStoreUrl();

    /** One analytics event as parameter-collection text ("key:value,key:value"). */
    void logEvent(String params);

    /** A local notification under {@code tag}, {@code seconds} from now. */
    void createNotificationPredefined(String tag, int seconds);

    void cancelNotificationPredefined(String tag);

    void initAds(String first, String gameId);

    boolean isRewardedVideoAvailabled();

    /** Starts a rewarded video; the outcome comes back through the AdsWrapper natives. */
    void showRewardedVideo();

    void showSkippableVideo();

    /** The shell the static entry points forward to; calls before one is installed do nothing. */
    AtomicReference<GameShell> INSTALLED = new AtomicReference<>();

    // What the ads service reports, from any thread. The natives belong to AdsWrapper, which
    // only this file may reach, so the shell reports through these.

    static void rewardedVideoShown() {
        AdsWrapper.rewardedVideoShown();
    }

    static void rewardedVideoFinished(int amount) {
        AdsWrapper.rewardedVideoFinished(amount);
    }

    static void rewardedVideoClosed() {
        AdsWrapper.rewardedVideoClosed();
    }

    static void rewardedVideoFailedToLoad() {
        AdsWrapper.rewardedVideoFailedToLoad();
    }

    static void skippableVideoShown() {
        AdsWrapper.skippableVideoShown();
    }

    static void skippableVideoFinished() {
        AdsWrapper.skippableVideoFinished();
    }

    static void skippableVideoClosed() {
        AdsWrapper.skippableVideoClosed();
    }
}

/** Analytics, called by the game. */
final class Flurry {
    private Flurry() {}

    public static void logEvent(String params) {
        GameShell shell = GameShell.INSTALLED.get();
        if (shell != null) shell.logEvent(params);
    }
}

/** Local notifications, called by the game. */
final class PushNotification {
    private PushNotification() {}

    public static void createNotificationPredefined(String tag, int seconds) {
        GameShell shell = GameShell.INSTALLED.get();
        if (shell != null) shell.createNotificationPredefined(tag, seconds);
    }

    public static void cancelNotificationPredefined(String tag) {
        GameShell shell = GameShell.INSTALLED.get();
        if (shell != null) shell.cancelNotificationPredefined(tag);
    }
}

/**
 * Video ads: the game calls the static methods; the natives, reached through GameShell's
 * reports, hand the outcome to the game's main thread.
 */
final class AdsWrapper {
    private AdsWrapper() {}

    public static void init(String first, String gameId) {
        GameShell shell = GameShell.INSTALLED.get();
        if (shell != null) shell.initAds(first, gameId);
    }

    public static boolean isRewardedVideoAvailabled() {
        GameShell shell = GameShell.INSTALLED.get();
        return shell != null && shell.isRewardedVideoAvailabled();
    }

    public static void showRewardedVideo() {
        GameShell shell = GameShell.INSTALLED.get();
        if (shell != null) shell.showRewardedVideo();
    }

    public static void showSkippableVideo() {
        GameShell shell = GameShell.INSTALLED.get();
        if (shell != null) shell.showSkippableVideo();
    }

    public static native void rewardedVideoShown();

    public static native void rewardedVideoFinished(int amount);

    public static native void rewardedVideoClosed();

    public static native void rewardedVideoFailedToLoad();

    public static native void skippableVideoShown();

    public static native void skippableVideoFinished();

    public static native void skippableVideoClosed();
}
