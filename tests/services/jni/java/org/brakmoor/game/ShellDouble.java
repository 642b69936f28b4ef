package org.brakmoor.game;

import java.util.ArrayList;
import java.util.List;

/**
 * A shell that records each call as one line, and raises the shell's callbacks on a Java
 * thread of its own, as the ads and login services do.
 */
public final class ShellDouble implements GameShell {
    private static final List<String> CALLS = new ArrayList<>();
    private static volatile boolean videoAvailable;

    public static void install() {
        GameShell.INSTALLED.set(new ShellDouble());
    }

    public static void setVideoAvailable(boolean available) {
        videoAvailable = available;
    }

    /** The calls since the last take, one a line, and forgets them. */
    public static String takeCalls() {
        synchronized (CALLS) {
            String joined = String.join("\n", CALLS);
            CALLS.clear();
            return joined;
        }
    }

    /** Every AdsWrapper callback once and a login, on a new thread; returns when it ended. */
    public static void raiseCallbacksOnThread(int amount, String first, String last, String id)
            throws InterruptedException {
        Thread thread = new Thread(() -> {
            GameShell.rewardedVideoShown();
            GameShell.rewardedVideoFinished(amount);
            GameShell.rewardedVideoClosed();
            GameShell.rewardedVideoFailedToLoad();
            GameShell.skippableVideoShown();
            GameShell.skippableVideoFinished();
            GameShell.skippableVideoClosed();
            org.brakmoor.social.Facebook.nativeOnLogin(first, last, id);
            org.brakmoor.social.Facebook.nativeOnLogout();
        }, "shell-callbacks");
        thread.start();
        thread.join();
    }

    /** A login whose texts are all null, on a new thread; returns when it ended. */
    public static void raiseNullLoginOnThread() throws InterruptedException {
        Thread thread = new Thread(() -> org.brakmoor.social.Facebook.nativeOnLogin(null, null, null), "null-login");
        thread.start();
        thread.join();
    }

    private static void record(String call) {
        synchronized (CALLS) {
            CALLS.add(call);
        }
    }

    @Override
    public void openUrl(String url) {
        record("openUrl " + url);
    }

    @Override
    public void openStoreUrl() {
        record("openStoreUrl");
    }

    @Override
    public void logEvent(String params) {
        record("logEvent " + params);
    }

    @Override
    public void createNotificationPredefined(String tag, int seconds) {
        record("createNotificationPredefined " + tag + " " + seconds);
    }

    @Override
    public void cancelNotificationPredefined(String tag) {
        record("cancelNotificationPredefined " + tag);
    }

    @Override
    public void initAds(String first, String gameId) {
        record("init '" + first + "' " + gameId);
    }

    @Override
    public boolean isRewardedVideoAvailabled() {
        record("isRewardedVideoAvailabled");
        return videoAvailable;
    }

    @Override
    public void showRewardedVideo() {
        record("showRewardedVideo");
    }

    @Override
    public void showSkippableVideo() {
        record("showSkippableVideo");
    }
}
