#include "UpdateManager/updatemanager.h"

#include <QDebug>

UpdateManager::UpdateManager()
    : QObject(nullptr)
{
    qCritical() << "UpdateManager/updatemanager" << "UpdateManager";
}

UpdateManager::~UpdateManager()
{
    qCritical() << "UpdateManager/updatemanager" << "~UpdateManager";
}

void UpdateManager::setInstalledVersions(const QString& kernel, const QString& control, const QString& library,
                                         const QString& software)
{
    qCritical() << "UpdateManager/updatemanager" << "setInstalledVersions" << kernel << control << library
                << software;
    QMutexLocker lock(&m_mutex);
    m_kernel = kernel;
    m_control = control;
    m_library = library;
    m_software = software;
}

QString UpdateManager::kernelVersion()
{
    QMutexLocker lock(&m_mutex);
    return m_kernel;
}

QString UpdateManager::controlVersion()
{
    QMutexLocker lock(&m_mutex);
    return m_control;
}

QString UpdateManager::libraryVersion()
{
    QMutexLocker lock(&m_mutex);
    return m_library;
}

QString UpdateManager::softwareVersion()
{
    QMutexLocker lock(&m_mutex);
    return m_software;
}

int UpdateManager::startCheck()
{
    qCritical() << "UpdateManager/updatemanager" << "startCheck";
    return 0;
}
