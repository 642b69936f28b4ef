package org.brakmoor.social;

/**
 * The social login's report to the game (Java keeps one package to a file, so this class of
 * the social package stands beside GameShell.java). The login glue calls it on any thread.
 */
public final class Facebook {
    private Facebook() {}

    public static native void nativeOnLogin(String first, String last, String id);

    public static native void nativeOnLogout();
}
