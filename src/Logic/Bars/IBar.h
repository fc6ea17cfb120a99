#pragma once

#include "Engine/Scene/ISceneBar.h"

#include <QPointer>
#include <QString>

namespace Vrel::Glent::Logic::Bars {

// The native side of one side bar of the main screen: a location attaches the bars of the groups
// it contains when it is shown and detaches them when it is left. The QML bar is found by its
// object name (resName) the first time it is needed; a bar not found yet is looked for again on the
// next call. A family's binding derives from it, wires its bar in attach() and undoes that in
// detach() before calling this base.
class IBar : public Engine::ISceneBar
{
    Q_OBJECT
    Q_PROPERTY(QString resName READ resName CONSTANT)

public:
    explicit IBar(const QString &resName = QString(), QObject *parent = nullptr);

    QString resName() const { return m_resName; }
    // The QML bar, or null while none with that name exists.
    QObject *QmlBar();

public slots:
    // The bar hides: its "active" property becomes false.
    void detach() override;
    void attach() override;

protected:
    QString m_resName;

private:
    QPointer<QObject> m_bar;
};

} // namespace Vrel::Glent::Logic::Bars
