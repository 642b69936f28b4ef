#include "gear/GearTypes.h"

#include "framework/loader/mlObjectFactory.h"
#include "gear/ItemShop.h"

void bookGearTypes() { mlObjectFactory::shared().book<ItemShop>("itemshop"); }
