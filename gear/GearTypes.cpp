/*
 * Ties the type names used in XML to the classes of the gear screens, one pair per call, through
 * the shared object factory. The strings are a contract with the layout data: a class can be
 * renamed freely, but a changed string must be changed in the XML too.
 */
#include "gear/GearTypes.h"

#include "framework/loader/mlObjectFactory.h"
#include "gear/ChestsButton.h"
#include "gear/GarageButton.h"
#include "gear/GarageSlotButton.h"
#include "gear/InventoryGearList.h"
#include "gear/InventoryLayer.h"
#include "gear/ItemShop.h"
#include "gear/ItemShopButton.h"
#include "gear/RouletteButton.h"
#include "gear/UnitDetails.h"
#include "gear/UnitMenu.h"
#include "gear/WikiUnitButton.h"
#include "gear/WikiUnitsButton.h"

void bookGearTypes() {
    mlObjectFactory& factory = mlObjectFactory::shared();
    factory.book<ItemShop>("itemshop");
    factory.book<GarageButton>("garage_button");
    factory.book<GarageSlotButton>("garageslotbutton");
    factory.book<ItemShopButton>("itemshop_button");
    factory.book<InventoryLayer>("inventorylayer");
    // The name does not always follow the class, as here and in the next pair.
    factory.book<InventoryGearList>("gearlist");
    factory.book<UnitMenu>("unitlist");
    factory.book<UnitDetails>("unitdetails");
    factory.book<ChestsButton>("chests_button");
    factory.book<RouletteButton>("roulette_button");
    factory.book<WikiUnitsButton>("wikiunits_button");
    factory.book<WikiUnitButton>("wikiunit_button");
}
