#ifndef UI_SHOWTEMPSETTING_PAGE_H
#define UI_SHOWTEMPSETTING_PAGE_H

#include <QDialog>

// The material preset list page.
class ShowTempSetting : public QDialog
{
    Q_OBJECT

public:
    explicit ShowTempSetting(QWidget* parent = nullptr);
    ~ShowTempSetting() override;

    // The open page; null when none is open.
    static ShowTempSetting* instShowTempSetting;
};

#endif
