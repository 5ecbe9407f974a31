#ifndef UI_PLATFORMLEVEL_PAGE_H
#define UI_PLATFORMLEVEL_PAGE_H

#include "Execute/executereturnhome.h"

#include <QDialog>

// The corner-levelling wizard: homes the axes when it opens and again on OK.
class PlatformLevel : public QDialog, public ReturnHomeListener
{
    Q_OBJECT

public:
    explicit PlatformLevel(QWidget* parent = nullptr);
    ~PlatformLevel() override;

    void checkReturnHomeDone() override;

    // The open page; null when none is open.
    static PlatformLevel* instPlatformLevel;

private slots:
    void on_ok_clicked();
};

#endif
