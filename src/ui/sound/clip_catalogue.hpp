#pragma once
// Every clip the game plays, registered in the audio service's bank under the names the game
// and interface catalogues use: effects rendered at start-up, music loops when first played.
#include <string>
#include <vector>

#include "engine/audio/clip_bank.hpp"

// Registers the whole catalogue (recipes only; the bank renders them). Returns how many names
// were added; names the bank already holds are left as they are, with one warning.
int RegisterClipCatalogue(eng::ClipBank& bank);

// Every name of the catalogue: game effects, interface effects and music, list variants included.
std::vector<std::string> CatalogueClipNames();
