#pragma once

#include <QMap>

namespace Vrel::Glent::Engine {

// How one model is placed in one arrangement.
struct ModelInfo
{
    float x = 0, y = 0, z = 0; // offset of the whole model
    float alpha = 1.0f;        // 1 shown, 0 hidden; animations interpolate it
    QMap<int, bool> labels;    // control identifier -> label visible
};

} // namespace Vrel::Glent::Engine
