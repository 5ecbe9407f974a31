#ifndef UI_MANUAL_PAGE_H
#define UI_MANUAL_PAGE_H

#include <QDialog>

class QCloseEvent;
class QTimer;
class SerialObject;
class Ui_Manual;

// The jog page: each arrow moves its axis for as long as it is held, and
// the labels show the position reached.
class Manual : public QDialog
{
    Q_OBJECT

public:
    explicit Manual(QWidget* parent = nullptr);
    ~Manual() override;

    // The open page; null when none is open.
    static Manual* instManual;

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_back_clicked();
    void on_Xm_pressed();
    void on_Xm_released();
    void on_Xp_pressed();
    void on_Xp_released();
    void on_Ym_pressed();
    void on_Ym_released();
    void on_Yp_pressed();
    void on_Yp_released();
    void on_Zm_pressed();
    void on_Zm_released();
    void on_Zp_pressed();
    void on_Zp_released();
    void showCoordinate() const;
    void timerOut();

private:
    void jog(const char* command);
    void stop();
    // Stops the board, switches the motors off and reports the machine idle;
    // runs once, when the page closes (or at deletion if it never closed).
    void finish();

    Ui_Manual* ui;
    SerialObject* m_serial;
    QTimer* m_safetyTimer;
    bool m_finished;
};

#endif
