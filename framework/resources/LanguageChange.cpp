/*
 * Builds the one shared observer on first call; later calls return it.
 */
#include "framework/resources/LanguageChange.h"

LanguageChangeObserver& languageChangeObserver() {
    static LanguageChangeObserver observer;
    return observer;
}
