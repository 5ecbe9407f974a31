#ifndef DIALOG_SENDFILEDIALOG_H
#define DIALOG_SENDFILEDIALOG_H

#include <QDialog>
#include <QString>

class Ui_SendFileDialog;

// The full-screen overlay shown while the slicer transfers a file: one short
// text in a white box, no buttons. It stays on top and deletes itself when
// closed.
class SendFileDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SendFileDialog(QString text, QWidget* parent = nullptr);
    ~SendFileDialog() override;

    void setLabelText(QString text);

private:
    Ui_SendFileDialog* ui;
};

#endif
