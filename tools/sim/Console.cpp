#include "Console.h"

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

} // namespace Vrel::Glent::Sim
