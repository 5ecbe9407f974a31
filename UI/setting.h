#ifndef UI_SETTING_PAGE_H
#define UI_SETTING_PAGE_H

#include <QDialog>

// The settings list page.
class Setting : public QDialog
{
    Q_OBJECT

public:
    explicit Setting(QWidget* parent = nullptr);
    ~Setting() override;

    // The open page; null when none is open.
    static Setting* instSetting;
};

#endif
