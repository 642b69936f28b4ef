/*
 * Keeps the process-wide pointer to the installed reader, null until one is set.
 */
#include "framework/resources/CryptoResourceReader.h"

namespace {

CryptoResourceReader* g_reader = nullptr;

}  // namespace

void setCryptoResourceReader(CryptoResourceReader* reader) { g_reader = reader; }

CryptoResourceReader* cryptoResourceReader() { return g_reader; }
