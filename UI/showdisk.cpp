#include "UI/showdisk.h"

#include "UI/jobfile.h"
#include "UI/pageframe.h"

#include <QDebug>
#include <QImage>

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

QPixmap ShowDisk::getPixmap(QString path, int w, int h)
{
    const QByteArray bytes = jobfile::thumbnailBytes(path);
    if (bytes.isEmpty())
        return QPixmap();
    // The format is recognised from the data itself.
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(image.scaled(w, h, Qt::KeepAspectRatio, Qt::FastTransformation));
}
