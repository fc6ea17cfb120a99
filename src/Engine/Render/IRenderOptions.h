#pragma once

namespace Vrel::Glent::Engine {

// The user's anti-aliasing choice as the renderer reads it, and where the renderer reports
// whether the GL offers multisampling at all. The application installs one (its settings screen
// object); with none installed the scene draws without anti-aliasing and the report is dropped.
//
// Both calls come from the render thread.
class IRenderOptions
{
public:
    virtual ~IRenderOptions();

    static IRenderOptions *get();
    // Installs the options (null removes them); the caller keeps ownership.
    static void set(IRenderOptions *options);

    virtual bool useAA() const = 0;
    // The implementation hands the value over to its own thread.
    virtual void reportHasAA(bool has) = 0;
};

} // namespace Vrel::Glent::Engine
