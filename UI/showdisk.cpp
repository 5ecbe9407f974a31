#include "UI/showdisk.h"

#include "UI/pageframe.h"

#include <QDebug>

ShowDisk* ShowDisk::instShowDisk = nullptr;

ShowDisk::ShowDisk(QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "UI/showdisk" << "ShowDisk";
    PageFrame::setUp(this, tr("Files"));
}

ShowDisk::~ShowDisk()
{
    qCritical() << "UI/showdisk" << "~ShowDisk";
    if (instShowDisk == this)
        instShowDisk = nullptr;
}
