#pragma once

#include "Engine/Scene/ISceneBar.h"

#include <QString>

namespace Vrel::Glent::Logic::Bars {

// The native side of one side bar of the main screen: a location attaches the bars of the groups
// it contains when it is shown and detaches them when it is left.
class IBar : public Engine::ISceneBar
{
    Q_OBJECT
    Q_PROPERTY(QString resName READ resName CONSTANT)

public:
    explicit IBar(const QString &resName = QString(), QObject *parent = nullptr)
        : Engine::ISceneBar(parent), m_resName(resName)
    {
    }

    QString resName() const { return m_resName; }

protected:
    QString m_resName;
};

} // namespace Vrel::Glent::Logic::Bars
