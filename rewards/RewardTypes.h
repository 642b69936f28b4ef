// Books the rewards' XML type names with the object factory.
#pragma once

void bookRewardTypes();
