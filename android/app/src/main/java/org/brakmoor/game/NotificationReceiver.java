package org.brakmoor.game;

import android.app.Notification;
import android.app.NotificationChannel;
import android.app.NotificationManager;
import android.app.PendingIntent;
import android.content.BroadcastReceiver;
import android.content.Context;
import android.content.Intent;
import android.os.Build;

/** Shows the local notification of one tag when its alarm goes off. */
public final class NotificationReceiver extends BroadcastReceiver {
    private static final String CHANNEL = "brakmoor";
    private static final String EXTRA_TAG = "tag";

    /** The alarm's intent for {@code tag}: the same tag gives the same intent, so a new alarm replaces the old. */
    static PendingIntent intentFor(Context context, String tag) {
        Intent intent = new Intent(context, NotificationReceiver.class).setAction("brakmoor.notify." + tag)
                .putExtra(EXTRA_TAG, tag);
        return PendingIntent.getBroadcast(context, 0, intent,
                PendingIntent.FLAG_UPDATE_CURRENT | PendingIntent.FLAG_IMMUTABLE);
    }

    @Override
    public void onReceive(Context context, Intent intent) {
        String tag = intent.getStringExtra(EXTRA_TAG);
        NotificationManager manager = (NotificationManager) context.getSystemService(Context.NOTIFICATION_SERVICE);
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.O) {
            manager.createNotificationChannel(
                    new NotificationChannel(CHANNEL, "Brakmoor", NotificationManager.IMPORTANCE_DEFAULT));
        }
        Notification.Builder builder = Build.VERSION.SDK_INT >= Build.VERSION_CODES.O
                ? new Notification.Builder(context, CHANNEL) : new Notification.Builder(context);
        builder.setSmallIcon(android.R.drawable.star_on)
                .setContentTitle("Brakmoor")
                .setContentText("chest".equals(tag) ? "A chest is ready to open." : "Brakmoor is waiting for you.")
                .setAutoCancel(true);
        manager.notify(tag == null ? 0 : tag.hashCode(), builder.build());
    }
}
