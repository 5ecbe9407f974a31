#ifndef UI_MANUAL_PAGE_H
#define UI_MANUAL_PAGE_H

#include <QDialog>

// The jog page.
class Manual : public QDialog
{
    Q_OBJECT

public:
    explicit Manual(QWidget* parent = nullptr);
    ~Manual() override;

    // The open page; null when none is open.
    static Manual* instManual;
};

#endif
