/*
 * The help button of the status bar. A click creates one "HelpBar" expand bar, keeps it while open
 * and lights the button. The bar's sectionChanged signal loads a page that helpPage reads from the
 * ":/help/" resources. The bar's closed signal hands the bar back to the view.
 */
#include "Logic/Controls/Status/PromoControl.h"

#include "Engine/Shell/ExpandBar.h"
#include "Engine/Shell/VrelView.h"

#include <QDebug>
#include <QDir>
#include <QFile>

namespace Vrel::Glent::Logic::Controls {

namespace {

// Help pages larger than 1 MiB (1048576 bytes) are refused.
constexpr qint64 MaxPageBytes = 1024 * 1024;

} // namespace

PromoControl::PromoControl(Engine::VrelView *view, QObject *parent)
    : Engine::StatusControl(parent), m_view(view)
{
    setLogo(QString::fromLatin1(Logo));
    setLabel(m_view ? m_view->langString("barHelpTitle") : QStringLiteral("Help"));
}

PromoControl::~PromoControl()
{
    if (m_bar) {
        disconnect(m_bar, nullptr, this, nullptr);
        if (m_view)
            m_view->releaseBar(m_bar.data());
    }
}

QSharedPointer<Engine::StatusControl> PromoControl::make(Engine::VrelView *view)
{
    return QSharedPointer<PromoControl>::create(view);
}

void PromoControl::clicked()
{
    if (m_bar || !m_view)
        return;
    Engine::ExpandBar *bar = m_view->createExpandBar(QStringLiteral("HelpBar"));
    if (!bar)
        return;
    m_bar = bar;
    connect(bar, SIGNAL(closed()), this, SLOT(closed()));
    connect(bar, SIGNAL(sectionChanged(QString)), this, SLOT(sectionChanged(QString)));
    setActive(true);
    bar->open();
}

void PromoControl::closed()
{
    Engine::StatusControl::closed();
    if (!m_bar)
        return;
    // m_bar is cleared before the release, so the next click creates a fresh bar.
    Engine::ExpandBar *bar = m_bar;
    m_bar = nullptr;
    disconnect(bar, nullptr, this, nullptr);
    // Released, not just forgotten: a panel opens help many times over months.
    if (m_view)
        m_view->releaseBar(bar);
    else
        bar->deleteLater();
}

void PromoControl::beginLocChange()
{
    if (m_bar)
        m_bar->close();
}

QString PromoControl::helpPage(const QString &path)
{
    QString clean = path;
    // For example, "qrc:/help/a.html" loses its first three characters and becomes
    // ":/help/a.html", the form QFile opens from resources.
    if (clean.startsWith(QLatin1String("qrc:/")))
        clean = clean.mid(3);
    clean = QDir::cleanPath(clean);
    // After cleaning, only paths under ":/help/" with no ".." left are read; anything else yields
    // an empty string.
    if (!clean.startsWith(QLatin1String(":/help/")) || clean.contains(QLatin1String("..")))
        return {};
    QFile file(clean);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxPageBytes)
        return {};
    return QString::fromUtf8(file.readAll());
}

void PromoControl::sectionChanged(const QString &file)
{
    if (!m_bar)
        return;
    QString text = helpPage(file);
    // An empty result, whether refused, unreadable or a truly empty page, shows a not-found line
    // naming the requested file.
    if (text.isEmpty())
        text = QStringLiteral("Section ") + file + QStringLiteral(" not found");
    m_bar->setProperty("text", text);
}

} // namespace Vrel::Glent::Logic::Controls
