#pragma once
// The run's advert objects, made once and kept across scenes: the advert manager and the panel
// that shows the local network's adverts.
namespace eng {
class Engine;
}

void SetUpAdverts(eng::Engine& engine);
