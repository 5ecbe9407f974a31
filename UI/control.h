#ifndef UI_CONTROL_PAGE_H
#define UI_CONTROL_PAGE_H

#include <QDialog>

// The control menu page.
class Control : public QDialog
{
    Q_OBJECT

public:
    explicit Control(QWidget* parent = nullptr);
    ~Control() override;

    // The open page; null when none is open.
    static Control* instControl;
};

#endif
