#pragma once
// The run's advert objects, made once and kept across scenes: the advert manager, the general
// controller (the secure interstitial and the hold while the game is in the background) and the
// panel that shows the local network's adverts.
namespace eng {
class Engine;
}

void SetUpAdverts(eng::Engine& engine);
