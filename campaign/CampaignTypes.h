// Books the campaign's XML type names (the quest task kinds) with the object factory.
#pragma once

void bookCampaignTypes();
