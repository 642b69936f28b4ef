/*
 * Passes the gems to the garage's rules and shows the count.
 */
#include "gear/GarageButton.h"

#include "gear/Garage.h"

void GarageButton::refresh(int gems) { setCount(Garage::affordable(gems)); }
