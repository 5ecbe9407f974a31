#ifndef UI_UPDATE_PAGE_H
#define UI_UPDATE_PAGE_H

#include <QDialog>

// The firmware update page.
class Update : public QDialog
{
    Q_OBJECT

public:
    explicit Update(QWidget* parent = nullptr);
    ~Update() override;

    // The open page; null when none is open.
    static Update* instUpdate;
};

#endif
