/*
 * Collects Steps into one growing list that sessions replay, either from a whole file or from
 * standard input as it arrives. A single ScenarioParser serves every line, so packet blocks span
 * reads. m_complete tells readers whether more steps may still come. grown() fires when steps were
 * added or when input ended.
 */
#include "ScenarioSource.h"

#include "Console.h"

#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <unistd.h>

namespace Vrel::Glent::Sim {

ScenarioSource::ScenarioSource(QObject *parent) : QObject(parent) {}

void ScenarioSource::setEmpty()
{
    m_steps.clear();
    m_complete = true;
}

bool ScenarioSource::loadFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read scenario %1: %2").arg(path, file.errorString());
        return false;
    }
    int number = 0;
    while (!file.atEnd()) {
        ++number;
        const QString line = QString::fromUtf8(file.readLine());
        QString lineError;
        if (!m_parser.parseLine(line, m_steps, &lineError)) {
            *error = QStringLiteral("%1:%2: %3").arg(path).arg(number).arg(lineError);
            return false;
        }
    }
    // A file that ends inside a packet block fails as a whole, since that packet would never be
    // output.
    if (m_parser.insidePacket()) {
        *error = QStringLiteral("%1: packet without end").arg(path);
        return false;
    }
    m_complete = true;
    return true;
}

void ScenarioSource::followStdin()
{
    m_complete = false;
    m_notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ScenarioSource::readStdin);
}

void ScenarioSource::readStdin()
{
    char buffer[65536];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // Interrupted or not-ready reads wait for the next notification. End of input or any other
    // error stops following stdin.
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (n <= 0) {
        m_notifier->setEnabled(false);
        if (!m_partialLine.isEmpty())
            takeLine(QString::fromUtf8(m_partialLine));
        m_partialLine.clear();
        m_complete = true;
        emit grown();
        return;
    }
    m_partialLine.append(buffer, int(n));
    const int before = m_steps.size();
    int newline;
    // Only complete lines are parsed. A tail without a newline waits in m_partialLine for the next
    // read, and at end of input it is parsed as the last line.
    while ((newline = m_partialLine.indexOf('\n')) >= 0) {
        takeLine(QString::fromUtf8(m_partialLine.left(newline)));
        m_partialLine.remove(0, newline + 1);
    }
    if (m_steps.size() != before)
        emit grown();
}

void ScenarioSource::takeLine(const QString &line)
{
    ++m_lineNumber;
    QString error;
    const int before = m_steps.size();
    if (!m_parser.parseLine(line, m_steps, &error)) {
        complain(QStringLiteral("stdin:%1: %2 (line skipped)").arg(m_lineNumber).arg(error));
        return;
    }
    // quitRequested is emitted as soon as a quit line arrives, and the Quit step also stays in the
    // list.
    if (m_steps.size() > before && m_steps.last().kind == Step::Quit)
        emit quitRequested();
}

} // namespace Vrel::Glent::Sim
