#ifndef UI_HOME_PAGE_H
#define UI_HOME_PAGE_H

#include "Execute/executereturnhome.h"

#include <QDialog>

// The homing page: homes all axes when it opens.
class Home : public QDialog, public ReturnHomeListener
{
    Q_OBJECT

public:
    explicit Home(QWidget* parent = nullptr);
    ~Home() override;

    void checkReturnHomeDone() override;

    // The open page; null when none is open.
    static Home* instHome;
};

#endif
