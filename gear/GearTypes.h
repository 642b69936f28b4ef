// Books the gear's XML type names with the object factory.
#pragma once

void bookGearTypes();
