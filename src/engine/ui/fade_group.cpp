/*
 * Walks up from a node and refuses interaction at the first enabled group that has it switched
 * off.
 */
#include "engine/ui/fade_group.hpp"

#include "engine/core/node.hpp"

namespace eng {

bool FadeGroup::AllowsInteraction(const Node& node) {
  for (const Node* n = &node; n; n = n->Parent()) {
    const FadeGroup* group = n->GetComponent<FadeGroup>();
    if (group && group->Enabled() && !group->m_interactable) return false;
  }
  return true;
}

}  // namespace eng
