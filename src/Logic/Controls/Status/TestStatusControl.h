#pragma once

#include "Engine/Scene/StatusControl.h"

namespace Vrel::Glent::Logic::Controls {

// A status button that only shows its picture and label: taps change nothing (for trying the status
// bar's layout and pictures).
class TestStatusControl : public Engine::StatusControl
{
    Q_OBJECT

public:
    TestStatusControl(const QString &logo, const QString &label, QObject *parent = nullptr);

public slots:
    void clicked() override {}
    void closed() override {}
};

} // namespace Vrel::Glent::Logic::Controls
