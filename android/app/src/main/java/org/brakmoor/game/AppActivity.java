package org.brakmoor.game;

import android.os.Bundle;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity, on SDL2's: it loads the native game (libmain.so, whose JNI_OnLoad
 * hands it the Java machine) and installs the shell the game's calls reach.
 */
public class AppActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_ttf", "SDL2_mixer", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        GameShell.INSTALLED.set(new ActivityShell(getApplicationContext()));
        super.onCreate(savedInstanceState);
    }

    // The game calls these two on the activity class; the others live in GameShell.java.

    public static void openUrl(String url) {
        GameShell shell = GameShell.INSTALLED.get();
        if (shell != null) shell.openUrl(url);
    }

    public static void openStoreUrl() {
        GameShell shell = GameShell.INSTALLED.get();
        if (shell != null) shell.openStoreUrl();
    }
}
