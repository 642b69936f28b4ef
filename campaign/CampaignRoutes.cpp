/*
 * Keeps the one installed pointer, null until install runs; a later install replaces it.
 */
#include "campaign/CampaignRoutes.h"

namespace {
CampaignRoutes* g_routes = nullptr;
}

void CampaignRoutes::install(CampaignRoutes* routes) { g_routes = routes; }

CampaignRoutes* CampaignRoutes::current() { return g_routes; }
