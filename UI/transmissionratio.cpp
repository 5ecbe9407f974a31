/*
 * Edits the steps-per-unit values for four axes, with one row widget each, and passes the changed
 * ones to the board. The constructor reads the values from the configuration and builds the rows.
 * Save walks the rows, sends M92 for a changed one and updates its ratio member when the reply
 * says the command was taken. All four members then go to the configuration, so a refused row is
 * stored with its old value.
 */
#include "UI/transmissionratio.h"
#include "UI/iconpath.h"
#include "ui_transmissionratio.h"

#include "Config/config.h"
#include "Dialog/onebuttondialog.h"
#include "Execute/executegetserialobject.h"
#include "UI/pageframe.h"
#include "UI/transmissionratioitem.h"
#include "serial/BoardReplies.h"
#include "serial/SerialObject.h"

#include <QDebug>
#include <QFrame>

namespace {

const char* const kTransmissionratioTrace = "UI/transmissionratio";

const int kAxisMaximum = 1000;
const int kExtruderMaximum = 5000;
const int kMinimum = 1;

QFrame* separator(QWidget* parent)
{
    QFrame* line = new QFrame(parent);
    line->setFixedSize(272, 1);
    line->setStyleSheet(QStringLiteral("border: 1px solid #E5E5E5;"));
    return line;
}

}  // namespace

TransmissionRatio* TransmissionRatio::instTransmissionRatio = nullptr;

TransmissionRatio::TransmissionRatio(QWidget* parent)
    : QWidget(parent), form(new Ui_TransmissionRatio), serialObject(nullptr)
{
    qCritical() << kTransmissionratioTrace << "TransmissionRatio";
    form->setupUi(this);
    PageFrame::placeBelowStatus(this, true);

    serialObject = ExecuteGetSerialObject()->serial();

    Config* config = getConfigFile()->configFile();
    ratioX = config->getTransmissionRatioX();
    ratioY = config->getTransmissionRatioY();
    ratioZ = config->getTransmissionRatioZ();
    ratioE = config->getTransmissionRatioE();

    const struct {
        QString name;
        int value;
        int maximum;
    } rows[] = {
        {tr("Ratio X"), ratioX, kAxisMaximum},
        {tr("Ratio Y"), ratioY, kAxisMaximum},
        {tr("Ratio Z"), ratioZ, kAxisMaximum},
        {tr("Ratio E"), ratioE, kExtruderMaximum},
    };
    // Prepending turns the order round, so that the insertions at the top of the layout end with X
    // uppermost. The fixed indexes in on_btn_save_clicked depend on the same order.
    for (const auto& row : rows)
        itemList.prepend(new TransmissionRatioItem(row.name, QString::number(row.value), row.maximum, kMinimum, this));

    // Each insertion goes on top: a separator above every row and one below
    // the last.
    form->verticalLayout->insertWidget(0, separator(this));
    // E goes in first and X last, so the layout reads from the top: line, X, line, Y, line, Z,
    // line, E, line.
    for (TransmissionRatioItem* item : itemList) {
        form->verticalLayout->insertWidget(0, item);
        form->verticalLayout->insertWidget(0, separator(this));
    }
}

TransmissionRatio::~TransmissionRatio()
{
    qCritical() << kTransmissionratioTrace << "~TransmissionRatio";
    // Drops just the pointers; the rows are deleted through their Qt parent.
    itemList.clear();
    if (instTransmissionRatio == this)
        instTransmissionRatio = nullptr;
    delete form;
}

void TransmissionRatio::on_btn_save_clicked()
{
    qCritical() << kTransmissionratioTrace << "on_btn_save_clicked";
    if (!PageFrame::takeClickGuard())
        return;

    // The label text goes into the command as shown and is turned into a number only for storing.
    const QString x = itemList.at(3)->getValue().trimmed();
    const QString y = itemList.at(2)->getValue().trimmed();
    const QString z = itemList.at(1)->getValue().trimmed();
    const QString e = itemList.at(0)->getValue().trimmed();

    // Ties each row to its command and to the member an accepted reply updates; replyTag serves
    // the log line alone. The extruder goes out under the letter A, not E.
    const struct {
        TransmissionRatioItem* item;
        QString command;
        const char* replyTag;
        QString value;
        int* stored;
    } rows[] = {
        {itemList.at(3), QStringLiteral("M92 X") + x, "V13:36 backStr: ", x, &ratioX},
        {itemList.at(2), QStringLiteral("M92 Y") + y, "backStr: ", y, &ratioY},
        {itemList.at(1), QStringLiteral("M92 Z") + z, "backStr: ", z, &ratioZ},
        {itemList.at(0), QStringLiteral("M92 A") + e, "backStr: ", e, &ratioE},
    };
    // A value the board did not take is neither stored nor marked as sent:
    // the board keeps its old one, and the next Save tries it again.
    bool allTaken = true;
    // With only Y changed, from 80 to 85, a single "M92 Y85" is sent. With no row changed nothing
    // is sent and allTaken stays true.
    for (const auto& row : rows) {
        if (!row.item->isValueChang())
            continue;
        const QString reply = serialObject ? serialObject->serialCheckCode(row.command) : QString();
        qCritical().noquote() << kTransmissionratioTrace << "on_btn_save_clicked" << row.command << row.replyTag << reply;
        if (!boardreply::commandTaken(reply)) {
            allTaken = false;
            continue;
        }
        *row.stored = row.value.toInt();
        // The text just sent becomes the row's reference, so the next Save skips it unless it is
        // changed again.
        row.item->valueReset();
    }

    // Runs after a refusal too, so that the rows the board did take are not lost.
    getConfigFile()->configFile()->setTransmissionRatio(ratioX, ratioY, ratioZ, ratioE);

    if (allTaken)
        OneButtonDialog::showModeless(tr("Parameter set successfully"), tr("Parameter set successfully."));
    else
        OneButtonDialog::showModeless(tr("Parameter not set"), tr("Parameter not set"));
}

void TransmissionRatio::on_back_clicked()
{
    close();
}
