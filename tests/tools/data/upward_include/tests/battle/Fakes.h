// A helper of the battle tests.
#pragma once
