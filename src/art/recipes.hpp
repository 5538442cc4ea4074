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

// A picture made from pictures already drawn (a figure's still, from its parts); these run after
// every Recipe, in order.
struct CompositeRecipe {
  std::string name;
  std::function<Picture(const ArtLibrary&)> draw;
};

void AddBubbleRecipes(std::vector<Recipe>& out);      // colour, warp and colour-ice bubbles
void AddObstacleRecipes(std::vector<Recipe>& out);    // ice, brick, iron, magic brick, fragile
void AddActiveRecipes(std::vector<Recipe>& out);      // target, fire, lightning, bombs, plus-three, flower
void AddBallRecipes(std::vector<Recipe>& out);        // special balls, guide dots, cannon
void AddUiRecipes(std::vector<Recipe>& out);          // panels, buttons, icons, stars, bars
void AddTutorialRecipes(std::vector<Recipe>& out);    // the tutorial's pointers, rank medals
void AddMapRecipes(std::vector<Recipe>& out);         // map nodes, marker, backgrounds
void AddFxRecipes(std::vector<Recipe>& out);          // particles and effect pictures
void AddEffectRecipes(std::vector<Recipe>& out);      // edge dots, the map's spider and its thread
void AddFigureFaceRecipes(std::vector<Recipe>& out);  // eyes, mouths and shadow of the figures
void AddHamsterRecipes(std::vector<Recipe>& out);     // the character beside the cannon
void AddMonkeyRecipes(std::vector<Recipe>& out);      // the power bar's monkey

void AddHamsterStill(std::vector<CompositeRecipe>& out);  // the figures in their set-up poses
void AddMonkeyStill(std::vector<CompositeRecipe>& out);

std::vector<Recipe> AllRecipes();
std::vector<CompositeRecipe> AllCompositeRecipes();

}  // namespace art
