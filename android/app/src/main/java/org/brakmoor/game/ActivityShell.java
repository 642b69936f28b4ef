package org.brakmoor.game;

import android.app.AlarmManager;
import android.app.PendingIntent;
import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.net.Uri;
import android.os.SystemClock;
import android.util.Log;

/**
 * The shell on Android. No ad network and no analytics service are bundled yet: rewarded
 * videos are reported as unavailable (the game then says so to the player) and analytics
 * events go to the log. Links and the store page open in other apps; local notifications are
 * alarms that NotificationReceiver turns into notifications.
 */
final class ActivityShell implements GameShell {
    private static final String TAG = "brakmoor";

    private final Context context;

    ActivityShell(Context context) {
        this.context = context;
    }

    @Override
    public void openUrl(String url) {
        view(Uri.parse(url));
    }

    @Override
    public void openStoreUrl() {
        if (!view(Uri.parse("market://details?id=" + context.getPackageName()))) {
            view(Uri.parse("https://play.google.com/store/apps/details?id=" + context.getPackageName()));
        }
    }

    @Override
    public void logEvent(String params) {
        Log.i(TAG, "analytics " + params);
    }

    @Override
    public void createNotificationPredefined(String tag, int seconds) {
        long due = SystemClock.elapsedRealtime() + Math.max(0, seconds) * 1000L;
        alarms().set(AlarmManager.ELAPSED_REALTIME_WAKEUP, due, NotificationReceiver.intentFor(context, tag));
    }

    @Override
    public void cancelNotificationPredefined(String tag) {
        alarms().cancel(NotificationReceiver.intentFor(context, tag));
    }

    @Override
    public void initAds(String first, String gameId) {
        Log.i(TAG, "ads: no ad network in this build");
    }

    @Override
    public boolean isRewardedVideoAvailabled() {
        return false;
    }

    @Override
    public void showRewardedVideo() {
        GameShell.rewardedVideoFailedToLoad();
    }

    @Override
    public void showSkippableVideo() {}

    private AlarmManager alarms() {
        return (AlarmManager) context.getSystemService(Context.ALARM_SERVICE);
    }

    private boolean view(Uri address) {
        Intent intent = new Intent(Intent.ACTION_VIEW, address).addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
        try {
            context.startActivity(intent);
            return true;
        } catch (ActivityNotFoundException e) {
            Log.w(TAG, "no app opens " + address.getScheme() + " addresses");
            return false;
        }
    }
}
