#pragma once
// The descriptive part of every entity's data record; the game rules never read it.
#include <string>

struct BaseEntityData {
  std::string Name;
  std::string Desc;
};
