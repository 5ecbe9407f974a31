/*
 * Shows a named number between minus and plus buttons and tracks whether its text differs from a
 * reference. HoldStepper does the stepping and signals a new value to valueStyleChange, which
 * compares the label with referenceValue and sets the flag and the colour. The page's Save reads
 * that flag through isValueChang and, after a successful send, calls valueReset to move the
 * reference.
 */
#include "UI/transmissionratioitem.h"
#include "UI/iconpath.h"
#include "ui_transmissionratioitem.h"

#include "UI/holdstepper.h"

#include <QDebug>

namespace {

const char* const kTransmissionratioitemTrace = "UI/transmissionratioitem";
const QString kNormalValue = QStringLiteral("#label_value{color: #222222;}");
const QString kChangedValue = QStringLiteral("#label_value{color: #C2172D;}");

}  // namespace

TransmissionRatioItem::TransmissionRatioItem(QString name, QString value, int max, int min, QWidget* parent)
    : QWidget(parent),
      form(new Ui_TransmissionRatioItem),
      stepper(nullptr),
      maxValue(max),
      minValue(min),
      changed(false),
      referenceValue(value.trimmed())
{
    qCritical() << kTransmissionratioitemTrace << "TransmissionRatioItem";
    form->setupUi(this);
    form->label_name->setText(name);

    HoldStepper::Settings settings;
    settings.minimum = min;
    settings.maximum = max;
    settings.step = 1;
    settings.bigStep = 10;
    settings.bigStepFromTick = 30;
    settings.clickSteps = true;
    settings.normalStyle = kNormalValue;
    settings.changedStyle = kChangedValue;
    stepper = new HoldStepper(form->btn_sub, form->btn_add, form->label_value, settings, this);
    // A stored value beyond a limit is shown as it is; only its button is
    // disabled.
    stepper->load(referenceValue.toInt());
    form->label_value->setText(value);
    form->label_value->setStyleSheet(QString());
    // Connected after the value is loaded, so that filling the row cannot mark it as changed.
    connect(stepper, &HoldStepper::valueChanged, this, &TransmissionRatioItem::valueStyleChange);
}

TransmissionRatioItem::~TransmissionRatioItem()
{
    qCritical() << kTransmissionratioitemTrace << "~TransmissionRatioItem";
    delete form;
}

QString TransmissionRatioItem::getValue() const
{
    return form->label_value->text();
}

bool TransmissionRatioItem::isValueChang() const
{
    return changed;
}

// The label's reference and the stepper's are moved together, so both judge later steps against
// the same value.
void TransmissionRatioItem::valueReset()
{
    referenceValue = form->label_value->text();
    stepper->markReference();
    changed = false;
    form->label_value->setStyleSheet(kNormalValue);
}

void TransmissionRatioItem::setName(QString name)
{
    form->label_name->setText(name);
}

void TransmissionRatioItem::setValue(QString value)
{
    // Set quietly so that valueStyleChange does not run. Text that is not a number counts as 0 in
    // the stepper, while the label shows it as given.
    stepper->setValueQuietly(value.trimmed().toInt());
    form->label_value->setText(value);
}

// With a reference of 80, a step to 81 turns the value red and sets the flag, 82 alters nothing
// more, and a return to 80 clears both, so Save then skips the row.
void TransmissionRatioItem::valueStyleChange()
{
    const QString shown = form->label_value->text();
    if (shown != referenceValue && !changed) {
        form->label_value->setStyleSheet(kChangedValue);
        changed = true;
    } else if (shown == referenceValue) {
        form->label_value->setStyleSheet(kNormalValue);
        changed = false;
    }
}

// The row turns white while the pointer is over it, and leaveEvent makes it transparent again.
void TransmissionRatioItem::enterEvent(QEvent* event)
{
    form->widget_back->setStyleSheet(QStringLiteral("#widget_back{background-color: #FFFFFF;border: 0px;}"));
    QWidget::enterEvent(event);
}

void TransmissionRatioItem::leaveEvent(QEvent* event)
{
    form->widget_back->setStyleSheet(QStringLiteral("#widget_back{background-color: transparent;border: 0px;}"));
    QWidget::leaveEvent(event);
}
