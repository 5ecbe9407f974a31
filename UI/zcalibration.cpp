#include "UI/zcalibration.h"

#include "Config/config.h"
#include "UI/pageframe.h"

#include <QDebug>
#include <QLabel>

ZCalibration* ZCalibration::instZCalibration = nullptr;

ZCalibration::ZCalibration(QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "UI/zcalibration" << "ZCalibration";
    PageFrame::setUp(this, tr("Auto level"));
}

ZCalibration::~ZCalibration()
{
    qCritical() << "UI/zcalibration" << "~ZCalibration";
    ExecuteReturnHome()->setObject(nullptr);
    if (instZCalibration == this)
        instZCalibration = nullptr;
}

void ZCalibration::checkReturnHomeDone()
{
    qCritical() << "UI/zcalibration" << "checkReturnHomeDone";
    PageFrame::bodyLabel(this)->setText(tr("Homing complete"));
}

void ZCalibration::slot_checkTemp()
{
    qCritical() << "UI/zcalibration" << "slot_checkTemp";
    startHoming();
}

void ZCalibration::slot_tempTip()
{
    qCritical() << "UI/zcalibration" << "slot_tempTip";
    startHoming();
}

void ZCalibration::startHoming()
{
    PageFrame::bodyLabel(this)->setText(tr("Homing..."));
    ExecuteReturnHome()->setObject(this);
    ExecuteReturnHome()->returnHome(false);
}

bool ZCalibration::setAutoPoint(QString position, float height)
{
    qCritical() << "UI/zcalibration" << "setAutoPoint" << position << height;
    // Snake order: back row left to right, middle row right to left, front
    // row left to right. The bed mesh relies on it.
    Config* config = getConfigFile()->configFile();
    const QString p = position.trimmed();
    if (p == QLatin1String("G1 X54 Y235 F4000"))
        config->setAutoPoint1(height);
    else if (p == QLatin1String("G1 X160 Y235 F4000"))
        config->setAutoPoint2(height);
    else if (p == QLatin1String("G1 X245 Y235 F4000"))
        config->setAutoPoint3(height);
    else if (p == QLatin1String("G1 X245 Y140 F4000"))
        config->setAutoPoint4(height);
    else if (p == QLatin1String("G1 X160 Y140 F4000"))
        config->setAutoPoint5(height);
    else if (p == QLatin1String("G1 X54 Y140 F4000"))
        config->setAutoPoint6(height);
    else if (p == QLatin1String("G1 X54 Y40 F4000"))
        config->setAutoPoint7(height);
    else if (p == QLatin1String("G1 X160 Y40 F4000"))
        config->setAutoPoint8(height);
    else if (p == QLatin1String("G1 X245 Y40 F4000"))
        config->setAutoPoint9(height);
    else
        return false;
    return true;
}
