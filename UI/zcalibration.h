#ifndef UI_ZCALIBRATION_PAGE_H
#define UI_ZCALIBRATION_PAGE_H

#include "Execute/executereturnhome.h"

#include <QDialog>
#include <QString>

// The automatic nine-point Z calibration page.
class ZCalibration : public QDialog, public ReturnHomeListener
{
    Q_OBJECT

public:
    explicit ZCalibration(QWidget* parent = nullptr);
    ~ZCalibration() override;

    void checkReturnHomeDone() override;

    // Stores the measured height of the probe position `position` (one of the
    // nine "G1 X.. Y.. F4000" moves) as its bed-mesh point. Returns false for
    // a position that is not one of the nine.
    static bool setAutoPoint(QString position, float height);

    // The open page; null when none is open.
    static ZCalibration* instZCalibration;

public slots:
    // Once the bed-temperature question is settled: home, then probe.
    void slot_checkTemp();
    void slot_tempTip();

private:
    void startHoming();
};

#endif
