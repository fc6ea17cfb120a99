#pragma once

#include "Engine/Scene/StatusControl.h"

#include <QPointer>
#include <QSharedPointer>

namespace Vrel::Glent::Engine {
class ExpandBar;
class VrelView;
} // namespace Vrel::Glent::Engine

namespace Vrel::Glent::Logic::Controls {

// The help button: opens the help bar and fills it with the help page of the section chosen there.
// Only compiled-in pages under the help folder are ever read.
class PromoControl : public Engine::StatusControl
{
    Q_OBJECT

public:
    static constexpr const char *Logo = "image://glent/Status/help.svg";

    explicit PromoControl(Engine::VrelView *view, QObject *parent = nullptr);
    ~PromoControl() override;
    static QSharedPointer<Engine::StatusControl> make(Engine::VrelView *view);

    Engine::ExpandBar *bar() const { return m_bar; }
    // The text of a help page (":/help/<lang>/<page>.html"); empty when the path is not a page of the
    // help folder or does not exist.
    static QString helpPage(const QString &path);

public slots:
    void clicked() override;
    void closed() override;
    void beginLocChange() override;
    void sectionChanged(const QString &file);

private:
    QPointer<Engine::VrelView> m_view;
    QPointer<Engine::ExpandBar> m_bar;
};

} // namespace Vrel::Glent::Logic::Controls
