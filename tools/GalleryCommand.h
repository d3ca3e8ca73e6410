#pragma once

namespace CLI {
class App;
}

namespace tools {

// Adds `gallery --out DIR`: pictures of the runner drawn by the game's own stage
// builder and renderer. gallery_hair.png, gallery_costume.png and gallery_shoes.png show
// the 26 grades of that item kind side by side, each on the runner with its grade
// letter; gallery_poses.png samples every clip of the runner over its cycle;
// gallery_opponents_1.png and _2.png show the fifty opponents in their race figures. Its exit
// code goes to `exitCode`.
void AddGalleryCommand(CLI::App& tools, int& exitCode);

}  // namespace tools
