// The notice of a language switch: the language service pushes it, texts that follow the language listen to it.
#pragma once

#include <functional>

#include "framework/core/Observer.h"

struct LanguageChange {};
using LanguageChangeObserver = Observer<LanguageChange, std::function<void()>>;

LanguageChangeObserver& languageChangeObserver();
