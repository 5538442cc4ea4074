#pragma once
// The authoring tools' scenes: "MapEditor" (levels), "PatternEditor" (the generator's patterns)
// and "GenLevelEditor" (the generator), laid out for the portrait reference screen.
namespace eng {
class Engine;
}

void RegisterEditorScenes(eng::Engine& engine);
