#ifndef UI_SHOWDISKITEM_H
#define UI_SHOWDISKITEM_H

#include <QPixmap>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;

// The widgets of one file-browser row.
class Ui_ShowDiskItem
{
public:
    QHBoxLayout* horizontalLayout;
    QWidget* widget_back;
    QHBoxLayout* horizontalLayout_2;
    QLabel* label_icon;
    QLabel* label_itemText;
    QLabel* label_select;

    void setupUi(QWidget* item);
};

// One row of the file browser: icon, name and selection mark. The browser
// handles the row's presses and releases through its event filter.
class ShowDiskItem : public QWidget
{
    Q_OBJECT

public:
    explicit ShowDiskItem(QWidget* parent = nullptr);
    ~ShowDiskItem() override;

    void setItemText(QString const& text);
    void setIcon(QPixmap pixmap);
    // Shows the mark, selected or not.
    void setSelected(bool selected);
    // Shows or hides the mark; the mark's picture is kept.
    void setSelectIconVisible(bool visible);

    QString selectIconPath() const { return m_selectIconPath; }
    bool selectIconVisible() const;
    QString itemText() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Ui_ShowDiskItem* ui;
    QString m_selectIconPath;
};

#endif
