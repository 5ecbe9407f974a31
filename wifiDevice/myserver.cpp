#include "wifiDevice/myserver.h"

#include <QDebug>

myServer::myServer(QObject* parent)
    : QObject(parent)
{
    qCritical() << "wifiDevice/myserver" << "myServer";
}

myServer::~myServer()
{
    qCritical() << "wifiDevice/myserver" << "~myServer";
}

int myServer::startServer()
{
    qCritical() << "wifiDevice/myserver" << "startServer";
    return 0;
}
