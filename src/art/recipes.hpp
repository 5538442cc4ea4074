#pragma once
// How the library is filled: each art module lists named recipes, and MakeArtLibrary runs them
// (on several threads; a recipe only touches its own canvas).
#include <functional>
#include <string>
#include <vector>

#include "art/art_library.hpp"

namespace art {

struct Recipe {
  std::string name;
  std::function<Picture()> draw;
};

void AddBubbleRecipes(std::vector<Recipe>& out);    // colour, warp and colour-ice bubbles
void AddObstacleRecipes(std::vector<Recipe>& out);  // ice, brick, iron, magic brick, fragile
void AddActiveRecipes(std::vector<Recipe>& out);    // target, fire, lightning, bombs, plus-three, flower
void AddBallRecipes(std::vector<Recipe>& out);      // special balls, guide dots, cannon
void AddUiRecipes(std::vector<Recipe>& out);        // panels, buttons, icons, stars, bars
void AddMapRecipes(std::vector<Recipe>& out);       // map nodes, marker, backgrounds
void AddFxRecipes(std::vector<Recipe>& out);        // particles and effect pictures
void AddFigureFaceRecipes(std::vector<Recipe>& out);  // eyes, mouths and shadow of the figures
void AddHamsterRecipes(std::vector<Recipe>& out);     // the character beside the cannon
void AddMonkeyRecipes(std::vector<Recipe>& out);      // the power bar's monkey

std::vector<Recipe> AllRecipes();

}  // namespace art
