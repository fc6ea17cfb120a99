#pragma once

#include "Scenario.h"

#include <QObject>
#include <QVector>

QT_BEGIN_NAMESPACE
class QSocketNotifier;
QT_END_NAMESPACE

namespace Vrel::Glent::Sim {

// The scenario steps, read from a file at start or from standard input as lines arrive.
// Sessions replay `steps()` from the start and wait on `grown()` when they reach the end.
class ScenarioSource : public QObject
{
    Q_OBJECT

public:
    explicit ScenarioSource(QObject *parent = nullptr);

    // Empty source: nothing to play.
    void setEmpty();
    // Reads and checks a whole file; false with an error naming the line.
    bool loadFile(const QString &path, QString *error);
    // Follows standard input; bad lines are reported and skipped.
    void followStdin();

    const QVector<Step> &steps() const { return m_steps; }
    bool complete() const { return m_complete; }

signals:
    void grown();
    void quitRequested();

private:
    void readStdin();
    void takeLine(const QString &line);

    QVector<Step> m_steps;
    bool m_complete = true;
    ScenarioParser m_parser;
    QSocketNotifier *m_notifier = nullptr;
    QByteArray m_partialLine;
    int m_lineNumber = 0;
};

} // namespace Vrel::Glent::Sim
