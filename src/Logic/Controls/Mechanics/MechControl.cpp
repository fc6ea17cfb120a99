/*
 * Runs a motorised cover from the scene. A tap stops it, and a long press opens a pad bar from the
 * host view whose newMode signal issues stop, open or close. Lifting the finger hides the bar, and
 * its visibleChanged signal leads to qmlVisChanged and dropBar. A replaceable millisecond clock
 * times each direction, so a long hold ends in a stop while a quick flick leaves the motor
 * running. updateColors paints surfaces F, R and C from the palette a subclass supplies and blinks
 * the roll while the motor runs.
 */
#include "Logic/Controls/Mechanics/MechControl.h"

#include "Engine/Scene/Control.h"
#include "Engine/Shell/VrelView.h"
#include "Logic/Engineries/Mechanics/MechObject.h"

#include <QDebug>
#include <QElapsedTimer>

namespace Vrel::Glent::Logic::Controls::Mechanics {

namespace {

qint64 steadyClock()
{
    // Started on first use, so the clock counts milliseconds from its first reading and never goes
    // back.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

MechControl::Clock &clock()
{
    static MechControl::Clock c = &steadyClock;
    return c;
}

} // namespace

void MechControl::setClock(Clock c)
{
    // A null clock restores the steady one.
    clock() = c ? c : &steadyClock;
}

qint64 MechControl::now()
{
    return clock()();
}

// The running state starts from the object, so the first updateColors toggles blinking only when
// that state really changed.
MechControl::MechControl(Engineries::Mechanics::MechObject *object, QObject *parent)
    : IEngineeringControl3D(object, parent), BlinkControl(MECHANICS), m_mech(object),
      m_lastRunning(object && object->running()), m_lastModeAt(now())
{
}

MechControl::~MechControl()
{
    dropBar();
}

void MechControl::resetShortPressTimer()
{
    m_lastModeAt = now();
}

Engine::VrelView *MechControl::view() const
{
    // Null when the host is not a VrelView, and then no bar can be opened.
    return m_mech ? dynamic_cast<Engine::VrelView *>(m_mech->host()) : nullptr;
}

void MechControl::initSurfaces(bool active)
{
    IEngineeringControl3D::initSurfaces(active);
    updateColors();
}

void MechControl::Awake()
{
    IEngineeringControl3D::Awake();
    if (!m_control)
        return;
    const std::pair<const char *, int> parts[] = {{"F", 0}, {"R", 3}, {"C", 2}};
    for (const auto &p : parts) {
        if (Engine::Surface *s = m_control->surface(QString::fromLatin1(p.first)))
            s->enable(active(), p.second);
    }
}

void MechControl::Sleep()
{
    IEngineeringControl3D::Sleep();
    BlinkOff();
    // Cleared so that the next running report after waking turns blinking on again.
    m_lastRunning = false;
    if (m_bar)
        m_bar->setVisible(false); // the rest happens in qmlVisChanged()
}

void MechControl::progressState(int startState, int targetState, float progress)
{
    IEngineeringControl3D::progressState(startState, targetState, progress);
    updateColors();
}

void MechControl::OnClick(int)
{
    if (m_mech)
        m_mech->stop();
}

void MechControl::OnLongClick(int, const QPoint &pos)
{
    if (!m_mech || !m_mech->isValid() || m_bar)
        return;
    Engine::VrelView *v = view();
    QQuickItem *bar = v ? v->createBar(barName()) : nullptr;
    if (!bar)
        return;
    m_bar = bar;
    m_barView = v;
    // -1 matches no direction, so the first one the pad reports is always applied.
    m_lastMode = -1;
    connect(bar, SIGNAL(visibleChanged()), this, SLOT(qmlVisChanged()));
    connect(bar, SIGNAL(newMode(int)), this, SLOT(newMode(int)));
    prepareBar(bar);
    QPointF at(pos);
    // The finger's point is mapped from the mnemo into the bar's own coordinates before it is
    // passed as two rounded integers.
    if (Engine::Mnemo *mnemo = v->mnemo())
        at = mnemo->mapToItem(bar, at);
    QMetaObject::invokeMethod(bar, "open", Q_ARG(QVariant, qRound(at.x())), Q_ARG(QVariant, qRound(at.y())));
}

void MechControl::OnMoved(const QPoint &pos)
{
    if (!m_bar)
        return;
    QPointF at(pos);
    if (m_barView && m_barView->mnemo())
        at = m_barView->mnemo()->mapToItem(m_bar, at);
    QMetaObject::invokeMethod(m_bar, "updatePos", Q_ARG(QVariant, at));
}

void MechControl::OnReleased()
{
    if (!m_bar)
        return;
    // An already hidden bar sends no visibleChanged, so in that case the clean-up is called
    // directly.
    if (m_bar->isVisible())
        m_bar->setVisible(false); // the rest happens in qmlVisChanged()
    else
        qmlVisChanged();
}

void MechControl::newMode(int nMode)
{
    if (nMode == m_lastMode)
        return; // finger jitter on one direction: no new command, the clock keeps running
    resetShortPressTimer();
    m_lastMode = nMode;
    if (!applyMode(nMode))
        qDebug() << "MechControl: unknown pad direction" << nMode;
    updateColors();
}

bool MechControl::applyMode(int mode)
{
    if (!m_mech)
        return false;
    switch (mode) {
    case Stop:
        m_mech->stop();
        return true;
    case Open:
        m_mech->open();
        return true;
    case Close:
        m_mech->close();
        return true;
    default:
        return false;
    }
}

void MechControl::qmlVisChanged()
{
    if (!m_bar || m_bar->isVisible())
        return;
    // The bar goes first, so the stop below runs with no bar held. m_lastMode still holds the last
    // direction here and is cleared afterwards.
    dropBar();
    // Held on a direction for longer than a flick: the finger asked for the motor to stop.
    if (m_lastMode > Stop && sinceLastMode() > FlickMs)
        newMode(Stop);
    m_lastMode = -1;
}

void MechControl::dropBar()
{
    if (!m_bar)
        return;
    QQuickItem *bar = m_bar;
    // Cleared first, so any later qmlVisChanged or OnMoved finds no bar. Without a view the bar is
    // deleted instead of returned.
    m_bar = nullptr;
    disconnect(bar, nullptr, this, nullptr);
    bar->setVisible(false);
    if (m_barView)
        m_barView->releaseBar(bar);
    else
        bar->deleteLater();
}

void MechControl::paint(const char *name, const QColor &color)
{
    if (!m_control)
        return;
    if (Engine::Surface *s = m_control->surface(QString::fromLatin1(name)))
        s->fillColor = color;
}

void MechControl::updateColors()
{
    if (!m_mech)
        return;
    const Palette colours = palette();
    if (m_mech->isValid()) {
        const bool running = m_mech->running();
        if (running != m_lastRunning) {
            m_lastRunning = running;
            // Blinking is switched only when the running state changes, not on every repaint.
            SetBlink(running);
        }
        // Roll opacity is blinking while running, clear when open, solid when closed, and the
        // palette's own alpha in between.
        QColor roll = colours.roll;
        if (running)
            roll.setAlphaF(qBound(0.0, double(getBlinkValue()), 1.0));
        else if (m_mech->isOpened())
            roll.setAlpha(0);
        else if (m_mech->isClosed())
            roll.setAlpha(255);
        paint("F", colours.frame);
        paint("R", roll);
        paint("C", colours.click);
    } else {
        // An invalid object stops blinking and hides all three surfaces.
        if (m_lastRunning) {
            m_lastRunning = false;
            BlinkOff();
        }
        paint("F", colours.invisible);
        paint("R", colours.invisible);
        paint("C", colours.invisible);
    }
    IEngineeringControl3D::updateColors();
}

} // namespace Vrel::Glent::Logic::Controls::Mechanics
