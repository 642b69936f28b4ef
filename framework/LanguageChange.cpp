/*
 * Hands out one shared observer, built on the first call.
 */
#include "framework/LanguageChange.h"

LanguageChangeObserver& languageChangeObserver() {
    static LanguageChangeObserver observer;
    return observer;
}
