/*
 * A lazily created singleton, owned by the application object, lists the blinking controls and
 * runs a 40 ms timer only while that list is not empty. Each tick derives a slow triangle wave and
 * a one-second pulse from the elapsed time. The wave goes to controls whose type is outside
 * ALTERNATING, and the pulse goes only to the one ALTERNATING type whose turn it is.
 */
#include "Logic/Controls/BlinkManager.h"

#include "Logic/Controls/BlinkControl.h"

#include <QCoreApplication>
#include <algorithm>

namespace Vrel::Glent::Logic::Controls {

namespace {
BlinkManager *s_instance = nullptr; // global: one blink clock drives every control of the scene
}

constexpr int BlinkManager::ALTERNATING[3];

BlinkManager *BlinkManager::get()
{
    if (!s_instance)
        s_instance = new BlinkManager(QCoreApplication::instance());
    return s_instance;
}

bool BlinkManager::exists()
{
    return s_instance != nullptr;
}

BlinkManager::BlinkManager(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(40);
    connect(&m_timer, &QTimer::timeout, this, &BlinkManager::blink);
}

BlinkManager::~BlinkManager()
{
    if (s_instance == this)
        s_instance = nullptr;
}

int BlinkManager::alternatingIndex(int type) const
{
    for (int i = 0; i < 3; ++i)
        if (ALTERNATING[i] == type)
            return i;
    return -1;
}

void BlinkManager::addBlinkControl(BlinkControl *control)
{
    m_controls.append(control);
    if (!m_timer.isActive())
        m_timer.start();
    const int idx = alternatingIndex(control->type());
    if (idx >= 0) {
        // Counts controls per alternating type, so that the turn can skip types that have none.
        ++m_counters[idx].second;
        if (m_current == 0)
            m_current = idx;
    }
}

void BlinkManager::removeBlinkControl(BlinkControl *control)
{
    const int removed = m_controls.removeAll(control);
    const int idx = alternatingIndex(control->type());
    if (idx >= 0)
        m_counters[idx].second -= removed;
    if (m_controls.isEmpty())
        m_timer.stop();
}

void BlinkManager::reset()
{
    m_controls.clear();
    for (auto &c : m_counters)
        c.second = 0;
    m_current = 0;
    m_prevPhase = 0;
    m_timer.stop();
}

void BlinkManager::blink()
{
    if (!m_clock.isValid())
        m_clock.start();
    blinkAt(m_clock.elapsed());
}

void BlinkManager::blinkAt(qint64 t)
{
    // Example: t = 2500 gives s = 0.25 and then 0.5, and t = 3000 gives 1.0; slow is kept at 0.1
    // or above.
    float s = float(t % 2000) / 2000.0f;
    s = 2.0f * (s < 0.5f ? s : 1.0f - s);
    const float slow = std::max(s, 0.1f);

    const qint64 m = t % 1000;
    float f = float(m) / 1000.0f;
    // The pulse rises over 250 ms and falls over the other 750: m = 125 and m = 625 both give 0.5,
    // and values under 0.1 become 0.
    f = f < 0.25f ? 4.0f * f : (1.0f - f) * 1.3333334f;
    const float pulse = f < 0.1f ? 0.0f : f;

    // m drops below the previous phase once a second; the turn then moves to the next alternating
    // type that has controls, or stays put if none has any.
    if (m < m_prevPhase) {
        int next = m_current;
        for (int k = 1; k <= 3; ++k) {
            next = (m_current + k) % 3;
            if (m_counters[next].second > 0)
                break;
        }
        m_current = next;
    }
    m_prevPhase = m;

    const int currentType = ALTERNATING[m_current];
    // Index loop: a control's blink() may not unregister others, but must not invalidate us either.
    for (int i = 0; i < m_controls.size(); ++i) {
        BlinkControl *c = m_controls.at(i);
        const int type = c->type();
        // Types outside ALTERNATING get the slow wave on every tick, while alternating types are
        // updated only on their turn.
        if (alternatingIndex(type) < 0) {
            c->setBlinkValue(slow);
            c->blink();
        } else if (type == currentType) {
            c->setBlinkValue(pulse);
            c->blink();
        }
    }
}

} // namespace Vrel::Glent::Logic::Controls
