/*
 * Works out the program's directories at construction and creates the missing ones beside the
 * program directory.
 */
#include "tools/pathmanager.h"

#include "tools/devicepaths.h"

#include <QCoreApplication>
#include <QDir>

PathManager::PathManager()
{
    initPath();
}

void PathManager::initPath()
{
#ifdef SIMULATED_DEVICE
    // The simulated device keeps the program's tree inside its sandbox.
    m_paths[ProgramDir] = DevicePaths::path("/opt/PROGRAM/bin");
    // mkpath() creates every missing level, which makeDir() cannot do.
    QDir().mkpath(m_paths[ProgramDir]);
#else
    m_paths[ProgramDir] = QCoreApplication::applicationDirPath();
#endif
    const QString separator = QDir::separator();
    // The ".." stays in the string: "/opt/PROGRAM/bin" gives "/opt/PROGRAM/bin/../conf/", which
    // resolves only while the bin directory exists.
    const QString base = m_paths[ProgramDir] + separator + QStringLiteral("..") + separator;
    m_paths[ConfigDir] = base + QStringLiteral("conf") + separator;
    m_paths[LogDir] = base + QStringLiteral("log") + separator;
    m_paths[TestDir] = base + QStringLiteral("test") + separator;
    makeDir(m_paths[ConfigDir]);
    makeDir(m_paths[TestDir]);
    makeDir(m_paths[LogDir]);
}

void PathManager::makeDir(QString const& path)
{
    QDir dir;
    if (!dir.exists(path))
        dir.mkdir(path);
}
