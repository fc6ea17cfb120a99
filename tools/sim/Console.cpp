#include "Console.h"

#include "Synchronizer/Variable.h"

#include <QDebug>
#include <cstdio>

namespace Vrel::Glent::Sim {

void say(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void complain(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    std::fprintf(stderr, "glent-sim: %s\n", bytes.constData());
    std::fflush(stderr);
}

QString describe(const Synchronizer::Variable &variable)
{
    QString text;
    QDebug(&text) << variable;
    text = text.trimmed();
    if (!variable.isValid())
        text += QStringLiteral(" invalid");
    return text;
}

} // namespace Vrel::Glent::Sim
