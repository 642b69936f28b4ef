// Books the battle model's XML type names with the object factory.
#pragma once

// "wavegenerator": the summoning event; "areadamage": a unit's blast around itself; "createunit", "playerdamage", "killtarget": a unit breaking into creeps, lives taken, a unit killed. Called once at start-up, after the framework's names.
void bookBattleTypes();
