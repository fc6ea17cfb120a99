#pragma once

#include "Engine/Scene/StatusControl.h"

#include <QPointer>
#include <QSharedPointer>

namespace Vrel::Glent::Engine {
class VrelView;
}

namespace Vrel::Glent::Logic::Controls {

// The demo-mode button (loopback mode): starts and stops the demo alert loop; stopping it also
// clears the event lines. The root view shows the demo caption while the loop works.
class DemoModeControl : public Engine::StatusControl
{
    Q_OBJECT

public:
    static constexpr const char *Logo = "image://glent/demo_mode.svg";

    explicit DemoModeControl(Engine::VrelView *view, QObject *parent = nullptr);
    static QSharedPointer<Engine::StatusControl> make(Engine::VrelView *view);

public slots:
    void clicked() override;
    void attach() override;

private:
    QPointer<Engine::VrelView> m_view;
};

} // namespace Vrel::Glent::Logic::Controls
