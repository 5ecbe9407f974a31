#ifndef UI_PRINTDETAIL_PAGE_H
#define UI_PRINTDETAIL_PAGE_H

#include "serial/SerialObject.h"
#include "diduv/mutex.h"

#include <QDialog>

class QLabel;
class QShowEvent;
class QToolButton;

// The in-print adjust dialog: nozzle and bed targets, speed and Z offset of
// the running print. It is hidden and shown again rather than closed; every
// showing loads the live values, and nothing takes effect before OK.
class PrintDetail : public QDialog
{
    Q_OBJECT

public:
    // The two flags and the material count only go to the trace line.
    PrintDetail(bool fromSettings, bool isGxFile, int materialUsed, QWidget* parent = nullptr);
    ~PrintDetail() override;

    // The targets OK applied last.
    int getNozzleTargetTemp();
    int getPlateTargetTemp();
    void setNozzleTargetTemp(int temp);
    void setPlateTargetTemp(int temp);

    // The open dialog; null when none exists.
    static PrintDetail* instPrintDetail;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_btnSpeedDec_pressed();
    void on_btnSpeedInc_pressed();
    void on_btnNozzleDec_pressed();
    void on_btnNozzleInc_pressed();
    void on_btnPlateDec_pressed();
    void on_btnPlateInc_pressed();
    void on_btnZDec_pressed();
    void on_btnZInc_pressed();
    void on_btnPurgeDec_pressed();
    void on_btnPurgeInc_pressed();
    void on_ok_clicked();
    void on_back_clicked();
    void on_back_pressed();
    void on_back_released();

private:
    struct Form;
    // One row's limits and widgets.
    struct Row {
        int step;
        int minimum;
        int maximum;
        QToolButton* dec;
        QToolButton* inc;
    };
    void reload();
    void showValues();
    // A plus (up) or minus press on a row; the value clamps at its limit,
    // which disables that button.
    void stepRow(Row& row, int& value, bool up);

    Form* ui;
    SerialObject* m_serial;
    diduv::Mutex m_targetLock;
    int m_nozzleTarget;
    int m_plateTarget;
    int m_nozzle;
    int m_plate;
    // The values loaded at the last showing, to tell which ones were edited.
    int m_loadedNozzle;
    int m_loadedPlate;
    PrintingAdjust m_adjust;
    Row m_speedRow;
    Row m_nozzleRow;
    Row m_plateRow;
    Row m_zRow;
    Row m_purgeRow;
};

#endif
