#ifndef UPDATEMANAGER_UPDATEMANAGER_H
#define UPDATEMANAGER_UPDATEMANAGER_H

#include <QMutex>
#include <QObject>
#include <QString>

// The firmware update manager: knows the installed package versions and
// checks the update service for newer ones on a thread of its own.
class UpdateManager : public QObject
{
    Q_OBJECT

public:
    UpdateManager();
    ~UpdateManager() override;

    // The versions installed under "/opt/PROGRAM/"; safe from any thread.
    void setInstalledVersions(const QString& kernel, const QString& control, const QString& library,
                              const QString& software);
    QString kernelVersion();
    QString controlVersion();
    QString libraryVersion();
    QString softwareVersion();

    // Starts the check thread; 0 on success or a negative error number.
    int startCheck();

signals:
    // A newer version is available.
    void sig_findNewVersion();

private:
    QMutex m_mutex;
    QString m_kernel;
    QString m_control;
    QString m_library;
    QString m_software;
};

#endif
