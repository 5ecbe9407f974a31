#ifndef DIALOG_TWOBUTTONDIALOG_H
#define DIALOG_TWOBUTTONDIALOG_H

#include <QDialog>
#include <QString>

class Ui_TwoButtonDialog;

// Confirmation overlay: a message with OK and Back. The opener runs it with
// exec() and acts only on QDialog::Accepted.
class TwoButtonDialog : public QDialog
{
    Q_OBJECT

public:
    TwoButtonDialog(QString title, QString message, QString okText, QString backText,
                    QWidget* parent = nullptr);
    ~TwoButtonDialog() override;

    // The newest confirmation; null when none is open.
    static TwoButtonDialog* instTwoButtonDialog;

private slots:
    void on_ok_clicked();
    void on_cancel_clicked();

private:
    Ui_TwoButtonDialog* ui;
};

#endif
