#pragma once

#include "Engine/Ani/VGLArrAni.h"

namespace Vrel::Glent::Engine::Ani {

// Steps the current location to its next arrangement (wrapping to the first).
class VGLNextArrAni : public VGLArrAni
{
    Q_OBJECT

public:
    explicit VGLNextArrAni(QObject *parent = nullptr);

protected:
    void changePhase() override;
};

} // namespace Vrel::Glent::Engine::Ani
