#ifndef DIALOG_SENDFILEDIALOG_H
#define DIALOG_SENDFILEDIALOG_H

#include <QDialog>
#include <QString>

// The full-screen overlay shown while the slicer transfers a file: one
// message line. It deletes itself when closed.
class SendFileDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SendFileDialog(QString text, QWidget* parent = nullptr);
    ~SendFileDialog() override;
};

#endif
