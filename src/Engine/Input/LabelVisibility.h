#pragma once

namespace Vrel::Glent::Engine {

class VrelProject;

// The label-visible flags of every arrangement of every location of a project, which the labels
// over the scene follow. A model hidden in an arrangement shows no labels there; in the root
// location a label is shown only when no construction of its model stands between the camera and
// the label; elsewhere every label of a shown model is visible.
class LabelVisibility
{
public:
    static void rebuild(VrelProject &project);
};

} // namespace Vrel::Glent::Engine
