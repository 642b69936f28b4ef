// Books the battle model's XML type names with the object factory.
#pragma once

// "wavegenerator": the summoning event. Called once at start-up, after the framework's names.
void bookBattleTypes();
