#ifndef DIALOG_PROGRESSDIALOG_H
#define DIALOG_PROGRESSDIALOG_H

#include <QDialog>
#include <QString>

class Ui_ProgressDialog;

// Copy progress overlay: a message, a bar in whole percent and Cancel. The
// copying page reads a null instProgressDialog as the user's cancel.
class ProgressDialog : public QDialog
{
    Q_OBJECT

public:
    ProgressDialog(QString title, QString message, QWidget* parent = nullptr);
    ~ProgressDialog() override;

    // Shows value against the maximum; below one percent the bar is left alone.
    void setValue(int value);
    // The value that counts as 100 %; takes effect at the next setValue.
    void setMax(int max);
    void setLabelText(QString text);
    void setButtonText(QString text);
    void setTitle(QString text);

    // The newest progress dialog; null when none is open.
    static ProgressDialog* instProgressDialog;

private slots:
    void on_ok_clicked();

private:
    Ui_ProgressDialog* ui;
    int m_max;
};

#endif
