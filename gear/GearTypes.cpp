#include "gear/GearTypes.h"

#include "framework/loader/mlObjectFactory.h"
#include "gear/GarageButton.h"
#include "gear/GarageSlotButton.h"
#include "gear/InventoryGearList.h"
#include "gear/InventoryLayer.h"
#include "gear/ItemShop.h"
#include "gear/ItemShopButton.h"
#include "gear/UnitDetails.h"
#include "gear/UnitMenu.h"

void bookGearTypes() {
    mlObjectFactory& factory = mlObjectFactory::shared();
    factory.book<ItemShop>("itemshop");
    factory.book<GarageButton>("garage_button");
    factory.book<GarageSlotButton>("garageslotbutton");
    factory.book<ItemShopButton>("itemshop_button");
    factory.book<InventoryLayer>("inventorylayer");
    factory.book<InventoryGearList>("gearlist");
    factory.book<UnitMenu>("unitlist");
    factory.book<UnitDetails>("unitdetails");
}
