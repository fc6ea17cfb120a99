#include "TestEnv.h"

#include <QDir>
#include <QTcpServer>

namespace GlentTest {

QString binPath(const QString &name)
{
    return QDir(QStringLiteral(GLENT_BIN_DIR)).filePath(name);
}

QString sourcePath(const QString &relative)
{
    return QDir(QStringLiteral(GLENT_SOURCE_DIR)).filePath(relative);
}

QString demoBuildingPath(int n)
{
    return QDir(QStringLiteral(GLENT_BIN_DIR "/../Embedded"))
        .absoluteFilePath(QStringLiteral("Project%1").arg(n));
}

quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace GlentTest
