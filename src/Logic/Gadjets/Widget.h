#pragma once

#include "Engine/Scene/ISceneWidget.h"

#include <QString>

namespace Vrel::Glent::Logic::Gadjets {

// A dashboard widget of an arrangement: a small tile laid out on the screen grid. The tiles and
// their objects come with the dashboard; the scene keeps the list per arrangement and hands it
// to the root view when the arrangement is shown.
class Widget : public Engine::ISceneWidget
{
    Q_OBJECT

public:
    enum Anchor { LeftUp = 0, LeftDown = 1, RightUp = 2, RightDown = 3 };
    Q_ENUM(Anchor)

    explicit Widget(QObject *parent = nullptr) : Engine::ISceneWidget(parent) {}

    int group = -1;
    Anchor anchor = LeftUp;
    unsigned column = 0, row = 0, width = 0, height = 0;
    QString title;

public slots:
    virtual void clicked() {}
};

} // namespace Vrel::Glent::Logic::Gadjets
