#pragma once

namespace Vrel::Glent::Logic::Engineries {

// A snapshot of one light's state, opaque to the lighting group that stores and recalls it. Each
// light kind keeps its own payload (LightSceneOf<kind, T>) and ignores those of other kinds.
class ILightScene
{
public:
    virtual ~ILightScene() = default;
};

template <int Kind, class T> class LightSceneOf : public ILightScene
{
public:
    explicit LightSceneOf(const T &v) : value(v) {}
    T value;
};

} // namespace Vrel::Glent::Logic::Engineries
