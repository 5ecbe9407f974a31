#ifndef UI_CONTROL_PAGE_H
#define UI_CONTROL_PAGE_H

#include "UI/listpage.h"

#include <QDialog>
#include <QList>

class QTableWidgetItem;
class SerialObject;
class Ui_Control;

// The machine control menu: opens the jog, homing, filament and preheat
// pages and switches the stepper motors.
class Control : public QDialog
{
    Q_OBJECT

public:
    using ItemInfo = ListPage::Item;

    explicit Control(QWidget* parent = nullptr);
    ~Control() override;

    // The open page; null when none is open.
    static Control* instControl;

private slots:
    void itemDoClicked(QTableWidgetItem* item);
    void on_back_clicked();
    void on_up_clicked();
    void on_down_clicked();

private:
    void initData();
    void getShowList(int page);
    void showList();
    QIcon motorIcon() const;

    Ui_Control* ui;
    QList<ItemInfo> m_itemList;
    QList<ItemInfo> m_showItemList;
    int m_currentPage;
    bool m_motorOn;
    SerialObject* m_serial;
};

#endif
