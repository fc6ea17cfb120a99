#pragma once

#include "Engine/Input/ScenePicker.h"

namespace Vrel::Glent::Engine {

// What the gesture logic needs of the scene item it works for: the camera as it is now, and the
// few things it asks the item to do.
class ITouchView
{
public:
    virtual ~ITouchView();

    virtual SceneCamera touchCamera() const = 0;
    // Label lines of the camera ribbon shown or hidden (hidden while a finger is down).
    virtual void touchShowLines(bool show) = 0;
    // The view matrix follows the project's current arrangement.
    virtual void touchUpdateMatrix() = 0;
    // Redraw.
    virtual void touchUpdate() = 0;
    // A control is about to be clicked or a spread navigates: the touch sound.
    virtual void touchPlayTouch() = 0;
};

} // namespace Vrel::Glent::Engine
