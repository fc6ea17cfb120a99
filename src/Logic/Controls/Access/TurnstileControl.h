#pragma once

#include "Logic/Controls/IEngineeringControl3D.h"

namespace Vrel::Glent::Logic::Engineries::Access {
class TurnstileObject;
}

namespace Vrel::Glent::Logic::Controls::Access {

// A turnstile in the scheme: its gate ("G") green while the entry is open and not blocked, red
// otherwise; the rest in the turnstile's zone colour.
class TurnstileControl : public IEngineeringControl3D
{
    Q_OBJECT

public:
    explicit TurnstileControl(Engineries::Access::TurnstileObject *turnstile, QObject *parent = nullptr);
    ~TurnstileControl() override;

public slots:
    void updateColors() override;

private:
    Engineries::Access::TurnstileObject *m_turnstile;
};

} // namespace Vrel::Glent::Logic::Controls::Access
