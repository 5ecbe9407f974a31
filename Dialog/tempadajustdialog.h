#ifndef DIALOG_TEMPADAJUSTDIALOG_H
#define DIALOG_TEMPADAJUSTDIALOG_H

#include <QDialog>
#include <QTimer>

class Ui_TempButtonDialog;

// Asks whether to heat the bed before the Z calibration, and to which
// temperature (20 to 110 °C, from 60, press and hold minus or plus). "Yes"
// sends the bed target and accepts; "No" rejects and sends nothing. Run by
// its caller with exec(); it deletes itself when closed.
class TempAdjustDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TempAdjustDialog(QWidget* parent = nullptr);
    ~TempAdjustDialog() override;

    // The open prompt; null when none is open.
    static TempAdjustDialog* instTempAdjustDialog;

private slots:
    void on_ok_clicked();
    void on_cancel_clicked();
    void on_btnPlateDec_pressed();
    void on_btnPlateDec_released();
    void on_btnPlateInc_pressed();
    void on_btnPlateInc_released();
    void slotPlatformCountTimeout();
    void platformValueStyleChange();

private:
    void releaseButtons();

    Ui_TempButtonDialog* form;
    QTimer platformCountTimer;
    int platformSetTemp;
    int repeatCount;
    int platformDirection;
    int platformBaseTemp;
    bool platformValueMarked;
};

#endif
