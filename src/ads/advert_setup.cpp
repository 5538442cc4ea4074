/*
 * Creates the run's advert objects once: a second call finds the live AdManager and returns
 * without adding another set of nodes.
 */
#include "ads/advert_setup.hpp"

#include "ads/ad_manager.hpp"
#include "ads/advert_panel.hpp"
#include "ads/general_controller.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"

void SetUpAdverts(eng::Engine& engine) {
  if (AdManager::Instance()) return;
  eng::Node* ads = engine.CreateNode("AdManager");
  ads->AddComponent<AdManager>();
  ads->AddComponent<GeneralController>();
  engine.DontDestroyOnLoad(*ads);
  AddAdvertPanel(engine);
}
