/*
 * Browses the job files of the internal memory or of a USB disk, and copies or deletes marked
 * ones. getDiskFileList() reads a folder into the full lists, getShowList() cuts out one page and
 * showList() puts it on seven reusable rows, whose presses and releases arrive in eventFilter(). A
 * long press on a file enters select mode, where taps fill two parallel lists, names and paths,
 * that the copy and delete buttons work through. Both jobs run on the UI thread and let events in
 * as they go, so the page or its dialogs can vanish in the middle. That is why the static instance
 * pointers are tested again after such points.
 */
#include "UI/showdisk.h"
#include "UI/iconpath.h"

#include "Config/config.h"
#include "Dialog/onebuttondialog.h"
#include "Dialog/progressdialog.h"
#include "Dialog/twobuttondialog.h"
#include "Execute/onetimesclicked.h"
#include "Files/directorylister.h"
#include "Files/filecopy.h"
#include "UI/buildpreview.h"
#include "UI/jobfile.h"
#include "UI/mainwindow.h"
#include "UI/pageframe.h"
#include "UI/showdiskitem.h"
#include "diduv/filemanager.h"
#include "tools/devicepaths.h"
#include "tools/timings.h"
#include "wifiDevice/myserver.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <unistd.h>

namespace {

const char* const kShowdiskTrace = "UI/showdisk";

// How often a long deletion shows its progress.
constexpr qint64 kDeleteProgressMs = 100;

// The job-file groups in the order they are listed.
const char* const kSuffixes[] = {"gx", "gcode", "g"};

// The two styles of the back button, released and pressed; they differ in the text colour, and the
// handlers swap them together with the icon.
const char* const kBackStyle = "color:#222222;\nborder: 0px;\nfont:14px";
const char* const kBackPressedStyle = "color:#C2172D;\nborder: 0px;\nfont:14px";

QString pageButtonStyle(const QString& name)
{
    return QStringLiteral("QToolButton{border-image:url(%1%2.png);border:0px;border-radius:15px;}\n"
                          "QToolButton:pressed{border-image:url(%1%2_c.png);}\n"
                          "QToolButton:disabled{border-image:url(%1%2_d.png);}")
        .arg(ICON_PATH, name);
}

}  // namespace

void Ui_ShowDisk::setupUi(QDialog* page)
{
    // The object names matter twice: the style sheets select by them, and the constructor connects
    // the on_<name>_<signal> slots through them. Renaming one cuts both ties without a compile
    // error.
    page->setObjectName(QStringLiteral("ShowDisk"));
    page->setFixedSize(272, 385);
    page->setWindowTitle(QDialog::tr("Dialog"));
    page->setStyleSheet(QStringLiteral(
        "QPushButton{outline:none;}\n"
        "#ShowDisk{background-color:#F0F0F0;border:0px;}\n"
        "#btn_selectAll{border-image:url(%1Select all.png);padding-top:36px;font:11px;color:#222222;}\n"
        "#btn_selectAll:checked{border-image:url(%1Select all_c.png);color:#C2172D;}\n"
        "#btn_copy{border-image:url(%1copy.png);}\n"
        "#btn_copy:pressed{border-image:url(%1copy_c.png);}\n"
        "#btn_delete{border-image:url(%1delete.png);}\n"
        "#btn_delete:pressed{border-image:url(%1delete_c.png);}").arg(ICON_PATH));

    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    // The page is 385 high and the bottom bar takes 55, which leaves 330 for seven rows, about 47
    // each. Showing this bar takes another 95 and leaves 235, room for five rows of 47. The page
    // sizes 7 and 5 used below follow from these heights.
    widget_select = new QWidget(page);
    widget_select->setObjectName(QStringLiteral("widget_select"));
    widget_select->setFixedHeight(95);
    widget_select->setStyleSheet(QStringLiteral(
        "#widget_select\n{\n\tborder-top:1px solid #e5e5e5;\n\tborder-left:0px;\n\tborder-right:0px;\n\tborder-bottom:0px;\n}"));
    horizontalLayout_2 = new QHBoxLayout(widget_select);
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(20, 0, 12, 0);
    btn_selectAll = new QPushButton(widget_select);
    btn_selectAll->setObjectName(QStringLiteral("btn_selectAll"));
    btn_selectAll->setFixedSize(56, 56);
    btn_selectAll->setCheckable(true);
    btn_selectAll->setText(ShowDisk::tr("All"));
    horizontalLayout_2->addWidget(btn_selectAll);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setSpacing(1);
    btn_copy = new QPushButton(widget_select);
    btn_copy->setObjectName(QStringLiteral("btn_copy"));
    btn_copy->setFixedSize(42, 56);
    horizontalLayout->addWidget(btn_copy);
    btn_delete = new QPushButton(widget_select);
    btn_delete->setObjectName(QStringLiteral("btn_delete"));
    btn_delete->setFixedSize(42, 56);
    horizontalLayout->addWidget(btn_delete);
    horizontalLayout_2->addLayout(horizontalLayout);
    verticalLayout->addWidget(widget_select);

    widget_itmes = new QWidget(page);
    widget_itmes->setObjectName(QStringLiteral("widget_itmes"));
    verticalLayout_items = new QVBoxLayout(widget_itmes);
    verticalLayout_items->setSpacing(0);
    verticalLayout_items->setContentsMargins(0, 0, 0, 0);
    // The stretch stays behind the rows that the constructor inserts and takes the height a short
    // page leaves free.
    verticalLayout_items->addItem(new QSpacerItem(20, 266, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->addWidget(widget_itmes);

    widget = new QWidget(page);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedHeight(55);
    widget->setStyleSheet(QStringLiteral("border-top:1px solid #e5e5e5;\nborder-left:0px;\nborder-right:0px;\nborder-bottom:0px;"));
    // The label spans the whole pager, 0 to 130, so its text is centred in the gap from 42 to 88.
    // It is created before the two buttons, which therefore lie above it and receive the presses
    // at either end.
    show = new QLabel(widget);
    show->setObjectName(QStringLiteral("show"));
    show->setGeometry(0, 0, 130, 55);
    show->setAlignment(Qt::AlignCenter);
    show->setStyleSheet(QStringLiteral("QLabel{\nfont: 14px;\nborder: 0px;\nborder-radius:22px;\ncolor:#222222;\n}"));
    show->setText(ShowDisk::tr("1/1"));
    up = new QToolButton(widget);
    up->setObjectName(QStringLiteral("up"));
    up->setGeometry(0, 6, 42, 42);
    up->setIconSize(QSize(32, 32));
    up->setStyleSheet(pageButtonStyle(QStringLiteral("Previous")));
    down = new QToolButton(widget);
    down->setObjectName(QStringLiteral("down"));
    down->setGeometry(88, 6, 42, 42);
    down->setIconSize(QSize(32, 32));
    down->setStyleSheet(pageButtonStyle(QStringLiteral("Next")));
    back = new QToolButton(widget);
    back->setObjectName(QStringLiteral("back"));
    back->setGeometry(180, 0, 91, 55);
    back->setStyleSheet(QString::fromLatin1(kBackStyle));
    back->setIcon(QIcon(ICON_PATH + QStringLiteral("Back.png")));
    back->setIconSize(QSize(24, 48));
    back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back->setText(ShowDisk::tr("Back"));
    verticalLayout->addWidget(widget);
}

// Set by the constructor and cleared by the destructor. Code that has let events run compares it
// with its own this pointer to learn whether the page still exists.
ShowDisk* ShowDisk::instShowDisk = nullptr;

ShowDisk::ShowDisk(ShowFilesFromWhere from, QWidget* parent)
    : QDialog(parent),
      ui(new Ui_ShowDisk),
      m_fromWhere(from),
      m_currentPage(0),
      m_isSelectMode(false),
      m_selectBarShown(false),
      m_longPressTimer(nullptr),
      m_copyTotalSize(0),
      m_isCopying(false),
      m_copyFileSize(0)
{
    qCritical() << kShowdiskTrace << "ShowDisk";
    ui->setupUi(this);
    // close() deletes the page, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    move(0, 95);
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, QBrush(QPixmap(ICON_PATH + QStringLiteral("bg.png"))));
    setPalette(pal);

    instShowDisk = this;
    // Browsing starts at this folder: it gets no ".." row, and Back closes the page there.
    m_rootPath = DevicePaths::path(from == FROM_LOCAL_MEMORY ? "/data" : "/media");
    ui->widget_select->hide();

    m_longPressTimer = new QTimer(this);
    m_longPressTimer->setInterval(timings().browserLongPressMs);
    // The timer repeats, so slot_triggerSelect() has to stop it after the first timeout.
    m_longPressTimer->setSingleShot(false);
    connect(m_longPressTimer, &QTimer::timeout, this, &ShowDisk::slot_triggerSelect);

    auto newLine = [this] {
        QFrame* line = new QFrame(ui->widget_itmes);
        line->setFixedSize(272, 1);
        line->setStyleSheet(QStringLiteral("border: 1px solid #E5E5E5;"));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    };
    // Counts up from the front of the layout, so separators and rows alternate in order and the
    // stretch from setupUi() remains last.
    int at = 0;
    ui->verticalLayout_items->insertWidget(at++, newLine());
    for (int i = 0; i < 7; ++i) {
        ShowDiskItem* item = new ShowDiskItem(ui->widget_itmes);
        // The rows do not handle taps themselves; eventFilter() sees their mouse events first.
        item->installEventFilter(this);
        QFrame* line = newLine();
        m_rows.append(item);
        m_lines.append(line);
        ui->verticalLayout_items->insertWidget(at++, item);
        ui->verticalLayout_items->insertWidget(at++, line);
    }
    // Has to come after setupUi(), because it looks up the child widgets by their object names.
    QMetaObject::connectSlotsByName(this);

    if (MainWindow::instMainWindow)
        connect(MainWindow::instMainWindow, SIGNAL(sig_usbUnmount()), this, SLOT(slot_usbRemove()));

    // Rows elide their names to the width the layout gives them.
    ui->verticalLayout->activate();
    ui->verticalLayout_items->activate();
    // Listing comes last: it fills the rows created above and already needs their final width.
    getDiskFileList(m_rootPath);
}

ShowDisk::~ShowDisk()
{
    qCritical() << kShowdiskTrace << "~ShowDisk";
    if (MainWindow::instMainWindow)
        disconnect(MainWindow::instMainWindow, SIGNAL(sig_usbUnmount()), this, SLOT(slot_usbRemove()));
    // Another page may have taken the pointer since; it is cleared just when it still means this
    // one.
    if (instShowDisk == this)
        instShowDisk = nullptr;
    delete ui;
}

QPixmap ShowDisk::getPixmap(QString path, int w, int h)
{
    // A file without a thumbnail, or with one that cannot be decoded, gives a null pixmap, and
    // showList() then falls back to the general file icon.
    const QByteArray bytes = jobfile::thumbnailBytes(path);
    if (bytes.isEmpty())
        return QPixmap();
    // The format is recognised from the data itself.
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return QPixmap();
    // The picture keeps its proportions inside the box: 80 x 60 in a box of 28 x 28 becomes 28 x
    // 21.
    return QPixmap::fromImage(image.scaled(w, h, Qt::KeepAspectRatio, Qt::FastTransformation));
}

// ---------------------------------------------------------------------------
// Listing

QVector<CFileManager::Entry> ShowDisk::listFolder(const QString& path)
{
    QStringList suffixes;
    for (const char* suffix : kSuffixes)
        suffixes << QString::fromLatin1(suffix);
    // One read of the folder for every suffix.
    QVector<CFileManager::Entry> reading = CFileManager::readForSuffixes(path, suffixes);
    // The count takes no path, so it is fetched straight after the reading it belongs to. Folders
    // fill the first dirs places of that reading.
    const int dirs = CFileManager::getDirCount();
    QVector<CFileManager::Entry> entries;
    entries.reserve(reading.size());
    for (int i = 0; i < reading.size(); ++i) {
        CFileManager::Entry& entry = reading[i];
        // Hidden names (a copy's temporary file among them) are never shown.
        if (entry.name.startsWith(QLatin1Char('.')))
            continue;
        // Behind the folders just regular files are kept. The index is that of the raw reading, so
        // hidden entries skipped above do not shift the border between folders and files.
        if (i < dirs || entry.isFile)
            entries.append(std::move(entry));
    }
    return entries;
}

void ShowDisk::fileAddToList(QList<QFileInfo>& list, QString suffix)
{
    const QList<QFileInfo> reading = CFileManager::checkNeedFileOut(m_currentPath, suffix, false);
    // Starts behind the folders, so just files are added to the caller's list; what the list
    // already holds stays.
    for (int i = CFileManager::getDirCount(); i < reading.size(); ++i) {
        qDebug() << kShowdiskTrace << "fileAddToList" << reading.at(i).fileName() << "/t/t/t" << reading.at(i).size();
        list.append(reading.at(i));
    }
}

void ShowDisk::getDiskFileList(QString path)
{
    qCritical() << kShowdiskTrace << "getDiskFileList" << path;
    m_currentPath = path;
    const QVector<CFileManager::Entry> entries = listFolder(m_currentPath);
    // One line for the folder: a line per entry costs more than reading it.
    qDebug() << kShowdiskTrace << "listed" << entries.size() << "entries of" << m_currentPath;

    // The three lists are rebuilt together. m_fileItems and m_filePaths match index by index,
    // since select-all copies them as a pair; m_allItems also holds ".." and the folders. The page
    // number is not reset here: getShowList() pulls it back when the new folder has fewer pages.
    m_allItems.clear();
    m_fileItems.clear();
    m_filePaths.clear();
    if (m_currentPath.trimmed() != m_rootPath)
        m_allItems.append(FileItemInfo{FileItemInfo::ITEM_PARENT, QStringLiteral(".."), false});
    for (const CFileManager::Entry& entry : entries) {
        // Folders and regular files are all the listing keeps.
        if (!entry.isFile) {
            m_allItems.append(FileItemInfo{FileItemInfo::ITEM_FOLDER, entry.name, false});
        } else {
            const FileItemInfo item{FileItemInfo::ITEM_FILE, entry.name, false};
            m_allItems.append(item);
            m_fileItems.append(item);
            m_filePaths.append(m_currentPath + QLatin1Char('/') + entry.name);
        }
    }
    getShowList(m_currentPage, rowsPerPage());
    showList();
}

void ShowDisk::getShowList(int page, int perPage)
{
    m_pageItems.clear();
    const int count = m_allItems.size();
    // With 15 entries and seven a page the last page is (15 - 1) / 7 = 2. It starts at entry 14
    // and shows one row, and down is off because 15 - 14 is not above 7. An empty list gives page
    // 0 without rows.
    const int lastPage = count > 0 ? (count - 1) / perPage : 0;
    if (page >= lastPage) {
        page = lastPage;
        m_currentPage = lastPage;
    }
    // Reached when turnPage() steps back from the first page: -1 becomes 0.
    if (page < 0) {
        page = 0;
        m_currentPage = 0;
    }
    // A page number means another stretch of the list when the page size changes: page 1 starts at
    // entry 7 with seven rows, but at entry 5 with five.
    const int start = page * perPage;
    for (int i = start; i < qMin(start + perPage, count); ++i)
        m_pageItems.append(m_allItems.at(i));
    ui->up->setEnabled(page > 0);
    ui->down->setEnabled(count - start > perPage);
}

void ShowDisk::showList()
{
    qCritical() << kShowdiskTrace << "showList";
    const int n = m_pageItems.size();
    // The page size is asked for again here, not taken over from getShowList(), so the size the
    // caller passed there has to agree with it. Otherwise the last separator and the page count
    // come out wrong.
    const int perPage = rowsPerPage();
    for (int i = 0; i < 7; ++i) {
        m_rows.at(i)->setVisible(i < n);
        m_lines.at(i)->setVisible(i < n);
    }
    // On a full page the last separator would lie against the top border of the bottom bar.
    if (n == perPage)
        m_lines.at(n - 1)->setVisible(false);

    for (int i = 0; i < n; ++i) {
        FileItemInfo& entry = m_pageItems[i];
        ShowDiskItem* row = m_rows.at(i);
        QPixmap icon;
        if (entry.type != FileItemInfo::ITEM_FILE) {
            row->setSelectIconVisible(false);
            icon = QPixmap(ICON_PATH + QStringLiteral("Folder.png"));
        } else {
            if (m_isSelectMode) {
                // Page entries are fresh copies out of m_allItems and carry no marks after paging.
                // The lasting record is m_selectedItems, from which the mark is restored here;
                // this step sets marks but does not remove them.
                if (m_selectedItems.contains(entry))
                    entry.selected = true;
                row->setSelected(entry.selected);
            } else {
                row->setSelectIconVisible(false);
            }
            // Takes the part after the last dot, and the comparison respects case. Files with
            // another ending keep a null icon and get the general one below.
            if (entry.name.section(QLatin1Char('.'), -1).trimmed() == QLatin1String("gx"))
                icon = getPixmap(m_currentPath + QLatin1Char('/') + entry.name, 28, 28);
            if (icon.isNull())
                icon = QPixmap(ICON_PATH + QStringLiteral("G_File.png"));
        }
        row->setIcon(icon);
        row->setItemText(entry.name);
    }

    // An empty list still counts as one page: (0 - 1) / 7 is 0 in integer division, plus 1 makes
    // "1/1".
    const int total = (m_allItems.size() - 1) / perPage + 1;
    int current = m_currentPage + 1;
    if (current > total) {
        current = total;
        m_currentPage = total - 1;
    }
    ui->show->setText(QStringLiteral("%1/%2").arg(current).arg(total));
    repaint();
}

// ---------------------------------------------------------------------------
// Rows, paging, back

bool ShowDisk::eventFilter(QObject* watched, QEvent* event)
{
    // Events of anything but a row go to the base class. For a row, false hands the event on to
    // it, while true keeps a press or release from it.
    ShowDiskItem* item = qobject_cast<ShowDiskItem*>(watched);
    if (!item)
        return QDialog::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    const int n = m_pageItems.size();
    const int i = m_rows.indexOf(item);
    // A row beyond the current page has no entry behind it.
    if (i < 0 || i >= n)
        return false;

    if (type == QEvent::MouseButtonPress) {
        // Just a file starts the long press, so select mode cannot be entered from a folder or
        // "..".
        if (!m_isSelectMode && m_pageItems.at(i).type == FileItemInfo::ITEM_FILE && !m_longPressTimer->isActive())
            m_longPressTimer->start();
        return true;
    }

    // A copy, not a reference: itemDoClicked() may list another folder, which clears m_pageItems
    // while the entry is still in use.
    const FileItemInfo entry = m_pageItems.at(i);
    // A timer still running means the release came before the long press was complete, so the tap
    // counts as a normal one.
    if (m_longPressTimer->isActive())
        m_longPressTimer->stop();
    if (!m_isSelectMode) {
        itemDoClicked(entry);
        return true;
    }
    ui->widget_select->show();
    if (!m_selectBarShown) {
        // The release of the press that entered select mode.
        getShowList(m_currentPage, 5);
        showList();
        m_selectBarShown = true;
        return true;
    }
    // Folders do not open in select mode, so tapping rows cannot move the listing elsewhere while
    // files are marked.
    if (entry.type != FileItemInfo::ITEM_FILE)
        return true;
    const bool selected = !entry.selected;
    m_rows.at(i)->setSelected(selected);
    m_pageItems[i].selected = selected;
    const QString path = m_currentPath + QLatin1Char('/') + entry.name;
    // Both lists change together and in the same order, because the copy takes the source path
    // from one and the target name from the other at the same index.
    if (selected) {
        m_selectedItems.append(entry);
        m_selectedPaths.append(path);
    } else {
        m_selectedItems.removeOne(entry);
        m_selectedPaths.removeOne(path);
    }
    // The button shows as checked as soon as single taps have marked every file. setChecked() does
    // not emit clicked(), so on_btn_selectAll_clicked() does not run from here.
    ui->btn_selectAll->setChecked(m_fileItems.size() == m_selectedItems.size());
    return true;
}

void ShowDisk::itemDoClicked(FileItemInfo const& itemInfo)
{
    qCritical() << kShowdiskTrace << "itemDoClicked" << itemInfo.name;
    if (!PageFrame::takeClickGuard())
        return;
    // A page that is no longer the current instance must not open anything.
    if (instShowDisk != this)
        return;
    qCritical() << kShowdiskTrace << "itemDoClicked" << "type" << itemInfo.type;

    if (itemInfo.type == FileItemInfo::ITEM_FOLDER) {
        getDiskFileList(m_currentPath + QLatin1Char('/') + itemInfo.name);
    } else if (itemInfo.type == FileItemInfo::ITEM_PARENT) {
        // The parent is worked out from the path itself: for /media/a/b it is /media/a.
        getDiskFileList(QFileInfo(m_currentPath).absolutePath());
    } else if (!BuildPreview::instBuildPreview) {
        // One preview at a time: while the pointer is set, a tap on a file has no effect.
        BuildPreview::instBuildPreview = new BuildPreview(m_currentPath + QLatin1Char('/') + itemInfo.name, nullptr);
        BuildPreview::instBuildPreview->show();
    }
}

void ShowDisk::turnPage(const char* handler, int step)
{
    qCritical() << kShowdiskTrace << handler;
    if (!PageFrame::takeClickGuard())
        return;
    // The step may lead outside the list; getShowList() brings the number back into range and sets
    // both pager buttons.
    m_currentPage += step;
    getShowList(m_currentPage, rowsPerPage());
    showList();
}

void ShowDisk::on_up_clicked()
{
    turnPage("on_up_clicked", -1);
}

void ShowDisk::on_down_clicked()
{
    turnPage("on_down_clicked", 1);
}

void ShowDisk::on_back_clicked()
{
    qCritical() << kShowdiskTrace << "on_back_clicked";
    if (!PageFrame::takeClickGuard())
        return;
    if (instShowDisk != this)
        return;

    // The first Back in select mode just leaves that mode: it drops the marks, hides the bar,
    // returns to seven rows and stays in the folder.
    if (m_isSelectMode) {
        m_selectBarShown = false;
        m_isSelectMode = false;
        ui->btn_selectAll->setChecked(false);
        m_selectedItems.clear();
        m_selectedPaths.clear();
        ui->widget_select->hide();
        getShowList(m_currentPage, 7);
        for (FileItemInfo& entry : m_pageItems)
            entry.selected = false;
        showList();
        return;
    }
    if (m_currentPath == m_rootPath) {
        qCritical() << kShowdiskTrace << "on_back_clicked" << " close";
        close();
        return;
    }
    // One level up; a folder below the root leads back to the root step by step, where the branch
    // above closes the page.
    m_currentPath = QFileInfo(m_currentPath).absolutePath();
    qCritical() << kShowdiskTrace << "on_back_clicked" << " search path: " << m_currentPath;
    getDiskFileList(m_currentPath);
}

void ShowDisk::on_back_pressed()
{
    ui->back->setIcon(QIcon(ICON_PATH + QStringLiteral("Back_c.png")));
    ui->back->setStyleSheet(QString::fromLatin1(kBackPressedStyle));
    ui->back->repaint();
}

void ShowDisk::on_back_released()
{
    ui->back->setIcon(QIcon(ICON_PATH + QStringLiteral("Back.png")));
    ui->back->setStyleSheet(QString::fromLatin1(kBackStyle));
    ui->back->repaint();
}

// ---------------------------------------------------------------------------
// USB disk and relisting

void ShowDisk::slot_usbRemove()
{
    qCritical() << kShowdiskTrace << "slot_usbRemove";
    // The internal memory stays readable, so this page remains open; it merely loses the copy
    // button, whose target is gone.
    if (m_fromWhere == FROM_LOCAL_MEMORY) {
        ui->btn_copy->hide();
        return;
    }
    // The copy loop is still running underneath this call, which came in through its event
    // processing. The page stays open so that the loop can end by itself and show its result.
    if (m_isCopying) {
        m_isCopying = false;
        return;
    }
    QTimer::singleShot(timings().browserUsbCloseDelayMs, this, &ShowDisk::delayClose);
}

void ShowDisk::delayClose()
{
    qCritical() << kShowdiskTrace << "delayClose";
    close();
}

void ShowDisk::slot_showmemorylist()
{
    qCritical() << kShowdiskTrace << "slot_showmemorylist";
    // Goes back to the root whatever folder was open.
    getDiskFileList(m_rootPath);
    qCritical() << kShowdiskTrace << "slot_showmemorylist" << "end";
}

// ---------------------------------------------------------------------------
// Select mode

void ShowDisk::slot_triggerSelect()
{
    qCritical() << kShowdiskTrace << "slot_triggerSelect";
    // Just the mode changes while the finger is still down. The bar and the five-row page follow
    // on release, in eventFilter(), so the rows do not move under the press.
    m_isSelectMode = true;
    m_longPressTimer->stop();
}

void ShowDisk::on_btn_selectAll_clicked()
{
    qCritical() << kShowdiskTrace << "on_btn_selectAll_clicked";
    if (OneTimesClicked()->isHasClicked()) {
        // The tap toggled the button; a refused tap leaves the marks as they were.
        ui->btn_selectAll->setChecked(m_fileItems.size() == m_selectedItems.size() && !m_fileItems.isEmpty());
        return;
    }
    OneTimesClicked()->setOneTimesClicked(nullptr, "TOOLBUTTON_R25_STYLE");
    ui->btn_selectAll->setEnabled(false);
    // The tap has already toggled the button, so this is the new state.
    const bool checked = ui->btn_selectAll->isChecked();
    if (checked) {
        // Marks the files of the whole folder, not just those on the visible page.
        m_selectedItems = m_fileItems;
        m_selectedPaths = m_filePaths;
    } else {
        m_selectedItems.clear();
        m_selectedPaths.clear();
    }
    // Needed for unmarking above all: showList() adds marks from m_selectedItems but leaves an
    // entry marked that already is.
    for (FileItemInfo& entry : m_pageItems)
        entry.selected = checked;
    showList();
    ui->btn_selectAll->setEnabled(true);
}

void ShowDisk::oneButtonDialogShow(QString text)
{
    // An open message is reused with the new text and keeps its button text.
    if (OneButtonDialog::instOneButtonDialog) {
        OneButtonDialog::instOneButtonDialog->setLabelText(text);
    } else {
        OneButtonDialog::instOneButtonDialog = new OneButtonDialog(tr(""), text, QString(), nullptr);
    }
    OneButtonDialog::instOneButtonDialog->show();
    repaint();
    // Lets the message be painted before the caller goes on.
    QCoreApplication::processEvents();
}

void ShowDisk::on_btn_copy_clicked()
{
    qCritical() << kShowdiskTrace << "on_btn_copy_clicked";
    if (m_selectedPaths.isEmpty())
        return;
    // Summed anew for each copy. A file that would replace one of the same name on the target
    // still counts in full.
    m_copyTotalSize = 0;
    for (const QString& path : m_selectedPaths)
        m_copyTotalSize += QFileInfo(path).size();

    long long freeSpace = -1;
    // The space is asked of the target: the USB disk when browsing the internal memory, the
    // internal memory otherwise.
    if (m_fromWhere == FROM_LOCAL_MEMORY) {
        if (!MainWindow::instMainWindow || !MainWindow::instMainWindow->getUDiskState()) {
            oneButtonDialogShow(tr("Please insert USB Disk !"));
            return;
        }
        freeSpace = myServer::check_free_space("/media");
    } else {
        freeSpace = myServer::check_free_space("/data");
    }
    // Exactly enough space passes.
    if (freeSpace < m_copyTotalSize) {
        oneButtonDialogShow(tr("Storage space is not enough"));
        return;
    }

    if (!ProgressDialog::instProgressDialog)
        ProgressDialog::instProgressDialog = new ProgressDialog(QString(), tr("Copy File..."), nullptr);
    // This hidden dialog doubles as a sign that the copy may go on: TFDiskCopyAllFile() takes a
    // null pointer here as a cancel. It later carries the result, too.
    if (OneButtonDialog::instOneButtonDialog) {
        OneButtonDialog::instOneButtonDialog->setLabelText(tr("Copy File..."));
    } else {
        OneButtonDialog::instOneButtonDialog = new OneButtonDialog(tr(""), tr("Copy File..."), tr("Cancel"), nullptr);
        OneButtonDialog::instOneButtonDialog->hide();
    }
    ProgressDialog::instProgressDialog->setValue(0);
    ProgressDialog::instProgressDialog->show();
    repaint();
    QCoreApplication::processEvents();
    // Returns after the whole batch has ended, not when it has started.
    TFDiskCopyAllFile();
}

void ShowDisk::TFDiskCopyAllFile()
{
    qCritical() << kShowdiskTrace << "TFDiskCopyAllFile";
    m_isCopying = true;
    const int n = m_selectedItems.size();
    // Files land directly in the target's root folder under their bare names; the subfolder they
    // came from is not recreated.
    const QString targetRoot = DevicePaths::path(m_fromWhere == FROM_LOCAL_MEMORY ? "/media" : "/data");
    // Needed in both directions, because the USB disk is either the source or the target.
    auto diskPresent = [] { return MainWindow::instMainWindow && MainWindow::instMainWindow->getUDiskState(); };

    bool failed = false;
    bool finished = false;
    // Tells whether the next file may start. A missing disk reports code 0 to the user, while a
    // cancel stays silent and is tidied up after the loop.
    auto checkBeforeFile = [&]() {
        if (!diskPresent()) {
            copyFail(0);
            qCritical() << kShowdiskTrace << "copy fail , usb remove";
            return false;
        }
        if (!OneButtonDialog::instOneButtonDialog) {
            qCritical() << kShowdiskTrace << "copy fail , click cancel";
            return false;
        }
        return true;
    };

    // Checked once before the first file, so that nothing is written when the disk is already
    // gone.
    if (!checkBeforeFile()) {
        failed = true;
        finished = true;
    }
    for (int k = 0; !finished && k < n; ++k) {
        if (!ProgressDialog::instProgressDialog) {
            // Cancelled between two files: what was copied stays.
            qDebug() << kShowdiskTrace << "copy file click cancel";
            endCopyWithoutMessage();
            return;
        }
        const QString source = m_selectedPaths.at(k);
        // Same index in both lists, hence the rule that they change together.
        const QString target = targetRoot + QLatin1Char('/') + m_selectedItems.at(k).name;
        qDebug() << kShowdiskTrace << "copy start targetPath:" << target;
        const QString counter = QStringLiteral("(%1/%2)").arg(k + 1).arg(n);
        ProgressDialog::instProgressDialog->setLabelText(tr("Copy File...") + counter);

        QString verifyingText = tr("Verifying file...") + counter;
        const int r = fileManagerCopyFile(source, target, verifyingText);
        qDebug() << kShowdiskTrace << "copy end";
        // The copy let events run and the page may have been deleted meanwhile. This has to come
        // before any use of a member.
        if (instShowDisk != this)
            return;
        // Whatever went wrong, only the temporary copy went: a file already
        // there under that name is left as it was.
        if (r == filecopy::kCancelled) {
            qCritical() << kShowdiskTrace << "TFDiskCopyAllFile";
            QCoreApplication::processEvents();
            repaint();
            qDebug() << kShowdiskTrace << "copy file click cancel";
            endCopyWithoutMessage();
            return;
        }
        if (r != filecopy::kDone) {
            // The number in the message tells the causes apart: 1 for writing, 2 for a checksum
            // that differs, 3 for anything else, such as a source that cannot be opened.
            if (r == filecopy::kWriteFailed) {
                qDebug() << kShowdiskTrace << "copy file write fail, copy error";
                copyFail(1);
            } else if (r == filecopy::kVerifyFailed) {
                qDebug() << kShowdiskTrace << "copy file fail, md5 not same";
                copyFail(2);
            } else {
                qDebug() << kShowdiskTrace << "copy file fail, copy error";
                copyFail(3);
            }
            failed = true;
            break;
        }
        qDebug() << kShowdiskTrace << "copy file finished.";
        // Just files that arrive in the internal memory get their time updated in the
        // configuration. The flush after it runs for each file, so finished ones are on the medium
        // if the disk is pulled during a later one.
        if (m_fromWhere == FROM_UDISK)
            getConfigFile()->configFile()->updateFileModifyTime(target.toStdString());
        ::sync();
        // Checked between files but not after the last one: with three files it runs after the
        // first and the second. A disk pulled after the third no longer turns a complete copy into
        // a failure.
        if (k + 1 < n && !checkBeforeFile()) {
            failed = true;
            break;
        }
    }

    qCritical() << kShowdiskTrace << "g_isFail : " << (failed ? "true" : "false");
    // copyFail() leaves its message visible, and that message has to stay. A failure without a
    // visible message was a cancel, so just the dialogs are cleared away.
    if (!failed)
        copySuccessful();
    else if (!OneButtonDialog::instOneButtonDialog || !OneButtonDialog::instOneButtonDialog->isVisible())
        endCopyWithoutMessage();
    m_isCopying = false;
    qCritical() << kShowdiskTrace << "..................copy progress finished...............";
}

void ShowDisk::endCopyWithoutMessage()
{
    // The copy's hidden message carries "Cancel"; the next message anywhere
    // must not inherit it.
    m_isCopying = false;
    // The pointers are set to null as well as closed, so that the next copy creates new dialogs
    // instead of taking these for open ones.
    if (ProgressDialog::instProgressDialog) {
        ProgressDialog::instProgressDialog->close();
        ProgressDialog::instProgressDialog = nullptr;
    }
    if (OneButtonDialog::instOneButtonDialog) {
        OneButtonDialog::instOneButtonDialog->close();
        OneButtonDialog::instOneButtonDialog = nullptr;
    }
}

int ShowDisk::fileManagerCopyFile(QString const& from, QString const& to, QString& verifyingText)
{
    const QString trace = QStringLiteral("%1 fileManagerCopyFile").arg(QLatin1String(kShowdiskTrace));
    QFileInfo info(from);
    // A source that vanished or cannot be read ends here, before the progress is touched, and
    // becomes code 3 in the caller.
    if (!info.isFile() || !info.isReadable()) {
        qDebug() << kShowdiskTrace << "open fromfile failed！！！ file:" << from;
        return filecopy::kOpenFailed;
    }
    const std::int64_t size = info.size();
    if (ProgressDialog::instProgressDialog) {
        // At least 1, so the bar keeps a usable range even if a very small or empty file comes to
        // zero units.
        ProgressDialog::instProgressDialog->setMax(qMax(1, filecopy::progressUnits(size, size)));
        ProgressDialog::instProgressDialog->setValue(0);
    }
    filecopy::Hooks hooks;
    // Runs between blocks. Processing events here is what lets a cancel or an unplugged disk be
    // noticed during a long file; the result is false once the progress dialog or the page is
    // gone.
    hooks.afterBlock = [this, size](std::int64_t copied) {
        if (ProgressDialog::instProgressDialog)
            ProgressDialog::instProgressDialog->setValue(filecopy::progressUnits(copied, size));
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return ProgressDialog::instProgressDialog != nullptr && instShowDisk == this;
    };
    // Gets the path of the finished copy and compares it with the source. The captured references
    // stay valid because the hooks are used within this call alone.
    hooks.verify = [this, &from, &verifyingText, size](const QString& copy) {
        if (ProgressDialog::instProgressDialog) {
            ProgressDialog::instProgressDialog->setValue(filecopy::progressUnits(size, size));
            ProgressDialog::instProgressDialog->setLabelText(verifyingText);
        }
        // Hashing blocks the screen, so the new label is painted first.
        repaint();
        QCoreApplication::processEvents();
        if (instShowDisk != this)
            return false;
        const QString sourceMd5 = filecopy::md5OfFile(from);
        const QString copyMd5 = filecopy::md5OfFile(copy);
        qDebug() << kShowdiskTrace << "srcFileMd5Str=" << sourceMd5;
        qDebug() << kShowdiskTrace << "dstFileMd5Str=" << copyMd5;
        // Two files that could not be hashed would both give an empty text and compare equal; the
        // first test keeps that from passing as a match.
        return !sourceMd5.isEmpty() && sourceMd5 == copyMd5;
    };
    const int result = filecopy::copyFile(from, to, hooks, trace);
    if (result == filecopy::kDone && ProgressDialog::instProgressDialog)
        ProgressDialog::instProgressDialog->setValue(filecopy::progressUnits(size, size));
    return result;
}

void ShowDisk::showCopyResult(const QString& text)
{
    if (ProgressDialog::instProgressDialog) {
        ProgressDialog::instProgressDialog->close();
        ProgressDialog::instProgressDialog = nullptr;
    }
    // Usually takes over the hidden dialog of the copy, whose button still says "Cancel", so the
    // button text has to change along with the message.
    if (OneButtonDialog::instOneButtonDialog) {
        OneButtonDialog::instOneButtonDialog->setBtnText(tr("Ok"));
        OneButtonDialog::instOneButtonDialog->setLabelText(text);
    } else {
        OneButtonDialog::instOneButtonDialog = new OneButtonDialog(tr(""), text, tr("Ok"), nullptr);
    }
    OneButtonDialog::instOneButtonDialog->show();
    QCoreApplication::processEvents();
}

void ShowDisk::copyFail(int code)
{
    qCritical() << kShowdiskTrace << "copyFail" << code;
    // Code 2, for example, reads "Copy Failed(2)". Code 0 stands for a disk that was missing
    // before a file.
    showCopyResult(tr("Copy Failed") + QStringLiteral("(%1)").arg(code));
}

void ShowDisk::copySuccessful()
{
    qCritical() << kShowdiskTrace << "copySuccessful";
    showCopyResult(tr("Copy Completed"));
}

int ShowDisk::readFile(int fd, void* buf, unsigned int len)
{
    return filecopy::readFile(fd, buf, len);
}

int ShowDisk::writeFile(int fd, void* buf, unsigned int len)
{
    return filecopy::writeFile(fd, buf, len);
}

void ShowDisk::on_btn_delete_clicked()
{
    qCritical() << kShowdiskTrace << "on_btn_delete_clicked";
    if (m_selectedPaths.isEmpty())
        return;
    // An older question is closed and dropped first, as its text and buttons may belong to
    // something else.
    if (TwoButtonDialog::instTwoButtonDialog) {
        TwoButtonDialog::instTwoButtonDialog->close();
        QCoreApplication::processEvents();
        TwoButtonDialog::instTwoButtonDialog = nullptr;
    }
    TwoButtonDialog::instTwoButtonDialog = new TwoButtonDialog(tr("Are you sure to delete"),
                                                               tr("Are you sure\n to delete the file?"), tr("OK"),
                                                               tr("Cancel"), nullptr);
    const int answer = TwoButtonDialog::instTwoButtonDialog->exec();
    // exec() runs its own event loop, during which the page may have been closed and deleted.
    if (instShowDisk != this)
        return;
    // Any other answer skips the removal and keeps the marks; the folder is still listed again
    // below.
    if (answer == 1) {
        // A large batch takes a while: the progress shows it, and the file
        // systems are flushed once at the end, not after every file.
        const int n = m_selectedPaths.size();
        if (!ProgressDialog::instProgressDialog)
            ProgressDialog::instProgressDialog = new ProgressDialog(QString(), tr("Deleting..."), nullptr);
        // The dialog can be deleted while events run; the guarded pointer then turns null instead
        // of dangling.
        const QPointer<ProgressDialog> progress = ProgressDialog::instProgressDialog;
        progress->setLabelText(tr("Deleting..."));
        progress->setMax(qMax(1, n));
        progress->setValue(0);
        progress->show();
        repaint();
        QCoreApplication::processEvents();
        QElapsedTimer shown;
        shown.start();
        for (int k = 0; k < n; ++k) {
            const QString path = m_selectedPaths.at(k);
            qCritical() << kShowdiskTrace << "delete select file:" << path;
            // Asked before each file, so an unplugged disk ends the batch at once instead of
            // failing for every file left.
            if (m_fromWhere == FROM_UDISK
                && (!MainWindow::instMainWindow || !MainWindow::instMainWindow->getUDiskState()))
                break;
            // A file that cannot be removed is logged and the batch goes on; it reappears in the
            // new listing.
            if (diduv::FileManager::removeUnsynced(path.toUtf8().toStdString()) != 0)
                qCritical() << kShowdiskTrace << "on_btn_delete_clicked" << "delete file [Error]:" << path;
            // Updates by time, not by file: at 5 ms a file the screen is refreshed about every 20
            // files. Events, and with them a cancel, get their turn just as often.
            if (shown.elapsed() >= kDeleteProgressMs) {
                shown.restart();
                progress->setValue(k + 1);
                QCoreApplication::processEvents();
                // The page is gone, so just the flush of the files already removed is done before
                // leaving.
                if (instShowDisk != this) {
                    ::sync();
                    return;
                }
                // Cancel keeps the files not yet removed.
                if (!progress || !progress->isVisible())
                    break;
            }
        }
        ::sync();
        if (progress) {
            progress->close();
            // The shared pointer is cleared just when it still means this dialog, not one opened
            // since.
            if (ProgressDialog::instProgressDialog == progress)
                ProgressDialog::instProgressDialog = nullptr;
        }
        if (instShowDisk != this)
            return;
        // Also after a batch that was cut short: files not removed lose their marks. Select mode
        // itself stays on.
        m_selectedItems.clear();
        m_selectedPaths.clear();
        ui->btn_selectAll->setChecked(false);
    }
    qCritical() << kShowdiskTrace << "on_btn_delete_clicked" << " delete complete , get file again";
    // Reads the folder again, so rows of removed files disappear. If the last page has emptied,
    // getShowList() moves back: at five a page, going from 8 entries to 5 turns page 2 into page
    // 1.
    getDiskFileList(m_currentPath);
    repaint();
}
