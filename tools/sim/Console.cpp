/*
 * Writes the simulator's output: events to standard output and errors with a prefix to standard
 * error, each as UTF-8 and flushed at once. describe renders a variable through its QDebug form
 * for those lines and adds a colour or an invalid marker.
 */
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
    // trimmed removes the spacing QDebug puts around streamed items.
    text = text.trimmed();
    // A colour (three INT percentages) as a scenario line writes it.
    const Synchronizer::Value &value = variable.getVal();
    if (variable.isValid() && value.typeIs(Synchronizer::Value::STRUCT)) {
        const Synchronizer::Value::List parts = value.GetStruct();
        // Only a STRUCT of exactly three INT parts counts as a colour. Anything else keeps just
        // the QDebug text.
        bool colour = parts.size() == 3;
        for (const Synchronizer::Value &part : parts)
            colour = colour && part.typeIs(Synchronizer::Value::INT);
        if (colour)
            text += QStringLiteral(" color %1 %2 %3")
                        .arg(parts.at(0).GetInt())
                        .arg(parts.at(1).GetInt())
                        .arg(parts.at(2).GetInt());
    }
    // The marker is appended after whatever QDebug printed, including for a STRUCT value.
    if (!variable.isValid())
        text += QStringLiteral(" invalid");
    return text;
}

} // namespace Vrel::Glent::Sim
