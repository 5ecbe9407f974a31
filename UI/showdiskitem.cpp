/*
 * Builds one fixed-size row of the file browser: an icon, a name shortened to fit and a selection
 * mark. The constructor lays the widgets out before a name can be set, because shortening it needs
 * the label's real width. The path of the mark's picture is kept apart from what the label shows,
 * so hiding the mark does not lose the selected state. The row itself reacts to the pointer only
 * by changing its background.
 */
#include "UI/showdiskitem.h"
#include "UI/iconpath.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSpacerItem>

namespace {
}

void Ui_ShowDiskItem::setupUi(QWidget* item)
{
    item->setObjectName(QStringLiteral("ShowDiskItem"));
    item->setFixedSize(272, 46);
    item->setWindowTitle(QWidget::tr("Form"));
    horizontalLayout = new QHBoxLayout(item);
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    widget_back = new QWidget(item);
    widget_back->setObjectName(QStringLiteral("widget_back"));
    horizontalLayout->addWidget(widget_back);
    horizontalLayout_2 = new QHBoxLayout(widget_back);
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(10, 0, 10, 0);
    label_icon = new QLabel(widget_back);
    label_icon->setObjectName(QStringLiteral("label_icon"));
    label_icon->setFixedSize(28, 28);
    label_icon->setAlignment(Qt::AlignCenter);
    horizontalLayout_2->addWidget(label_icon);
    horizontalLayout_2->addItem(new QSpacerItem(8, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    label_itemText = new QLabel(widget_back);
    label_itemText->setObjectName(QStringLiteral("label_itemText"));
    // With the margins, icon, gaps and mark taken off, the name gets 272 - 20 - 28 - 8 - 13 - 20 =
    // 183 pixels, above this minimum.
    label_itemText->setMinimumWidth(163);
    label_itemText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label_itemText->setStyleSheet(QStringLiteral("font:14px;color:#222222;"));
    horizontalLayout_2->addWidget(label_itemText);
    horizontalLayout_2->addItem(new QSpacerItem(13, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    label_select = new QLabel(widget_back);
    label_select->setObjectName(QStringLiteral("label_select"));
    label_select->setFixedSize(20, 20);
    horizontalLayout_2->addWidget(label_select);
}

ShowDiskItem::ShowDiskItem(QWidget* parent)
    : QWidget(parent), ui(new Ui_ShowDiskItem)
{
    qCritical() << "UI/showdiskitem" << "ShowDiskItem";
    ui->setupUi(this);
    // The label's width is known only once the layout has placed it.
    ui->horizontalLayout->activate();
    m_selectIconPath = ICON_PATH + QStringLiteral("Select.png");
    setSelectIconVisible(false);
}

ShowDiskItem::~ShowDiskItem()
{
    qCritical() << "UI/showdiskitem" << "~ShowDiskItem";
    // Frees only the struct of pointers; the widgets are children of the row and go with it.
    delete ui;
}

void ShowDiskItem::setItemText(QString const& text)
{
    QLabel* label = ui->label_itemText;
    label->setToolTip(text);
    // The label holds the shortened text, so itemText() can return a name ending in an ellipsis;
    // the tooltip keeps the full one.
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->width()));
}

QString ShowDiskItem::itemText() const
{
    return ui->label_itemText->text();
}

void ShowDiskItem::setIcon(QPixmap pixmap)
{
    if (pixmap.isNull()) {
        ui->label_icon->setPixmap(QPixmap());
        return;
    }
    ui->label_icon->setPixmap(pixmap.scaled(ui->label_icon->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}

void ShowDiskItem::setSelected(bool selected)
{
    m_selectIconPath = ICON_PATH + (selected ? QStringLiteral("Select_c.png") : QStringLiteral("Select.png"));
    ui->label_select->setPixmap(QPixmap(m_selectIconPath));
}

void ShowDiskItem::setSelectIconVisible(bool visible)
{
    // Showing the mark again loads the picture last chosen by setSelected(), so a selected row
    // comes back selected.
    ui->label_select->setPixmap(visible ? QPixmap(m_selectIconPath) : QPixmap());
}

bool ShowDiskItem::selectIconVisible() const
{
    // Visibility is read from the pixmap itself, so a picture that failed to load counts as
    // hidden.
    return !ui->label_select->pixmap(Qt::ReturnByValue).isNull();
}

void ShowDiskItem::mousePressEvent(QMouseEvent* event)
{
    // An accepted event stops here instead of passing on to the parent widget; an event filter on
    // the row still sees it first.
    event->accept();
}

void ShowDiskItem::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void ShowDiskItem::enterEvent(QEvent*)
{
    ui->widget_back->setStyleSheet(QStringLiteral("#widget_back{   background-color: #FFFFFF;}"));
}

void ShowDiskItem::leaveEvent(QEvent*)
{
    ui->widget_back->setStyleSheet(QStringLiteral("#widget_back{   background-color: #F0F0F0;}"));
}
