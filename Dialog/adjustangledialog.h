#ifndef DIALOG_ADJUSTANGLEDIALOG_H
#define DIALOG_ADJUSTANGLEDIALOG_H

#include <QDialog>
#include <QString>

class Ui_AdjustAngle;

// The servo-angle prompt over the whole screen: a message and an OK button
// (the title is kept but never shown). OK emits sig_closed() and closes the
// prompt, which deletes itself when closed.
class AdjustAngleDialog : public QDialog
{
    Q_OBJECT

public:
    // A null or empty btnText keeps the button's "OK".
    AdjustAngleDialog(QString title, QString text, QString btnText, QWidget* parent = nullptr);
    ~AdjustAngleDialog() override;

    void setLabelText(QString text);
    void setBtnText(QString text);

    // The prompt on screen; null when none is open.
    static AdjustAngleDialog* instAdjustAngleDialog;

signals:
    void sig_closed();

private slots:
    void on_ok_clicked();

private:
    QString m_title;
    QString m_text;
    QString m_btnText;
    Ui_AdjustAngle* ui;
};

#endif
