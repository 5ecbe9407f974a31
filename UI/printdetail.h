#ifndef UI_PRINTDETAIL_PAGE_H
#define UI_PRINTDETAIL_PAGE_H

#include <QDialog>

// The in-print adjust dialog: speed, Z offset and heater targets of the
// running print.
class PrintDetail : public QDialog
{
    Q_OBJECT

public:
    explicit PrintDetail(QWidget* parent = nullptr);
    ~PrintDetail() override;

    // The open dialog; null when none is open.
    static PrintDetail* instPrintDetail;
};

#endif
