#ifndef UI_HOME_PAGE_H
#define UI_HOME_PAGE_H

#include "Execute/executereturnhome.h"

#include <QDialog>

class SerialObject;
class Ui_Home;

// The homing page: homes all axes when it opens, then sets the position to
// zero and lets the user leave.
class Home : public QDialog, public ReturnHomeListener
{
    Q_OBJECT

public:
    explicit Home(QWidget* parent = nullptr);
    ~Home() override;

    void checkReturnHomeDone() override;
    void returnHomeFailed() override;

    // The open page; null when none is open.
    static Home* instHome;

private slots:
    void on_yes_clicked();

private:
    Ui_Home* ui;
    SerialObject* m_serial;
};

#endif
